#include "platform/x11.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace holdover::x11 {

void let_go_of_left_button(SDL_Window* window) {
    SDL_SysWMinfo system;
    SDL_VERSION(&system.version);
    if (!SDL_GetWindowWMInfo(window, &system) || system.subsystem != SDL_SYSWM_X11) return;
    Display* const display = system.info.x11.display;
    XEvent release{};
    release.xbutton = {.type = ButtonRelease,
                       .display = display,
                       .window = system.info.x11.window,
                       .time = CurrentTime,
                       .state = Button1Mask,
                       .button = Button1,
                       .same_screen = True};
    // Sent to the window itself, so that SDL reads it among the rest of its events.
    XSendEvent(display, system.info.x11.window, False, ButtonReleaseMask, &release);
    XFlush(display);
}

}  // namespace holdover::x11
