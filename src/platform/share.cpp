/*
 * Puts the shared text on the desktop's clipboard; the title goes to the log alone.
 */
#include "platform/share.h"

#include <SDL.h>

#include "platform/log.h"

namespace holdover::share {

bool send(const std::string& title, const std::string& text) {
    log::info("Sharing \"{}\": {}", title, text);
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    log::warning("There is no clipboard: {}", SDL_GetError());
    return false;
}

}  // namespace holdover::share
