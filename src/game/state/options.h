#pragma once

#include <string>

namespace holdover {

// The settings that the game itself reads. The program fills them in before the first scene.
struct Options {
    enum class Menu { Canvas, World };

    Menu menu = Menu::Canvas;
    // Where the boot scene leads.
    std::string first_scene = "Menu";

    // The store page of the game that the hub advertises; without one it advertises none.
    std::string featured_game_url;

    // An empty address fails at once.
    std::string level_data_url;
    std::string ad_config_url;
    std::string promo_url;
    std::string remote_flags_url;

    // Where links lead; an empty one opens nothing.
    std::string store_url = "https://store.holdover.example";
    std::string developer_url = "market://dev?id=org.holdover";
    std::string privacy_url = "https://holdover.example";
    std::string facebook_url = "https://holdover.example/facebook";
    std::string youtube_url = "https://holdover.example/youtube";
    std::string twitter_url = "https://holdover.example/twitter";
    std::string instagram_url = "https://holdover.example/instagram";
};

inline Options options;

}  // namespace holdover
