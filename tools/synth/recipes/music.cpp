// The score is in D minor, so that any piece can follow any other. Its motif is a rising fifth that falls back by step.

#include "music/instruments.h"
#include "music/song.h"
#include "recipes/recipes.h"

namespace synth {
namespace {

using namespace instrument;

// One bar is sixteen steps. The star strikes the whole chord on the first and the dashes hold it
// through the rest.
const std::string whole_bar = "*---------------";

// The note fills the bar before the one named, so that the rise ends exactly where `bar` begins.
// Bars count from 0, so `bar` must be at least 1; naming the length of the loop puts the rise just
// before the seam.
Score rise_into(int bar) {
    return melody("C4:16").at_bar(bar - 1);
}

Score stroke_at(int bar) {
    return beat("X...............").at_bar(bar);
}

// A slow march. A horn states the theme; strings and brass answer it over a fuller beat.
Stereo menu() {
    // Sixteen chords, one to a bar. The last two keep E and A while D4 gives way to C#4, which
    // pulls back to the D minor chord at the start of the loop.
    const std::string chords =
        "D3+A3+F4 D3+Bb3+F4 C3+A3+F4 C3+G3+E4 D3+A3+F4 D3+Bb3+F4 D3+Bb3+G4 C#3+A3+E4 "
        "D3+Bb3+F4 E3+C4+G4 F3+D4+A4 F3+C4+A4 D3+Bb3+G4 D3+Bb3+F4 E3+A3+D4 E3+A3+C#4";
    const std::string verse = "D3+F3+A3 Bb2+D3+F3 F3+A3+C4 C3+E3+G3 D3+F3+A3 Bb2+D3+F3 G2+Bb2+D3 A2+C#3+E3";
    const std::string answer = "Bb2+D3+F3 C3+E3+G3 D3+F3+A3 C3+F3+A3 G2+Bb2+D3 Bb2+D3+F3 A2+D3+E3 A2+C#3+E3";
    // Lengths are in steps and carry over to the notes that follow: in the second bar the rest,
    // G4, F4 and G4 take 2 each, F4 and D4 take 4 each, making 16. A dash here is a rest, whereas
    // in a figure it holds the note. Each bar must add up to 16, or everything after it slides.
    const Score theme = melody(
        "D4:6 A4:2 A4:8 | -:2 G4 F4 G4 F4:4 D4 | F4:6 C5:2 C5:4 A4 | G4:12 -:4 | "
        "D4:6 A4:2 A4:8 | -:2 G4 F4 G4 Bb4:4 A4 | G4:6 F4:2 G4:4 D4 | E4:12 -:4 |");
    // Already moved to bar 8, so the parts below add it without another at_bar().
    const Score reply = melody(
                            "F4:4 Bb4 D5:6 C5:2 | C5:8 G4:4 C5 | D5:6 E5:2 F5:4 E5:2 D5 | C5:8 A4 | "
                            "Bb4:6 C5:2 D5:8 | F5:6 D5:2 Bb4:4 D5 | E5:8 D5 | C#5:8 A4:6 -:2 |")
                            .at_bar(8);

    Song song(96);
    song.play(strings, figure(chords, whole_bar), {.db = -6, .reverb = 0.5, .wide = true});
    // The digits pick notes of the current chord, counted from 0. These chords have three notes,
    // so 3 and 4 reach past the written ones.
    song.play(short_strings, figure(verse, "0.002.0.0.003.2.") + figure(answer, "3.232.3.4.323.2.").at_bar(8),
              {.db = -6, .wide = true});
    song.play(round_bass,
              (figure(verse, "0-----0-0-------") + figure(answer, "0--0--0-0--0--2-").at_bar(8)).octaves(-1),
              {.db = -5, .reverb = 0.05});
    song.play(horn, theme + reply.octaves(-1), {.db = -1, .pan = -0.15, .reverb = 0.55});
    song.play(strings, reply, {.db = -3, .reverb = 0.5, .wide = true});
    song.play(brass, reply, {.db = -6, .pan = 0.2, .reverb = 0.5});
    song.play(bell, melody("-:8 G5:2 E5 C5:4 |").at_bar(3) + melody("-:8 A5:2 E5 C#5:4 |").at_bar(7),
              {.db = -12, .pan = 0.5, .reverb = 0.6, .echo = 0.35});
    song.play(war_drum, beat("X.....o.x.......", 8) + beat("X..o..x.X.....o.", 8).at_bar(8), {.db = -5});
    // The number after a pattern is how many bars it fills. The three pieces cover bars 4 to 7, 8
    // to 14 and 15, so the closing fill replaces the beat instead of sounding on top of it.
    song.play(snare,
              beat("....o.oo....x.oo", 4).at_bar(4) + beat("o.ooX.o.o.ooX.oo", 7).at_bar(8) +
                  beat("x.oox.ooxoxxXxXX").at_bar(15),
              {.db = -10, .pan = 0.15, .reverb = 0.4});
    song.play(tom, beat("........x.x.xxXX").at_bar(7), {.db = -7, .pan = -0.3});
    song.play(shaker, beat("x.o.", 16), {.db = -21, .pan = 0.5});
    song.play(cymbal, stroke_at(0) + stroke_at(8) + stroke_at(12), {.db = -15, .wide = true});
    // The first rise fills bar 7 and leads to the reply; the second fills bar 15 and leads through
    // the seam to the cymbal in bar 0.
    song.play(riser, rise_into(8) + rise_into(16), {.db = -16, .wide = true});
    return song.loop(16);
}

// Before the alarm: a heartbeat, a ticking clock and fragments of the motif, with room left for footsteps.
Stereo calm() {
    const std::string chords =
        "D3+A3+E4+F4 D3+A3+E4+F4 Bb2+F3+A3+D4 Bb2+F3+A3+E4 G2+D3+Bb3+F4 G2+D3+Bb3+E4 "
        "D3+A3+E4+F4 D3+A3+C4+F4 Eb3+Bb3+D4+G4 Eb3+A3+D4+G4 A2+E3+A3+D4 A2+E3+G3+C#4";
    const std::string roots = "D2 D2 Bb1 Bb1 G1 G1 D2 D2 Eb2 Eb2 A1 A1";
    // The first and last bars are empty, so the piano leaves two bars of quiet around the seam.
    // Elsewhere the rests keep the phrases apart.
    const Score fragments = melody(
        "-:16 | D4:6 A4:10 | -:4 G4:2 F4 D4:8 | -:16 | D4:6 Bb4:10 | -:4 A4:2 G4 E4:8 | "
        "F4:8 -:8 | D4:6 A4:6 C5:4 | D5:12 Bb4:4 | A4:8 G4 | E4:16 | -:16 |");

    Song song(84);
    song.play(pad, figure(chords, whole_bar), {.db = -4, .reverb = 0.6, .wide = true});
    song.play(round_bass, figure(roots, "0-.0..0.0-.0..1."), {.db = -4, .reverb = 0.05});
    // This pattern is 32 steps long and so spans two bars, while the chord changes after each: its
    // first half plays on one chord and its second half on the next.
    song.play(guitar, figure(chords, "0..1..2...1.3...0..1..3...2.1..."), {.db = -6, .pan = -0.35, .echo = 0.4});
    song.play(piano, fragments.octaves(1), {.db = -3, .pan = 0.25, .reverb = 0.7, .echo = 0.3});
    song.play(kick, beat("X..x............", 12), {.db = -9, .reverb = 0.15});
    song.play(rim, beat("........x...............x.....o.", 8).at_bar(4), {.db = -17, .pan = 0.3, .echo = 0.4});
    song.play(hat, beat("x.o.x.o.x.o.x.oo", 12), {.db = -22, .pan = -0.4});
    song.play(war_drum, stroke_at(0) + stroke_at(8), {.db = -8, .reverb = 0.7});
    song.play(riser, rise_into(8), {.db = -21, .wide = true});
    return song.loop(12);
}

// Eight bars of riff, eight of the theme at speed, and eight that drop to the drums and climb back.
Stereo combat() {
    const std::string riff = "D3+F3+A3 D3+F3+A3 D3+F3+A3 Eb3+G3+Bb3 D3+F3+A3 D3+F3+A3 Bb2+D3+F3 C3+E3+G3";
    const std::string chorus = "D3+F3+A3 Bb2+D3+F3 F3+A3+C4 C3+E3+G3 D3+F3+A3 Bb2+D3+F3 G2+Bb2+D3 A2+C#3+E3";
    const std::string bridge = "G2+Bb2+D3 G2+Bb2+D3 D3+F3+A3 D3+F3+A3 Bb2+D3+F3 C3+E3+G3 A2+D3+E3 A2+C#3+E3";
    // The spaces matter, since chords are separated by them; without one, the last chord of a
    // section would run into the first of the next. Eight chords from each section make the 24
    // that the loop needs.
    const std::string all = riff + " " + chorus + " " + bridge;
    const Score stabs =
        melody("D4+A4:3 D4+A4 F4+C5:2 -:8 | -:10 G4:2 F4 E4 | D4+F4:3 D4+F4 D4+Bb4:10 | E4+G4:3 E4+G4 E4+C5:10 |");
    const Score theme = melody(
        "D4:3 A4 A4:10 | G4:3 F4 G4:2 F4:4 D4 | F4:3 C5 C5:6 A4:4 | G4:12 E4:2 F4 | "
        "D4:3 A4 A4:6 D5:4 | F5:3 E5 D5:2 Bb4:4 D5 | D5:3 C5 Bb4:2 A4:4 G4 | A4:8 C#5:4 E5 |");
    const Score climb = melody("D4:12 Bb3:4 | G4:16 | F4:12 E4:4 | D4:16 | F4:8 Bb4 | G4 C5 | A4 D5 | C#5 E5 |");
    const Score fill = beat("........XxxoXxXX");

    Song song(144);
    song.play(growl_bass, figure(all, "0.000.000.003.00").octaves(-1), {.db = -3, .reverb = 0.03});
    // The guitar is silent in bars 16 to 19 and returns at bar 20 on the roots of the last four
    // bridge chords. Those four names repeat the end of `bridge` and must change with it.
    song.play(power_chord,
              (figure(riff, "0-.0-.0-..0.0.00") + figure(chorus, "0--0--0-----0-0-").at_bar(8) +
               figure("Bb2 C3 A2 A2", "0.0.").at_bar(20))
                  .octaves(-1),
              {.db = -5, .reverb = 0.12, .wide = true});
    song.play(short_strings, figure(all, "3023024030230432").octaves(1), {.db = -7, .wide = true});
    song.play(strings, figure(chorus + " " + bridge, whole_bar).octaves(1).at_bar(8),
              {.db = -9, .reverb = 0.5, .wide = true});
    song.play(brass, stabs.at_bar(4) + theme.at_bar(8), {.db = -1, .pan = 0.1, .reverb = 0.4});
    // Only the theme is lowered an octave, to sit under the brass. The climb keeps its written
    // pitch, as the brass has stopped by bar 16.
    song.play(horn, theme.octaves(-1).at_bar(8) + climb.at_bar(16), {.db = -3, .pan = -0.2, .reverb = 0.5});
    // Kick and snare both leave out bars 16 to 19, which makes the drop; the war drum and the tom
    // carry on through it. From bar 20 the kick marks every beat.
    song.play(kick, beat("X..x..X...X.....X..x..X...X...x.", 16) + beat("X...", 4).at_bar(20),
              {.db = -3, .reverb = 0.03});
    // The last piece is a roll of two bars, 22 and 23, that thickens towards the seam.
    song.play(snare,
              beat("....X.......X.......X..o....X..o", 16) + beat("....x.......x...", 2).at_bar(20) +
                  beat("x.o.x.o.x.x.x.x.xoxoxxxxXxXxXXXX", 2).at_bar(22),
              {.db = -5, .reverb = 0.28});
    song.play(hat, beat("X.x.", 8) + beat("Xoxo", 8).at_bar(8) + beat("..X.", 8).at_bar(16),
              {.db = -16, .pan = 0.35, .reverb = 0.1});
    song.play(tom, fill.at_bar(7) + fill.at_bar(15) + beat("..x.o..x..x.xo.o", 4).at_bar(16), {.db = -6, .pan = -0.3});
    song.play(war_drum, stroke_at(0) + stroke_at(8) + beat("X..x..X.........", 8).at_bar(16), {.db = -5});
    song.play(cymbal, stroke_at(0) + stroke_at(4) + stroke_at(8) + stroke_at(12) + stroke_at(16),
              {.db = -12, .wide = true});
    song.play(riser, rise_into(8) + rise_into(24), {.db = -13, .wide = true});
    return song.loop(24);
}

// The debriefing: the theme at ease, neither glad nor sad, since it follows both outcomes.
Stereo result() {
    // Unlike the other pieces in D minor, this one has no C sharp. The final chord holds F where
    // the earlier chords on C have E, so it stays open as the loop returns to B flat.
    const std::string chords =
        "Bb2+F3+A3+D4 C3+G3+C4+E4 D3+A3+C4+F4 A2+E3+G3+C4 Bb2+F3+A3+D4 C3+G3+C4+E4 "
        "F3+A3+C4+G4 F3+A3+C4+F4 G2+D3+Bb3+F4 D3+A3+C4+F4 Bb2+F3+Bb3+D4 C3+G3+C4+F4";
    const Score tune = melody(
        "D5:6 A5:10 | -:2 G5 F5 G5 E5:4 C5 | D5:12 F5:4 | E5:12 -:4 | D5:6 A5:10 | -:2 G5 A5 C6 G5:4 E5 | "
        "G5:6 F5:10 | -:8 C5:4 F5 | Bb5:6 A5:2 G5:8 | A5:6 F5:2 D5:8 | F5:6 G5:2 F5:4 D5 | C5:12 -:4 |");

    Song song(90);
    song.play(pad, figure(chords, whole_bar), {.db = -7, .reverb = 0.5, .wide = true});
    // These chords have four notes, so the digits 0 to 3 cover each of them exactly.
    song.play(guitar, figure(chords, "0-1-2-3-1-2-3-2-"), {.db = -6, .wide = true});
    song.play(round_bass, figure(chords, "0-----0-..0---1-").octaves(-1), {.db = -5, .reverb = 0.05});
    song.play(piano, tune, {.db = -2, .pan = 0.15, .reverb = 0.5, .echo = 0.25});
    song.play(horn, melody("Bb3:8 D4 | F4:16 | D4:8 F4 | G4:16 |").at_bar(8), {.db = -8, .pan = -0.3, .reverb = 0.6});
    song.play(kick, beat("X.....o...x.....", 12), {.db = -9, .reverb = 0.05});
    song.play(rim, beat("....X.......X...", 8).at_bar(4), {.db = -15, .pan = 0.2});
    song.play(shaker, beat("xoXo", 12), {.db = -20, .pan = -0.4});
    return song.loop(12);
}

// Cheerfully out of keeping with the rest.
Stereo ad() {
    const std::string chords = "C4+E4+G4 A3+C4+E4 F3+A3+C4 G3+B3+D4";
    const Score tune = melody(
        "E5:2 G5 C6:3 G5:1 -:2 E5 G5:4 | A5:2 C6 E6:3 C6:1 -:2 A5 E5:4 | "
        "F5:2 A5 C6:3 A5:1 D6:2 C6 A5:4 | G5:2 G5:1 A5 B5:2 D6 G5 F5 D5:4 |");

    Song song(120);
    // Marimba and bell play the same tune from opposite sides, the bell 9 dB lower, so that it
    // adds sparkle rather than a second voice.
    song.play(marimba, tune, {.db = 0, .pan = -0.15, .reverb = 0.2});
    song.play(bell, tune, {.db = -9, .pan = 0.35});
    song.play(piano, figure(chords, "..*...*...*..*.."), {.db = -7, .reverb = 0.15});
    // Six steps don't divide a bar of sixteen, so the pattern starts again on steps 0, 6 and 12
    // and pulls against the even kick.
    song.play(guitar, figure(chords, "0.12.2"), {.db = -9, .wide = true});
    song.play(round_bass, figure(chords, "0-..2-.00-..2-3.").octaves(-2), {.db = -3, .reverb = 0.03});
    song.play(kick, beat("X...", 4), {.db = -6, .reverb = 0.03});
    song.play(clap, beat("....X.......X.......X.......X.xx", 4), {.db = -9, .reverb = 0.2});
    song.play(shaker, beat("ooXo", 4), {.db = -14, .pan = 0.4});
    return song.loop(4);
}

}  // namespace

// Each entry is marked to loop, which relies on its song.loop() count matching the bars written:
// 16, 12, 24, 12 and 4.
Recipes music_recipes() {
    return {
        {"menu", -26, menu, Playback::Loop},     {"calm", -28, calm, Playback::Loop},
        {"combat", -28, combat, Playback::Loop}, {"result", -27, result, Playback::Loop},
        {"ad", -26, ad, Playback::Loop},
    };
}

}  // namespace synth
