/*
 * Takes the game from its command line to an exit code: settings come first, then start-up, the
 * window, audio, the first scene and the frame loop. These share one try, so a std::exception from
 * any of them is logged and ends the program with EXIT_FAILURE.
 */
#include <cstdlib>
#include <exception>
#include <random>

#include "app/main_loop.h"
#include "app/startup.h"
#include "engine/audio/output.h"
#include "engine/core/random.h"
#include "engine/render/frame.h"
#include "platform/log.h"

int main(int argc, char** argv) {
    using namespace holdover;

    Settings settings;
    // A request for help yields a code too, so even a held zero ends the program here.
    if (const auto exit_code = read_settings(argc, argv, settings)) return *exit_code;

    try {
        app::start(settings);
        Window window(Window::Kind::OnScreen, settings.width, settings.height, app::window_opening(settings));
        app::show_icon(window);
        frame::set_multisampling(!frame::is_software_rasteriser());
        random::seed(std::random_device()());
        audio::open_device();
        app::boot();
        MainLoop(window, settings).run();
        app::stop();
    } catch (const std::exception& error) {
        log::alarm("{}", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
