/*
 * Cross-fades through a list of animator states, round and round, with Playnow scheduling its own
 * next call.
 */
#include "game/state/introanim.h"

#include "engine/anim/animator.h"
#include "platform/log.h"

namespace holdover {

void Introanim::describe(Fields& f) {
    f("Playanim", Playanim);
    f("Clipname", Clipname);
    f("Delay", Delay);
}

void Introanim::on_start() {
    if (Playanim && !Clipname.empty()) Playnow();
}

void Introanim::Playnow() {
    log::info("Clipname{}", Clipname.at(i));
    Playanim->get<Animator>()->cross_fade(Clipname[i], 0.05f);
    if (Delay.at(i) <= 0) return;
    // Comes before i moves on, so each state gets its own delay.
    after(Delay[i], &Introanim::Playnow);
    i = (i + 1) % Clipname.size();
}

}  // namespace holdover
