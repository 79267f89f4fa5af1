/*
 * Builds the interface sounds and musical stings and hands them out as a table of named recipes.
 * The effects are stacks of layers, each with an optional level and start time, mixed and then
 * mostly sent through one of two shared reverbs, a light small room or a stronger, brighter one.
 * The musical pieces write their parts into a Song and return its stereo sting. Building the table
 * renders nothing: each entry only stores a callable to run later.
 */
#include "music/instruments.h"
#include "music/song.h"
#include "recipes/foley.h"
#include "recipes/recipes.h"

namespace synth {
namespace {

using namespace instrument;

// Tuned to the music's key.
constexpr double d5 = 587.33, a5 = 880, d6 = 2 * d5, e6 = 1318.51, g6 = 1567.98, a6 = 2 * a5, d7 = 4 * d5;

Sound panel(std::initializer_list<Layer> layers) {
    return reverb(mix(layers), small_room, 0.16);
}

Sound sparkling(std::initializer_list<Layer> layers) {
    return reverb(mix(layers), {1.2, 0.8, 8000}, 0.3);
}

// The count comes from the list itself, so i stays within notes, and an interval shorter than a
// chime's 0.8 lets the notes ring over each other.
Sound chimes(std::vector<double> notes, double interval) {
    return series(int(notes.size()), interval, [&](int i) { return chime(notes[i], 0.8); });
}

Sound coins(int count, double seconds) {
    const auto coin = [] {
        // The pitch is drawn inside the lambda, so each coin gets its own. A draw of 3000 puts the
        // partials at 3000, 5190, 6990 and 10200 Hz.
        const Sound ring =
            modal(between(2500, 3900), 0.3, {{1, 1, 1}, {1.73, 0.6, 0.8}, {2.33, 0.5, 0.6}, {3.4, 0.2, 0.4}});
        return mix({{ring}, {burst(4500, 0.01), 0.5}});
    };
    // One coin is laid at the very start whatever scatter does, so a count of 12 gives 13 coins.
    return mix({{coin(), 0.7}, {scatter(count, seconds, coin)}});
}

Sound denied() {
    const auto buzz = [](int i) {
        // The second buzz drops from about F3 to D3, a minor third, which keeps it in the music's
        // key.
        const double hz = i == 0 ? 175 : 147;
        const Sound tone = ensemble(0.22, hz, 3, 0.02).lowpass(glide(2000, 600, 0.06), 1.5);
        return mix({{tone.shaped(sustain(0.004, 0.09, 0.12))}, {knock(hz, 0.1), 0.7}});
    };
    return panel({{series(2, 0.14, buzz)}});
}

Sound stamp() {
    // Saturation comes before the reverb, so it thickens the hit but leaves the yard's tail
    // undistorted.
    return reverb(
        mix({{thump(70, 0.3), 0.5}, {knock(190, 0.16)}, {burst(1100, 0.14, 0.6), 1.1}, {rattle(0.1), 0.1, 0.04}})
            .saturated(2.5),
        yard, 0.18);
}

Sound star() {
    return sparkling({{thump(147, 0.14), 0.5}, {chimes({d6, a6, d7}, 0.035)}, {debris(7000, 30, 0.4), 0.15}});
}

Sound reward() {
    const Sound glow = mix({{horn(d5 / 2, 0.5)}, {horn(a5 / 2, 0.5)}, {horn(d5, 0.5)}});
    // The six chimes start at 0 to 0.325, the horn chord swells in under them at 0.24, and the
    // coins follow the last chime at 0.35.
    return sparkling({{chimes({d5, a5, d6, e6, a6, d7}, 0.065)}, {glow, 0.5, 0.24}, {coins(12, 0.6), 0.35, 0.35}});
}

Sound page() {
    return panel(
        {{cloth(0.22).highpass(1400), 0.7}, {whoosh(2600, 0.1, 0.22), 0.7}, {burst(1300, 0.05, 0.7), 0.8, 0.17}});
}

// The motif's rising fifth, then a climb into the major.
Stereo win() {
    // A length holds until the next one is given, so 4, 2, 2 and 12 add up to 20 steps. Every part
    // must reach step 8 together: the melody gets there by 1+1+2+2+2, strings and bell by a rest
    // of 8, and the drums by their ninth character.
    const std::string chords = "D3+A3+D4:4 Bb2+F3+D4:2 C3+G3+E4 D3+A3+D4+F#4:12";
    Song song(132);
    song.play(brass, melody("D4:1 D4 A4:2 Bb4 C5 D5+A4+F#4:12"), {.db = 0, .reverb = 0.45, .wide = true});
    song.play(horn, melody(chords), {.db = -3, .reverb = 0.45});
    song.play(strings, melody("-:8 D5+F#5+A5:12"), {.db = -7, .reverb = 0.5, .wide = true});
    song.play(round_bass, melody("D2:4 Bb1:2 C2 D2:12"), {.db = -6, .reverb = 0.05});
    song.play(bell, melody("-:8 D6:1 F#6 A6 D7"), {.db = -11, .pan = 0.4});
    song.play(war_drum, beat("X...x.x.X......."), {.db = -4});
    song.play(snare, beat("xoxoxxxxX......."), {.db = -9});
    song.play(cymbal, beat("........X......."), {.db = -10, .wide = true});
    return song.sting(3.2);
}

// The motif turned downwards, sinking on to the tonic.
Stereo fail() {
    Song song(112);
    // Three notes of 3 steps put the last one on step 9, where the drum's second X falls; changing
    // a length means moving that X too.
    song.play(horn, melody("A4:3 F4 Eb4 D4:9"), {.db = 0, .reverb = 0.55});
    song.play(strings, melody("D3+F3+A3:3 D3+F3+Bb3 Eb3+G3+Bb3 D3+F3+A3:9"), {.db = -3, .reverb = 0.5, .wide = true});
    song.play(brass, melody("D2:3 Bb1 Eb2 D2+A2:9"), {.db = -5, .wide = true});
    song.play(war_drum, beat("X........X......"), {.db = -2, .reverb = 0.5});
    return song.sting(3.2);
}

// It starts with the replay's bullet hit, which brings the thump: its own drum only rounds that off, where at full
// strength it would double it and top the player's loudest shot.
Stereo final_kill() {
    Song song(120);
    song.play(brass, melody("D2+D3+A3+D4:5"), {.db = 0, .reverb = 0.6, .wide = true});
    song.play(short_strings, melody("D5+A5:2"), {.db = -7, .reverb = 0.7, .echo = 0.3, .wide = true});
    song.play(war_drum, beat("X..............."), {.db = -14, .reverb = 0.5});
    song.play(cymbal, beat("X..............."), {.db = -10, .wide = true});
    return song.sting(1.8);
}

}  // namespace

Recipes ui_recipes() {
    return {
        {"click", -26,
         [] {
             return panel({{latch(2300), 0.7}, {knock(d5, 0.07), 1, 0.006}, {thump(170, 0.05), 0.4}});
         }},
        {"back", -26,
         [] {
             // The two knocks fall from A to D, where popup's marimba notes rise from D to A.
             return panel({{knock(a5 / 2, 0.06)}, {latch(1500), 0.4}, {knock(d5 / 2, 0.09), 0.9, 0.06}});
         }},
        {"whoosh", -25,
         [] {
             return panel({{whoosh(1900, 0.13, 0.38)}, {whoosh(500, 0.16, 0.42), 0.6}});
         }},
        {"popup", -23,
         [] {
             return panel({{whoosh(1700, 0.07, 0.14), 0.4}, {marimba(d5, 0), 0.8, 0.05}, {marimba(a5, 0), 1, 0.11}});
         }},
        {"coins", -23, [] { return panel({{coins(26, 0.7)}}); }},
        {"purchase", -19,
         [] {
             return sparkling({{clack(800)}, {chimes({a6, d7}, 0.08), 0.8, 0.09}, {coins(12, 0.4), 0.5, 0.14}});
         }},
        {"denied", -22, denied},
        {"stamp", -16, stamp},
        {"tick", -31,
         [] {
             // Mixed without a reverb, unlike the other effects here, so no tail is left to pile
             // up when ticks repeat quickly.
             return mix({{burst(4200, 0.01), 0.6}, {knock(a6, 0.035)}, {chime(d7, 0.06), 0.4}});
         }},
        {"star", -20, star},
        {"hint", -24,
         [] {
             return sparkling({{marimba(a5, 0)}, {chimes({g6, d6}, 0.11), 0.5, 0.09}});
         }},
        {"reward", -19, reward},
        {"win", -19, win},
        {"fail", -20, fail},
        {"final_kill", -21, final_kill},
        {"page", -27, page},
    };
}

}  // namespace synth
