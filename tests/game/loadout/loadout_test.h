#pragma once

#include <initializer_list>
#include <set>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/state/save_data.h"
#include "game/support/game_test.h"

namespace holdover {

// Plays the world-space menu's loadout page.
class LoadoutTest : public GameTest {
protected:
    using Saves = std::vector<std::pair<std::string, std::string>>;

    // Starts the game on that save and walks to the page.
    void arrive(Saves saves) {
        setup.settings.game.menu = Options::Menu::World;
        setup.saves = std::move(saves);
        // Past the lessons and the daily bonus.
        setup.saves.insert(setup.saves.end(), {{"Isnotshown", "true"}, {"DayKey", "8"}});
        open("Menu");
        walk_in();
    }

    void walk_in() {
        game().wait(7);
        game().tap("Inventory");
        game().wait(5);
    }

    // Each with time for whatever it sets moving.
    void tap(std::initializer_list<std::string_view> names) {
        for (const std::string_view name : names) {
            game().tap(name);
            game().wait(1.2f);
        }
    }

    // The names of the page's colliders that lie on screen, whether or not they can be seen.
    std::set<std::string> live_controls() {
        std::set<std::string> names;
        const Camera& camera = *object("Loadout Camera").get<Camera>();
        for (const Ref<BoxCollider>& box : object("Loadout").get_all_below<BoxCollider>()) {
            const Vec3 centre = camera.world_to_viewport(box->world_center());
            if (box->is_running() && box->size().x > 0 && std::abs(centre.x - 0.5f) < 0.55f &&
                std::abs(centre.y - 0.5f) < 0.55f)
                names.insert(box->object().name);
        }
        for (const char* header : {"GiftsBtn", "Energybtn", "Cashbtn"}) names.erase(header);
        return names;
    }
};

}  // namespace holdover
