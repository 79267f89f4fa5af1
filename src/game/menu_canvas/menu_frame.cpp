/*
 * Applies the saved mute and fills the starting health before it activates a form of the menu,
 * which can then rely on both.
 */
#include "game/menu_canvas/menu_frame.h"

#include "game/state/options.h"
#include "game/state/save_data.h"

namespace holdover {
namespace {
constexpr float kFullHealth = 100;
}

void MenuFrame::describe(Fields& f) {
    f("canvas_form", canvas_form);
    f("world_form", world_form);
}

void MenuFrame::on_create() {
    apply_saved_mute();
    PlayerState::Availableinitialhealth = kFullHealth;
    (options.menu == Options::Menu::World ? world_form : canvas_form)->set_active(true);
}

}  // namespace holdover
