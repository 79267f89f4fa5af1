#pragma once

#include <string>

namespace holdover {

// The settings that the game itself reads. The program fills them in before the first scene.
struct Options {
    enum class Menu { Canvas, World };

    Menu menu = Menu::Canvas;
    // Where the boot scene leads.
    std::string first_scene = "Menu";

    // An empty address fails at once.
    std::string level_data_url;
    std::string ad_config_url;
    std::string promo_url;
    std::string remote_flags_url;
};

inline Options options;

}  // namespace holdover
