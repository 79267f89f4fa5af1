#pragma once

struct SDL_Window;

// What SDL leaves undone for a window on an X display. Each does nothing on any other.
namespace holdover::x11 {

// SDL holds a mouse button down until its window hears it let go of, which a hidden window never does, and then takes
// the next press of it for nothing. This tells SDL that the left button is up.
void let_go_of_left_button(SDL_Window* window);

}  // namespace holdover::x11
