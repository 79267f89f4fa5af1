/*
 * Synthesises the shouted voices from lists of gestures and offers them as recipes. Each list
 * traces one utterance as points in time, giving level, pitch and vowel, and shout() turns it into
 * a voice heard across a yard. Times rise through a list, and its first and last points have zero
 * level so that the voice starts and ends in silence.
 */
#include "recipes/foley.h"
#include "recipes/recipes.h"

namespace synth {
namespace {

using namespace vowel;

// The voice is band-limited before the echo and reverb, so both repeat the already thinned sound.
// A higher strain suits barked orders (0.9), a lower one the plea (0.35).
Sound shout(std::initializer_list<Gesture> gestures, double strain = 0.7) {
    return reverb(echo(voice(gestures, strain).highpass(200).lowpass(5000), 0.15, 0.14, 2000), yard, 0.25);
}

// One long hail.
Sound alert1() {
    return shout({{0, 0, 180, eh, 1},
                  {0.06, 0.3, 190, eh, 0.9},
                  {0.1, 1, 255, eh},
                  {0.24, 1, 288, eh},
                  {0.38, 0.8, 258, ee},
                  {0.5, 0, 170, ee, 0.5}});
}

// A short call and a long one, higher.
Sound alert2() {
    return shout({{0, 0, 170, oh, 0.4},
                  {0.03, 0.9, 215, oh},
                  {0.14, 0.9, 228, oh},
                  {0.19, 0.1, 185, oo},
                  {0.24, 0.2, 205, hum, 0.4},
                  {0.29, 1, 262, ah},
                  {0.48, 0.95, 272, ah},
                  {0.62, 0.4, 205, uh, 0.3},
                  {0.7, 0, 150, uh, 0.8}});
}

// Two barked orders.
Sound alert3() {
    // Zero level at both 0.23 and 0.34 makes the gap between the two orders, and the vowel changes
    // unheard inside it.
    return shout({{0, 0, 150, uh, 1},
                  {0.04, 0.3, 170, ah, 0.8},
                  {0.07, 1, 222, ah},
                  {0.18, 0.9, 232, ah},
                  {0.23, 0, 165, oo, 0.4},
                  {0.34, 0, 170, ee, 0.4},
                  {0.39, 0.7, 215, eh},
                  {0.45, 1, 250, ah},
                  {0.6, 0.8, 230, oh},
                  {0.72, 0, 145, oo, 0.6}},
                 0.9);
}

// A high, trembling plea that breaks into sobs.
Sound hostage_cry() {
    // After the silence at 0.88 the sobs peak at 0.95, 1.15 and 1.34, each weaker and lower than
    // the last: 0.8 at 400 Hz, 0.6 at 370, 0.45 at 335.
    return shout({{0, 0, 280, eh, 1},
                  {0.08, 0.3, 300, eh, 0.8},
                  {0.15, 1, 405, eh},
                  {0.36, 0.9, 440, ah},
                  {0.55, 0.6, 365, oh},
                  {0.66, 0, 290, oo, 0.7},
                  {0.78, 0.15, 300, eh, 1},
                  {0.88, 0, 320, ah, 1},
                  {0.95, 0.8, 400, ah},
                  {1.07, 0.1, 335, ah, 0.8},
                  {1.15, 0.6, 370, ah, 0.2},
                  {1.26, 0.1, 305, uh, 0.8},
                  {1.34, 0.45, 335, uh, 0.25},
                  {1.6, 0, 235, uh, 0.8}},
                 0.35);
}

}  // namespace

Recipes voice_recipes() {
    return {
        {"alert1", -18, alert1},
        {"alert2", -18, alert2},
        {"alert3", -18, alert3},
        {"hostage_cry", -20, hostage_cry},
    };
}

}  // namespace synth
