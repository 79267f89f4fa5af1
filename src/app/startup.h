#pragma once

#include "app/settings.h"
#include "platform/window.h"

// What both programs do before their first frame and after their last.
namespace holdover::app {

// The engine's components and the game's.
void register_components();

// Opens the log and the save store, registers the components and hands the settings out. Throws std::runtime_error
// if they name a scene that does not exist.
void start(const Settings& settings);
// How the game's window first shows. Needs the save store, so it follows `start`.
Window::Opening window_opening(const Settings& settings);
// The game's icon on the window's title bar and in the task switcher. Needs the assets, so it follows `start`.
void show_icon(Window& window);
// Asks for the first scene of the build order; it opens in the next frame.
void boot();
void stop();

}  // namespace holdover::app
