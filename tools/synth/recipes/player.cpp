/*
 * Makes the sounds of a body in action: running, breathing, being hurt, healing and fighting hand
 * to hand. Most are layers of foley placed by start time, with air() adding breath as noise
 * filtered through a vowel. The loops, steps() and knife_flight(), repeat an event evenly and fold
 * whatever runs past the end back on to the start. Other recipes play once, and some get a small
 * room or a yard around them.
 */
#include "recipes/foley.h"
#include "recipes/recipes.h"

namespace synth {
namespace {

Sound steps() {
    constexpr int count = 8;
    constexpr double stride = 0.32;
    const auto step = [](int i) {
        // Odd steps are softer, like a weaker foot, and a small random delay keeps the gait from
        // sounding mechanical. The count must stay even, or two equal feet would meet at the seam.
        return mix({{footstep(), i % 2 ? 0.8 : 1, between(0.01, 0.025)},
                    {cloth(0.26), 0.13, 0.1},
                    {rattle(0.08), 0.07, 0.06}});
    };
    // The reverb comes before the wrap, so that its tail also folds round the 2.56 s loop. The
    // other way about, the tail would run past the end.
    return reverb(series(count, stride, step), small_room, 0.15).wrapped(count * stride);
}

Sound slide() {
    const Sound ground = pink_noise(0.85).bandpass(glide(1900, 450, 0.4), 0.7).shaped(wander(0.5, 1, 80));
    return mix({{footstep(), 0.7},
                {ground.shaped(swell(0.12, 0.85))},
                {debris(2600, 180, 0.8), 0.5, 0.04},
                {blow(1.2).lowpass(700), 0.5, 0.62},
                {rattle(0.12), 0.15, 0.63}});
}

Sound air(const Vowel& mouth, double peak, double seconds) {
    const Sound flow = white_noise(seconds);
    // All three bands filter the same noise, so they move as one breath and not as three hisses.
    return mix({{flow.bandpass(mouth.first, 3), 0.8},
                {flow.bandpass(mouth.second, 5)},
                {flow.bandpass(mouth.third, 5), 0.5}})
        .lowpass(4000)
        .shaped(swell(peak, seconds) * wander(0.8, 1, 20));
}

// One breath in and out.
Sound breath(double seconds) {
    // For 2.7 s, the inward breath lasts 1.134 s and the louder outward one runs from 1.161 to
    // 2.673 s. The pair always ends just within `seconds`, which lets breath_fast space its
    // breaths by their greatest length, 0.66 s.
    return mix({{air(vowel::eh, 0.26 * seconds, 0.42 * seconds), 0.55},
                {air(vowel::uh, 0.1 * seconds, 0.56 * seconds), 1, 0.43 * seconds}});
}

Sound duck() {
    return mix({{cloth(0.3), 0.8},
                {whoosh(600, 0.1, 0.28), 0.5},
                {rattle(0.15), 0.25, 0.12},
                {footstep().lowpass(900), 1, 0.19}});
}

Sound heartbeat() {
    return mix({{thump(52, 0.25)}, {thump(60, 0.2), 0.7, 0.2}}).lowpass(260);
}

Sound heal() {
    // D5, F sharp 5, A5 and D6: a rising major chord.
    const double notes[] = {587.3, 740, 880, 1174.7};
    const Sound relief = series(4, 0.09, [&](int i) { return chime(notes[i], 0.9).shaped(sustain(0.03, 0.9, 1)); });
    return reverb(mix({{latch(1500), 0.7},
                       {burst(5200, 0.6, 1.2), 0.4, 0.06},
                       {relief, 0.6, 0.22},
                       {air(vowel::ah, 0.15, 0.8), 0.3, 0.4}}),
                  yard, 0.3);
}

Sound knife_flight() {
    constexpr int turns = 8;
    constexpr double turn = 0.125;
    const auto sweep = [](int i) {
        return mix({{whoosh(i % 2 ? 1500 : 2100, 0.08, 0.17)}, {scrape(3300, 3000, 0.15), 0.13}});
    };
    // The last sweep starts at 0.875 s and lasts 0.17, so it passes the one-second loop and needs
    // the wrap.
    return series(turns, turn, sweep).wrapped(turns * turn);
}

Sound knife_hit() {
    const Sound quiver = clang(1250, 0.7).shaped(wobble(0.8, 29));
    return mix(
        {{burst(4200, 0.05, 2), 0.6}, {blow(0.8), 1, 0.008}, {knock(340, 0.1), 0.5, 0.008}, {quiver, 0.4, 0.01}});
}

Sound punch(double weight) {
    return mix({{whoosh(900, 0.07, 0.12), 0.3}, {blow(weight), 1, 0.08}, {knock(620, 0.04), 0.35, 0.083}});
}

Sound slash() {
    return mix({{whoosh(3000, 0.09, 0.22), 0.8},
                {scrape(3200, 5200, 0.14), 0.5, 0.03},
                {clang(3100, 0.7), 0.4, 0.1},
                {debris(1500, 50, 0.12), 0.7, 0.11},
                {blow(0.7), 0.55, 0.11}});
}

// Only the scuffle: each takedown plays its own blows as they land.
Sound takedown() {
    const Sound struggle = scatter(16, 2.8, [] { return cloth(between(0.2, 0.45)); });
    // The lone breath at 3.5 s comes after the scuffle, whose movements begin within the first 2.8
    // s.
    return reverb(mix({{struggle, 0.3},
                       {scatter(8, 2.7, footstep), 0.35},
                       {rattle(2.6), 0.06, 0.2},
                       {air(vowel::uh, 0.1, 0.5), 0.1, 3.5}}),
                  small_room, 0.2);
}

}  // namespace

Recipes player_recipes() {
    return {
        {"steps", -28, steps, Playback::Loop},
        {"slide", -22, slide},
        {"breath", -32, [] { return breath(2.7); }},
        {"breath_fast", -28, [] { return series(3, 0.66, [](int) { return breath(between(0.6, 0.66)); }); }},
        {"duck", -27, duck},
        {"hurt", -21,
         [] {
             return mix({{blow(1.2)}, {grunt(135, 0.3), 0.55, 0.04}, {heartbeat(), 0.4, 0.32}});
         }},
        {"heal", -21, heal},
        {"throw", -22,
         [] {
             return mix({{cloth(0.2), 0.4}, {whoosh(1400, 0.13, 0.36), 1, 0.04}, {rattle(0.1), 0.1}});
         }},
        {"knife_flight", -25, knife_flight, Playback::Loop},
        {"knife_hit", -18, knife_hit},
        {"takedown", -25, takedown},
        {"punch", -16, [] { return reverb(punch(1.1), small_room, 0.2); }},
        {"slash", -18, slash},
    };
}

}  // namespace synth
