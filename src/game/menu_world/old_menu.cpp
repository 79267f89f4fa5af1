/*
 * Collects the player's choices from tapped texts in static state, then loads the loading scene on
 * "Go". Each tap adds to what is already set, so the level and weapons have to be tapped before
 * "Go".
 */
#include "game/menu_world/old_menu.h"

#include "engine/input/input.h"
#include "engine/render/text.h"
#include "engine/scene/scene.h"
#include "game/combat/weapon_set.h"
#include "game/menu_world/page_kit.h"
#include "game/state/campaign.h"
#include "game/state/shared_state.h"
#include "platform/log.h"

namespace holdover {
namespace {
constexpr Color kChosen{0, 1, 0, 1};
// The scene's number follows it.
constexpr std::string_view kLevelPrefix = "Leve";

// A level scene holds only the layouts of its own theme, and would be empty for any other level.
void select_level_in(const std::string& scene) {
    // Tested before the first step, so a selected level that already fits is kept. If none fits,
    // the last one stays selected.
    for (int level = 1; level <= campaign::kLayoutCount && campaign::selected_scene() != scene; ++level)
        campaign::select(level);
}
}  // namespace

void Menu::on_start() {
    // Static values outlive a scene, so whatever the last level left is reset here.
    MoveAIState::Isattacking = false;
    Weaponmanager::Assaultsilent = 0;
    Weaponmanager::Snipersilent = 0;
    game_time::set_scale(1);
}

void Menu::on_frame() {
    if (!input::pointer_down() || CheckforcanvasobjectsState::IsPopupopened) return;
    if (const ObjectRef item = object_under_pointer(object())) choose(*item);
}

void Menu::choose(const Object& item) {
    log::info("Hit name {}", item.name);
    const Ref<TextMesh> text = item.get<TextMesh>();
    // Objects without a text are not menu items, whatever their name.
    if (!text) return;
    text->color = kChosen;

    if (item.name == "Assault") Weaponmanager::Assaultsilent = 1;
    if (item.name == "Sniper") Weaponmanager::Snipersilent = 1;
    if (item.name.find(kLevelPrefix) != std::string::npos) {
        // "Leve3" loses its first four characters and gives "LEVEL3".
        LoadingState::Levelname = "LEVEL" + item.name.substr(kLevelPrefix.size());
        select_level_in(LoadingState::Levelname);
        log::info("Level is {}", LoadingState::Levelname);
    }
    if (item.name == "Go") scene::load_in_background("Loading");
}

}  // namespace holdover
