/*
 * Plays a level's closing cut-scene and turns it into a win. Showing it cuts to the camera object,
 * leaves one set visible and starts a timer. When the timer ends the level is reported as
 * completed, unless the player has lost by then or break_off has cancelled it.
 */
#include "game/missions/finishinganim.h"

#include "engine/anim/animator.h"
#include "game/combat/helpers.h"
#include "game/combat/hud_parts.h"
#include "game/combat/player.h"
#include "game/combat/ui_control.h"
#include "game/missions/cutaway.h"

namespace holdover {

void Finishinganim::describe(Fields& f) {
    f("Objecttoshow", Objecttoshow);
    f("Duration", Duration);
    f("Settoshow", Settoshow);
    f("Sets", Sets);
}

void Finishinganim::on_start() {
    Mee = this;
    if (!Objecttoshow || !Objecttoshow->active_self()) return;
    Objecttoshow->set_active(false);
    show_only(Sets, -1);
}

void Finishinganim::Showfinalanim() {
    if (UIcontrol::Mee) dim_from_dark(*UIcontrol::Mee->Alphascreen);
    cut_to(*Objecttoshow);
    show_only(Sets, Settoshow);
    // A `Settoshow` past the end skips only this cue to the set's animator; the timer below still
    // runs and the win still comes.
    if (Settoshow < std::ssize(Sets))
        Sets.at(Settoshow)->child("Player")->get<Animator>()->set_int("Animcount", Settoshow);
    after(Duration, &Finishinganim::Showcomplete);
    Isshown = true;
}

void Finishinganim::break_off() {
    cancel(&Finishinganim::Showcomplete);
    Objecttoshow->set_active(false);
}

// A player who has lost meanwhile, out of time or spotted, keeps his loss.
void Finishinganim::Showcomplete() {
    if (UIcontrol::Mee && !Player::Mee->has_lost()) UIcontrol::Mee->Showlevelcompleted();
}

}  // namespace holdover
