/*
 * Keeps objects out of rounds before their own, and raises the alert shortly after enough kills.
 */
#include "game/missions/difficulty.h"

#include "engine/audio/audio.h"
#include "game/missions/leveltarget.h"
#include "game/state/campaign.h"
#include "game/state/shared_state.h"

namespace holdover {
namespace {
constexpr float kShoutDelay = 1;
}

void FromRound::on_create() {
    if (campaign::round_of(LevelselectionState::Selectedlevel) < round_) object().set_active(false);
}

void Alarm::on_frame() {
    if (Leveltarget::Mee->Enemieskilled < kills_) return;
    // Otherwise each later frame would schedule another shout.
    set_enabled(false);
    after(kShoutDelay, &Alarm::raise);
}

void Alarm::raise() {
    // Checked after the delay, since either may have come about meanwhile.
    if (MoveAIState::Isattacking || MoveAIState::Islevelcomplete) return;
    object().get<AudioSource>()->play();
    Leveltarget::Mee->Checkforsilenmission();
}

}  // namespace holdover
