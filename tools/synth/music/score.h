#pragma once

#include <string>
#include <vector>

// Music is written as text on a grid of sixteen steps to the bar. Bad notation throws std::runtime_error.
namespace synth {

inline constexpr int steps_per_bar = 16;

struct Note {
    int step, steps;
    int key;  // in semitones; 69 is the A at 440 Hz
    double force = 1;
};

struct Score {
    std::vector<Note> notes;

    Score at_bar(int bar) const;  // the first bar is 0
    Score octaves(int count) const;
};

Score operator+(Score a, const Score& b);

// "D4:4 F4:2 G4 -:8 | D4+A4:16": a note or a chord, and its length in steps, which holds until another is given.
// "-" is a rest, and "|" must fall on a bar line.
Score melody(const std::string& text);

// Plays a pattern over chords, one to the bar: "D3+F3+A3 Bb2+D3+F3". The pattern has a character to the step and
// repeats. A digit plays that note of the chord, counting on into the next octave; "*" plays the whole chord,
// "-" holds and "." rests.
Score figure(const std::string& chords, const std::string& pattern);

// A drum pattern, repeated for a number of bars: "X" is a hard stroke, "x" a plain one, "o" a ghost and "." a rest.
Score beat(const std::string& pattern, int bars = 1);

}  // namespace synth
