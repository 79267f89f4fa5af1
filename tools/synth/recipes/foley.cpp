/*
 * Supplies the building blocks for effects: noise bursts, struck objects, friction, cloth and
 * voices. Simple strikes such as burst, thump and clang are layered with levels and start times
 * into latches, blows, footsteps and falls. Most results are normalised, so a caller's mixing
 * levels compare like with like; those ending in saturation are left as it leaves them.
 */
#include "recipes/foley.h"

namespace synth {

Sound burst(double hz, double seconds, double q) {
    return white_noise(seconds).bandpass(hz, q).lowpass(4 * hz).shaped(decay(seconds)).normalised();
}

Sound thump(double hz, double seconds) {
    // The fall in pitch scales with the length: a thump at 55 Hz lasting 0.34 s starts at 154 Hz
    // and drops over about 21 ms.
    return sine(seconds, glide(2.8 * hz, hz, seconds / 16)).shaped(decay(seconds, 0.001)).saturated(1.6);
}

Sound clang(double hz, double seconds) {
    Sound ring = burst(3 * hz, 0.02).scaled(1.5);
    double ratio = 1;
    // Partials are spaced at random steps, which makes the ring metallic and different on each
    // call. The fourteenth lies between 3.2 and 10.75 times `hz`. Later partials are weaker, so
    // the low ones carry the pitch.
    for (int n = 0; n < 14; ++n, ratio += between(0.17, 0.75)) {
        ring.add(modal(hz, seconds, {{ratio, between(0.4, 1) / (1 + 0.2 * n), between(0.6, 1) / (1 + 0.1 * n)}}));
    }
    return ring.normalised();
}

Sound knock(double hz, double seconds) {
    const Sound wood = modal(hz, seconds, {{1, 1, 1}, {1.58, 0.7, 0.7}, {2.71, 0.6, 0.5}, {4.2, 0.4, 0.3}});
    return mix({{wood}, {burst(3 * hz, seconds / 3), 0.7}}).normalised();
}

Sound chime(double hz, double seconds) {
    // The pair at 1 and 1.003 beats slowly, 3 times a second at 1000 Hz, which gives the chime its
    // shimmer.
    return modal(hz, seconds, {{1, 1, 1}, {1.003, 0.3, 0.9}, {2, 0.4, 0.6}, {3.01, 0.2, 0.4}, {5.43, 0.14, 0.15}})
        .normalised();
}

Sound latch(double hz) {
    // A light click comes first, and the metal and its thud land together 9 ms later.
    return mix({{burst(1.6 * hz, 0.018), 0.5}, {clang(hz, 0.06), 0.7, 0.009}, {burst(hz, 0.04), 0.9, 0.009}})
        .saturated(1.5);
}

Sound clack(double hz) {
    // The latch trips first; the heavier parts all strike at 14 ms.
    return mix({{latch(2 * hz), 0.7},
                {clang(hz, 0.15), 0.5, 0.014},
                {burst(hz, 0.09), 0.9, 0.014},
                {thump(hz / 6, 0.09), 0.45, 0.014}})
        .saturated(1.8);
}

Sound scrape(double from_hz, double to_hz, double seconds) {
    const Curve hz = {{0, from_hz}, {seconds, to_hz}};
    // Both bands filter the same friction noise, so their grains coincide and are heard as one
    // object scraping.
    const Sound friction = white_noise(seconds).shaped(wander(0.2, 1, 260));
    return mix({{friction.bandpass(hz, 5)}, {friction.bandpass(hz * 2.3, 8), 0.7}})
        .shaped(swell(0.7 * seconds, seconds))
        .normalised();
}

Sound creak(const Curve& hz, double seconds) {
    // `hz` is the rate at which the surfaces stick and slip, not the pitch heard. The fixed bands
    // below are the resonances of the wood, and the wander keeps the slips uneven.
    const Sound slips = saw(seconds, hz * wander(0.88, 1.12, 17)).highpass(300);
    return mix({{slips.bandpass(470, 14)}, {slips.bandpass(830, 18), 0.8}, {slips.bandpass(1490, 20), 0.5}})
        .shaped(swell(0.4 * seconds, seconds))
        .normalised();
}

Sound whoosh(double hz, double peak, double seconds) {
    return pink_noise(seconds)
        .bandpass({{0, 0.35 * hz}, {peak, hz}, {seconds, 0.3 * hz}}, 1.8)
        .shaped(swell(peak, seconds))
        .normalised();
}

Sound cloth(double seconds) {
    const Sound folds = pink_noise(seconds).bandpass(wander(700, 2400, 18), 0.7).shaped(wander(0.15, 1, 45));
    return folds.shaped(swell(0.35 * seconds, seconds)).normalised();
}

Sound rattle(double seconds) {
    // A rattle of 0.25 s has 3 + 5 = 8 clinks; the constant 3 keeps very short ones from being
    // empty.
    return scatter(3 + int(seconds * 22), seconds, [] { return clang(between(1700, 3600), 0.05); }).normalised();
}

Sound debris(double hz, int pieces, double seconds) {
    const auto piece = [hz] { return burst(hz * between(0.4, 2), 0.025, 2.5); };
    // The decay outlasts the scatter, so the last pieces are quieter but still heard.
    return scatter(pieces, seconds, piece).shaped(decay(1.8 * seconds)).normalised();
}

Sound rumble(double hz, double seconds) {
    const Sound air = pink_noise(seconds).lowpass(glide(hz, hz / 5, seconds / 4)).highpass(45);
    return air.shaped(wander(0.4, 1, 11)).shaped(decay(seconds, 0.03)).normalised();
}

Sound blow(double weight) {
    // A greater weight lowers and lengthens the first two layers: at 2 the thump is 47.5 Hz for
    // 0.4 s. The slap and the cloth keep their size.
    return mix({{thump(95 / weight, 0.2 * weight), 0.45},
                {burst(380 / weight, 0.16 * weight)},
                {burst(1500, 0.08), 0.8, 0.003},
                {cloth(0.12), 0.12}})
        .saturated(2.5);
}

Sound footstep() {
    // The higher burst follows the first by 35 to 50 ms, like the sole coming down after the heel.
    // The random ranges keep repeated steps from sounding identical.
    return mix({{thump(between(75, 95), 0.1), 0.6},
                {burst(between(380, 520), 0.09)},
                {burst(between(900, 1300), 0.08), 0.45, between(0.035, 0.05)},
                {debris(2600, 40, 0.13), 0.3, 0.005}})
        .normalised();
}

Sound body_fall() {
    // The body lands twice, the second time harder at 0.15 s, with gear and grit just after it and
    // a last knock at 0.36 s.
    return mix({{blow(1.2).lowpass(900), 0.5},
                {blow(1.7).lowpass(1300), 1, 0.15},
                {cloth(0.5), 0.25},
                {rattle(0.25), 0.17, 0.16},
                {debris(1800, 50, 0.4), 0.2, 0.16},
                {knock(230, 0.12), 0.35, 0.36}})
        .normalised();
}

Sound grunt(double hz, double seconds) {
    // The points must be in order of time, so `seconds` has to exceed about 0.045, or the third
    // would come before the second. The pitch jumps by 15%, then sinks to 0.6 of `hz`.
    return voice({{0, 0, hz, vowel::uh, 0.6},
                  {0.02, 1, 1.15 * hz, vowel::uh, 0.2},
                  {0.45 * seconds, 0.7, hz, vowel::uh, 0.25},
                  {0.7 * seconds, 0.25, 0.7 * hz, vowel::oh, 0.7},
                  {seconds, 0, 0.6 * hz, vowel::oo, 1}},
                 0.8);
}

Sound bleep(double hz, double seconds) {
    // The tone is made 0.05 s longer than asked to leave room for the release below.
    const Sound tone = square(seconds + 0.05, glide(0.94 * hz, hz, 0.004)).lowpass(2.6 * hz);
    return mix({{tone.shaped(sustain(0.003, seconds, 0.05))},
                {chime(hz, seconds + 0.12), 0.5},
                {burst(2500, 0.012), 0.4}})
        .normalised();
}

}  // namespace synth
