#include <cmath>

#include "recipes/foley.h"
#include "recipes/recipes.h"

namespace synth {
namespace {

// What a surface does when a bullet arrives, under the snap that all surfaces share.
Sound struck(std::initializer_list<Layer> surface) {
    return reverb(mix({{burst(3600, 0.018), 0.7}, {mix(surface)}}).saturated(2), yard, 0.13);
}

Sound ricochet() {
    // The flattened bullet tumbles, which chops its whine.
    const Curve hz = glide(4300, 1150, 0.24);
    const Sound whine = mix({{sine(0.8, hz * wobble(0.025, 83)), 0.5}, {white_noise(0.8).bandpass(hz, 16)}});
    return struck({{clang(1700, 0.1), 0.8},
                   {whine.shaped(wobble(0.4, 61) * decay(0.8, 0.04)), 0.6, 0.01},
                   {debris(3000, 20, 0.2), 0.2}});
}

Sound metal() {
    return struck({{clang(830, 0.5)}, {clang(2100, 0.2), 0.6}, {thump(170, 0.08), 0.35}});
}

Sound concrete() {
    return struck({{burst(1500, 0.1, 0.7)}, {thump(150, 0.07), 0.45}, {debris(3000, 45, 0.45), 0.3, 0.02}});
}

Sound wood() {
    return struck({{knock(290, 0.17)}, {knock(640, 0.09), 0.6}, {debris(1900, 30, 0.16), 0.45, 0.01}});
}

Sound dirt() {
    return struck({{burst(380, 0.17, 0.7)}, {thump(90, 0.13), 0.6}, {debris(1600, 140, 0.45), 0.2, 0.03}})
        .lowpass(4500);
}

Sound flesh() {
    const Sound wet = white_noise(0.15).bandpass(glide(2200, 450, 0.035), 3).shaped(wander(0.2, 1, 150) * decay(0.15));
    return mix({{blow(0.85)}, {wet, 0.8, 0.012}}).saturated(1.5);
}

// The reward for a head hit. It rings a beat after the shot's crack, so that the two are heard apart, and under even a
// silenced shot, so that it never sounds like the loudest thing of a quiet kill.
Sound headshot() {
    const Sound ring =
        struck({{flesh()}, {knock(950, 0.07), 0.7}, {clang(2350, 0.6), 0.6, 0.008}, {thump(62, 0.3), 0.3}});
    return mix({{ring, 1, 0.08}});
}

Sound blast(double size) {
    const double seconds = 1.5 * size;
    const Sound fireball = pink_noise(seconds).lowpass(glide(7000, 320, 0.14 * size)).shaped(wander(0.5, 1, 38));
    const Sound core = mix(
        {{burst(2200, 0.08, 0.5), 0.6}, {fireball.shaped(decay(seconds, 0.003))}, {thump(48 / size + 10, size), 0.5}});
    const Sound shrapnel = scatter(int(7 * size), size, [] { return clang(between(500, 1900), 0.2); });
    return reverb(mix({{core.saturated(4)},
                       {rumble(900, 2.6 * size), 0.5, 0.1},
                       {debris(1700, int(130 * size), seconds), 0.17, 0.2},
                       {shrapnel, 0.05, 0.4}}),
                  valley, 0.25);
}

// The replay's bullet drifts from the muzzle for some 3.4 s, then rushes at its victim and strikes 5 to 5.7 s after
// the shot, when the hit cuts the flight short. It rises until then, so that the rush is never heard in silence.
Sound bullet_flight() {
    constexpr double seconds = 6;
    constexpr double rush = 3.4;
    const Curve spin = [](double t) { return 1 + 0.45 * std::sin(two_pi * (7 * t + 1.2 * t * t)); };
    const Curve approach = {{0, 0}, {0.12, 0.55}, {1.2, 0.5}, {rush, 0.55}, {5.2, 1}, {5.75, 1}, {seconds, 0}};
    const Curve hz = {{0, 900}, {0.6, 420}, {rush, 800}, {5.5, 2200}};
    const Sound flight =
        mix({{pink_noise(seconds).bandpass(hz, 2).shaped(spin)},
             {white_noise(seconds).bandpass(hz * 3, 22), 0.22},
             {ensemble(seconds, {{0, 62}, {0.6, 48}, {rush, 56}, {5.5, 74}}, 4, 0.02).lowpass(260), 0.4}});
    return reverb(mix({{flight.shaped(approach)}, {thump(44, 1), 0.5}}), yard, 0.3).cut(seconds + 0.2, 0.25);
}

Sound bullet_hit() {
    return reverb(mix({{flesh().sped(0.55)}, {burst(2400, 0.05), 0.6}, {thump(46, 0.9), 0.7}, {rumble(700, 1.2), 0.3}})
                      .saturated(2),
                  hall, 0.25);
}

Sound crumple(double hz, double seconds) {
    const Sound folds = scatter(26, seconds, [hz] { return clang(hz * between(0.6, 3), 0.16); });
    return mix({{folds.shaped(decay(2.5 * seconds))},
                {clang(hz, 0.9), 0.7},
                {burst(900, seconds, 0.5)},
                {thump(52, 0.5), 0.8}})
        .saturated(3);
}

Sound crash() {
    const Sound glass = scatter(70, 1.1, [] { return clang(between(3000, 6200), 0.12); }).shaped(decay(2.4));
    return reverb(mix({{crumple(190, 0.55)},
                       {glass, 0.3, 0.06},
                       {scrape(1100, 420, 0.9), 0.22, 0.3},
                       {crumple(140, 0.3), 0.6, 0.62},
                       {rumble(700, 2), 0.3},
                       {echo(clang(640, 0.25), 0.16, 0.55, 5000), 0.13, 1.25}}),
                  yard, 0.25);
}

Sound barrier_fall() {
    return reverb(mix({{clack(520), 0.5},
                       {creak({{0, 40}, {0.7, 120}}, 0.75), 0.4},
                       {crumple(125, 0.25), 1, 0.68},
                       {clang(210, 0.8), 0.4, 0.98},
                       {clang(260, 0.5), 0.2, 1.17},
                       {debris(1500, 90, 1), 0.22, 0.7},
                       {rumble(600, 1.5), 0.3, 0.68}}),
                  yard, 0.25);
}

}  // namespace

Recipes impact_recipes() {
    return {
        {"ricochet", -21, ricochet},
        {"metal", -21, metal},
        {"concrete", -22, concrete},
        {"wood", -22, wood},
        {"dirt", -23, dirt},
        {"flesh", -19, flesh},
        {"headshot", -23, headshot},
        {"body_fall", -21, body_fall},
        {"blast", -10, [] { return blast(1); }},
        {"blast_big", -9, [] { return blast(1.7); }},
        {"bullet_flight", -16, bullet_flight},
        {"bullet_hit", -17.5, bullet_hit},
        {"crash", -12, crash},
        {"barrier_fall", -14, barrier_fall},
    };
}

}  // namespace synth
