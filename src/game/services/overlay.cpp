#include "game/services/overlay.h"

#include <algorithm>

#include "engine/input/input.h"
#include "game/state/shared_state.h"

namespace holdover {
namespace {
std::vector<Overlay*> open_overlays;
}

bool Overlay::is_any_open() {
    return !open_overlays.empty();
}

bool Overlay::is_screen_free() {
    return !is_any_open() && !CheckforcanvasobjectsState::IsPopupopened;
}

bool Overlay::is_game_held_by_ad() {
    return std::ranges::any_of(open_overlays, &Overlay::is_ad);
}

// A popup that a reward opens while its video is still up lies underneath it.
void Overlay::on_enable() {
    open_overlays.insert(std::ranges::find_if(open_overlays, &Overlay::is_ad), this);
}

void Overlay::on_disable() {
    std::erase(open_overlays, this);
}

void Overlay::on_frame() {
    if (open_overlays.back() != this || !input::key_down(Key::Back)) return;
    input::take_key(Key::Back);
    on_back_key();
}

}  // namespace holdover
