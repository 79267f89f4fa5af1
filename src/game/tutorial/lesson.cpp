/*
 * Runs what the lessons share: Checkhelp records a step, lets the derived class show it and chimes
 * if the number is new. The glow is an endless routine that pulses an object until end_glow stops
 * it.
 */
#include "engine/audio/audio.h"
#include "engine/tween/tween.h"
#include "game/state/labels.h"
#include "game/tutorial/hints.h"
#include "game/tutorial/lessons.h"

namespace holdover {
namespace {

constexpr float kGlowPhase = 0.26f;
constexpr float kGlowSwell = 0.2f;

}  // namespace

void Lesson::describe(Fields& f) {
    f("Bgs", Bgs);
    f("Dock", Dock);
    f("Swap", Swap);
    f("Fire", Fire);
    f("Zoom", Zoom);
    f("Bulletset", Bulletset);
    f("Pausebtn", Pausebtn);
    f("chime", chime_);
}

void Lesson::on_start() {
    hint::let_touch(Pausebtn, false);
    if (const auto source = object().get<AudioSource>()) source->play();
}

void Lesson::Checkhelp(int Countofhelp) {
    // Stored before show_step runs. Repeating a number shows its step again, without the chime.
    const bool is_new = std::exchange(Helpcount, Countofhelp) != Countofhelp;
    show_step(Countofhelp);
    if (const auto source = object().get<AudioSource>(); source && is_new) source->play_once(chime_);
}

void Lesson::start_glow(ObjectRef glow, float high, float low) {
    // Both sizes must be set before the routine starts, as it reads them from these members on
    // every pulse.
    Scalevalue = high;
    Scalemin = low;
    start(Scaleglowmin(glow));
}

void Lesson::end_glow(ObjectRef glow) {
    // The routine goes first, or it would start new tweens on the glow.
    stop_routines();
    tween::stop(glow);
    hint::resize(glow, 0, hint::kQuick);
}

Routine Lesson::Scaleglowmin(ObjectRef obj) {
    for (;;) {
        hint::resize(obj, Scalevalue, kGlowSwell);
        fade_evenly(obj, 0.65f, hint::kQuick);
        // Longer than the 0.2 swell, so each one finishes before the next begins.
        co_await seconds(kGlowPhase);
        hint::resize(obj, Scalemin, kGlowSwell);
        fade_evenly(obj, 0, 0.05f);
        co_await seconds(kGlowPhase);
    }
}

}  // namespace holdover
