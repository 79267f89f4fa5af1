/*
 * Parses the text notation into notes placed on a grid of steps. melody, figure and beat each walk
 * their text with a running step and append notes as they go. The resulting scores can be shifted
 * by bars or octaves and joined with +, and these operations return new scores and leave their
 * operands alone. Time is counted in steps here and has no tempo.
 */
#include "music/score.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

namespace synth {
namespace {

// Empty parts are dropped, so doubled spaces between words do no harm.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) {
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

int key_of(const std::string& name) {
    // The position in the string is the semitone above C, with dots holding the places of the
    // black keys: D is 2, F is 5, B is 11.
    const auto semitone = std::string_view("C.D.EF.G.A.B").find(name.front());
    if (semitone == std::string::npos || !std::isdigit(name.back())) throw std::runtime_error("not a note: " + name);
    const int accidental = (name[1] == '#') - (name[1] == 'b');
    // A4 gives 12 * 5 + 9 = 69, and Bb2 gives 12 * 3 + 11 - 1 = 46.
    return 12 * (name.back() - '0' + 1) + int(semitone) + accidental;
}

std::vector<int> keys_of(const std::string& chord) {
    std::vector<int> keys;
    for (const std::string& name : split(chord, '+')) keys.push_back(key_of(name));
    return keys;
}

// A player leans on the beat and lightens the steps between.
double accent(int step) {
    return step % 4 == 0 ? 1 : step % 2 == 0 ? 0.85 : 0.7;
}

}  // namespace

Score Score::at_bar(int bar) const {
    Score moved = *this;
    for (Note& note : moved.notes) note.step += bar * steps_per_bar;
    return moved;
}

Score Score::octaves(int count) const {
    Score moved = *this;
    for (Note& note : moved.notes) note.key += 12 * count;
    return moved;
}

Score operator+(Score a, const Score& b) {
    // The notes are appended without sorting, which works because each one carries its own step.
    a.notes.insert(a.notes.end(), b.notes.begin(), b.notes.end());
    return a;
}

Score melody(const std::string& text) {
    Score score;
    // `steps` lives outside the loop so that a length carries over to the following words, rests
    // included.
    int step = 0, steps = 4;
    for (const std::string& word : split(text, ' ')) {
        if (word == "|") {
            // The check is on the running position, so a note of 32 steps may sound through a
            // whole bar before the next bar line.
            if (step % steps_per_bar != 0) throw std::runtime_error("a bar has the wrong length in: " + text);
            continue;
        }
        const auto parts = split(word, ':');
        if (parts.size() > 1) steps = std::stoi(parts[1]);
        if (parts.at(0) != "-") {
            for (int key : keys_of(parts[0])) score.notes.push_back({step, steps, key});
        }
        // A chord's notes share one start, so time advances once for the word and not once for
        // each key.
        step += steps;
    }
    return score;
}

Score figure(const std::string& chords, const std::string& pattern) {
    Score score;
    int step = 0;
    for (const std::string& chord : split(chords, ' ')) {
        const std::vector<int> keys = keys_of(chord);
        for (int n = 0; n < steps_per_bar; ++n, ++step) {
            // `step` runs on across the chords, so a pattern of 32 characters spans two bars and
            // two chords.
            const std::size_t place = step % pattern.size();
            // A note lasts until the next character that is not "-". In "0-1-" both notes last 2
            // steps; the second search finds nothing, and the minimum turns that into the
            // pattern's end. A hold does not wrap round to the pattern's start.
            const int steps = int(std::min(pattern.find_first_not_of('-', place + 1), pattern.size()) - place);
            const auto play = [&](int key) { score.notes.push_back({step, steps, key, accent(step)}); };
            if (pattern[place] == '*') {
                for (int key : keys) play(key);
            } else if (std::isdigit(pattern[place])) {
                const int degree = pattern[place] - '0', count = int(keys.size());
                // With a chord of three notes, the digit 4 picks the second note (4 % 3 = 1) an
                // octave up (4 / 3 = 1).
                play(keys[degree % count] + 12 * (degree / count));
            }
        }
    }
    return score;
}

Score beat(const std::string& pattern, int bars) {
    Score score;
    for (int step = 0; step < bars * steps_per_bar; ++step) {
        const char stroke = pattern[step % pattern.size()];
        // Drum strokes carry key 0 and one step as placeholders, since a drum takes neither pitch
        // nor length.
        if (stroke != '.') score.notes.push_back({step, 1, 0, stroke == 'X' ? 1 : stroke == 'x' ? 0.62 : 0.3});
    }
    return score;
}

}  // namespace synth
