/*
 * Boots the game by racing a level-data download against a ten-second limit. on_create writes the
 * save defaults first, because finish_boot reads the save, and then starts both routines.
 * Whichever settles the matter first fills LeveltargetState::xmlDoc, from the download or the
 * built-in copy, and calls finish_boot, whose Loadlevenow stops the other routine, so the boot
 * opens the next scene once.
 */
#include "game/state/premenu.h"

#include "engine/render/text.h"
#include "engine/scene/scene.h"
#include "engine/ui/movie.h"
#include "game/state/level_data.h"
#include "game/state/options.h"
#include "game/state/save_data.h"
#include "platform/device.h"
#include "platform/log.h"

namespace holdover {
namespace {
constexpr float kDownloadPatience = 10;
}

void Premenu::describe(Fields& f) {
    f("Loadingtext", Loadingtext);
}

void Premenu::on_create() {
    log::info("quo=1");
    device::request_full_screen();
    device::keep_screen_awake();
    write_save_defaults();
    start(loadMissionData());
    start(CheckLoadedOrNot());
}

Routine Premenu::loadMissionData() {
    www = http::Request(http::join(options.level_data_url, "Levelsdata2.xml"));
    // Waits at least one frame before testing, so finish_boot cannot run inside on_create, where
    // the second routine has yet to be started.
    do co_await next_frame();
    while (!www.done());

    auto downloaded = www.failed() ? std::nullopt : LevelData::parse(www.body());
    log::info("Level data taken from {}", downloaded ? "the download" : "the built-in resource");
    LeveltargetState::xmlDoc = downloaded ? std::move(*downloaded) : LevelData::built_in();
    finish_boot();
}

Routine Premenu::CheckLoadedOrNot() {
    co_await seconds(kDownloadPatience);
    if (www.done()) {
        log::info("The level data has arrived in time");
        co_return;
    }
    // Drops the late request; the stop_routines reached through finish_boot then ends the routine
    // that was still polling it.
    www = {};
    LeveltargetState::xmlDoc = LevelData::built_in();
    log::info("Level data taken from the built-in resource: loading took longer than 10 seconds");
    finish_boot();
}

// On a first run the menu's play button opens the first lesson through the loading screen.
void Premenu::finish_boot() {
    LoadingState::Levelname = save::get_string(Isshown) == "false" ? "Helplevel1" : "Menu";
    Loadlevenow();
}

void Premenu::Loadlevenow() {
    stop_routines();
    scene::load_in_background(options.first_scene);
}

Routine Premenu::Texts() {
    for (int step = 0;; ++step) {
        Loadingtext->text = "Loading" + std::string(step % 3 + 1, '.');
        co_await seconds(0.15f);
    }
}

Routine Premenu::Playmovieclipfunc() {
    co_await seconds(2);
    const Ref<Movie> movie = Movie::play("promo.mp4");
    do co_await next_frame();
    while (movie);
    save::set_string(Isshown, "true");
}

Routine Premenu::Playmovieclipfunc1() {
    co_await seconds(4);
    Loadlevenow();
}

}  // namespace holdover
