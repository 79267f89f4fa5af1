/*
 * Makes the sounds of machines and gadgets: rotors, an engine, a keyboard, a bomb and a data
 * transfer. The machines share a loop of machine_loop seconds, and each kind of layer closes it in
 * its own way: drone() by whole cycles, beating() by wrapping evenly spaced events, steady() by
 * crossfading noise. The layers must keep that common length to meet at the seam. The gadgets play
 * once, as short sequences set in a room or a yard.
 */
#include "recipes/foley.h"
#include "recipes/recipes.h"

namespace synth {
namespace {

// Machines loop over four seconds; their tones are whole numbers of hertz, so that each meets itself at the seam.
constexpr double machine_loop = 4;

// Makes a loop of a steady sound that is given more time than the loop needs.
Sound steady(double seconds, const std::function<Sound(double)>& make) {
    // Noise has no period to line up, so half a second extra is made and blended across the seam.
    // `make` must therefore use the length it is given, not machine_loop.
    constexpr double overlap = 0.5;
    return make(seconds + overlap).crossfaded(seconds);
}

Sound drone(double hz, std::initializer_list<double> harmonics) {
    Sound sum;
    int harmonic = 0;
    // The harmonics count from 1, so the first level belongs to `hz` itself. At 71 Hz the loop
    // holds 284 cycles, and the wobble of 0.5 Hz completes exactly two; a fractional `hz` could
    // leave a click at the seam.
    for (double level : harmonics) sum.add(sine(machine_loop, hz * ++harmonic * wobble(0.003, 0.5)), 0, level);
    return sum;
}

// Events at an even rate, all the way round a machine's loop.
Sound beating(int count, const std::function<Sound(int)>& make) {
    // A count of 48 gives 12 events a second and 208 gives 52. The wrap carries the end of the
    // last event round to the start.
    return series(count, machine_loop / count, make).wrapped(machine_loop);
}

Sound blades(double slap_hz) {
    return beating(48, [=](int i) {
        const Sound pass = mix({{whoosh(slap_hz, 0.03, 0.1), 0.4},
                                {thump(58, 0.13), 0.7, 0.025},
                                {burst(slap_hz / 2, 0.09, 0.8), 0.9, 0.025}});
        // Every fourth pass is louder. As 48 is a multiple of 4, the accent keeps its place across
        // the seam.
        return pass.saturated(1.6).scaled(i % 4 ? 0.8 : 1);
    });
}

Sound rotor() {
    const Sound wash = steady(machine_loop, [](double s) { return pink_noise(s).bandpass(900, 0.4); });
    const Sound turbine = steady(machine_loop, [](double s) { return white_noise(s).bandpass(4700, 25); });
    // The wash pulses 12 times a second, the rate at which blades() beats. Changing the count
    // there means changing this too.
    return mix({{blades(1100)},
                {wash.shaped(wobble(0.4, 12)), 0.3},
                {turbine, 0.06},
                {drone(71, {0.6, 1, 0.7, 0.5, 0.3}), 0.12}});
}

Sound rotor_inside() {
    const Sound cabin = steady(machine_loop, [](double s) { return pink_noise(s).lowpass(750); });
    return mix({{blades(420)},
                {cabin, 0.55},
                {drone(96, {1, 0.6, 0.3, 0.2}), 0.16},
                {drone(940, {1, 0.4, 0.15}), 0.025},
                {rattle(machine_loop).wrapped(machine_loop), 0.03}});
}

Sound van_engine() {
    const auto firing = [](int i) {
        constexpr double cylinders[] = {1, 0.7, 0.9, 0.6};
        const Sound bang = mix({{knock(105, 0.07)}, {burst(420, 0.04), 0.5}, {burst(2300, 0.012, 2), 0.14}});
        return bang.scaled(cylinders[i % 4] * between(0.85, 1));
    };
    const Sound tyres = steady(machine_loop, [](double s) { return pink_noise(s).bandpass(650, 0.6); });
    // The 208 firings come at 52 a second, matching the 52 Hz drone, and 624 Hz is twelve times
    // that, so the tones fuse into one engine. The four cylinder levels also fit 208 evenly.
    return mix({{beating(208, firing).saturated(2)},
                {drone(52, {1, 0.7, 0.4}), 0.3},
                {tyres, 0.3},
                {drone(624, {1, 0.3}), 0.015}});
}

Sound keystroke() {
    return mix({{burst(between(2600, 3800), 0.014, 2), 0.6},
                {knock(between(380, 560), 0.045), 1, 0.008},
                {burst(between(1800, 2600), 0.02, 2), 0.35, between(0.05, 0.075)}});
}

Sound keyboard() {
    Sound typing;
    double at = 0;
    for (int letters : {5, 3, 6, 4}) {
        // `at` moves on after every letter, so the slowed, deeper stroke that ends each word falls
        // in the next free slot. The longer pause after it separates the words.
        for (int i = 0; i < letters; ++i, at += between(0.065, 0.13)) typing.add(keystroke(), at, between(0.5, 1));
        typing.add(keystroke().sped(0.65), at);
        at += between(0.14, 0.22);
    }
    return reverb(typing, small_room, 0.2);
}

Sound bomb_plant() {
    const double code[] = {1320, 1480, 1175, 1568};
    const Sound keypad = series(4, 0.17, [&](int i) {
        return mix({{keystroke()}, {bleep(code[i], 0.05), 0.6, 0.01}});
    });
    // The four keys start between 0.7 and 1.21 s; the latch and the two confirming bleeps follow
    // from 1.42 s.
    return reverb(mix({{cloth(0.3), 0.3},
                       {clack(520), 1, 0.2},
                       {scrape(1400, 2600, 0.25), 0.3, 0.35},
                       {keypad, 0.5, 0.7},
                       {latch(1500), 0.7, 1.42},
                       {series(2, 0.11, [](int) { return bleep(2093, 0.06); }), 0.35, 1.52}}),
                  small_room, 0.22);
}

Sound bomb_defuse() {
    const Sound winding_down = saw(0.9, glide(1500, 70, 0.22)).lowpass(2400).shaped(decay(0.9, 0.01));
    return reverb(mix({{rattle(0.25), 0.3},
                       {scrape(2500, 3600, 0.1), 0.3, 0.28},
                       {clack(1900), 1, 0.37},
                       {winding_down, 0.35, 0.44},
                       {bleep(1175, 0.07), 0.25, 1.0},
                       {chime(1760, 0.7), 0.4, 1.12}}),
                  small_room, 0.25);
}

Sound data_transfer() {
    constexpr double seconds = 2.4;
    const auto packet = [](int i) {
        constexpr double tones[] = {1175, 1397, 1568, 1760, 2093, 2349};
        // Every eighth packet is silent, which breaks the stream into groups of seven. The last
        // slot begins at 2.145 s, so the chime at 2.25 s closes the transfer.
        return bleep(tones[int(between(0, 6))], 0.015).scaled(i % 8 == 7 ? 0 : between(0.3, 1));
    };
    const Sound disk = scatter(70, seconds, [] { return knock(between(900, 1300), 0.015); });
    const Sound fan = ensemble(seconds, glide(90, 180, 0.5), 3, 0.01).lowpass(700).shaped(swell(0.6, seconds));
    return reverb(mix({{series(40, 0.055, packet), 0.6}, {disk, 0.5}, {fan, 0.25}, {chime(2349, 0.5), 0.7, 2.25}}),
                  small_room, 0.3);
}

}  // namespace

// The three loops carry no reverb, since a tail added after their layers were closed would run
// past the seam.
Recipes prop_recipes() {
    return {
        {"rotor", -23, rotor, Playback::Loop},
        {"rotor_inside", -26, rotor_inside, Playback::Loop},
        {"van_engine", -23, van_engine, Playback::Loop},
        {"bomb_beep", -22,
         [] {
             return reverb(mix({{latch(2400), 0.4}, {bleep(1976, 0.08)}}), yard, 0.15);
         }},
        {"bomb_plant", -21, bomb_plant},
        {"bomb_defuse", -21, bomb_defuse},
        {"keyboard", -25, keyboard},
        {"data_transfer", -24, data_transfer},
    };
}

}  // namespace synth
