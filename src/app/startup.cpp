#include "app/startup.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/audio/output.h"
#include "engine/core/fault.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/runtime.h"
#include "engine/scene/arguments.h"
#include "engine/scene/scene.h"
#include "game/components.h"
#include "game/services/start_up.h"
#include "game/state/campaign.h"
#include "game/state/shared_state.h"
#include "platform/log.h"
#include "platform/memory.h"
#include "platform/save_store.h"

namespace holdover::app {
namespace {

constexpr std::string_view kIcon = "app_icon";
// Sharp in a task switcher on a dense screen; window managers shrink it for the title bar.
constexpr int kIconSide = 128;
constexpr float kNarrowestShape = 4.0f / 3;

// A theme's scene holds up to five layouts; the four that are not played would be most of its load and memory.
std::string with_selected_layout(const std::string& scene) {
    const int level = LevelselectionState::Selectedlevel;
    if (level < 1 || level > campaign::kLevelCount) return scene;
    const campaign::LevelInfo info = campaign::level_info(level);
    return scene == fmt::format("LEVEL{}", info.theme) ? fmt::format("{}(layout={})", scene, info.layout) : scene;
}

}  // namespace

void register_components() {
    runtime::initialise();
    register_state_components();
    register_combat_components();
    register_mission_components();
    register_tutorial_components();
    register_service_components();
    register_canvas_menu_components();
    register_world_menu_components();
    register_loadout_components();
    register_prototype_components();
}

void start(const Settings& settings) {
    const std::string& first_scene = settings.game.first_scene;
    if (first_scene != Options().first_scene && !scene::exists(first_scene))
        throw std::runtime_error(settings.where("--scene") + ": there is no scene \"" + first_scene + '"');

    memory::keep_freed();
    device::set_data_folder(settings.data_dir);
    device::set_network_mode(settings.network);
    device::set_store_url(settings.game.store_url);
    log::open(settings.data_dir);
    log::info("{} {} starts", device::product_name(), device::version());
    save::open(settings.data_dir);

    options = settings.game;
    // The game is played on a phone held sideways, or on a tablet: its screens are laid out for shapes from 4:3 on.
    screen::set_narrowest_shape(kNarrowestShape);
    screen::set_size(settings.width, settings.height);
    input::allow_development_keys(settings.dev_keys);
    // The HUD's second back key, the reload and the fire-mode switch.
    input::set_play_keys({Key::Backspace, Key::R, Key::X});
    register_components();
    scene::set_arguments(with_selected_layout);
    scene::set_build_order({"Startup", "Boot"});
}

// A given size is kept. Otherwise a first launch spends its first second in a window, which the start-up scene then
// takes full screen, and a later launch is full screen from the start, as the boot scene would have it a few seconds
// on. The window has the display's shape either way, so that the first scenes, laid out for the shape they open in,
// fill the screen once it is full.
Window::Opening window_opening(const Settings& settings) {
    using Opening = Window::Opening;
    if (!settings.may_go_full_screen) return Opening::AsAsked;
    return FullScreenController::went_full_screen_before() ? Opening::FullScreen : Opening::DisplayShape;
}

void show_icon(Window& window) {
    try {
        const std::vector<std::uint8_t> pixels = Sprite::load(kIcon)->straight_pixels(kIconSide, kIconSide);
        window.set_icon(kIconSide, kIconSide, pixels.data());
    } catch (const std::exception& error) {
        // A window with the system's icon still plays.
        report_fault("the window's icon", error.what());
    }
}

void boot() {
    scene::load(scene::name_at(0));
}

void stop() {
    runtime::shut_down();
    audio::close_output();
    save::close();
}

}  // namespace holdover::app
