#pragma once

#include <string>

#include "dsp/master.h"

namespace synth {

struct Recipe {
    std::string name;
    double loudness;  // in dB, as master() measures it
    std::function<Clip()> render;
    Playback playback = Playback::Once;
};

using Recipes = std::vector<Recipe>;

// One family for each folder of sounds.
Recipes gun_recipes();
Recipes impact_recipes();
Recipes player_recipes();
Recipes voice_recipes();
Recipes prop_recipes();
Recipes ui_recipes();
Recipes ambience_recipes();
Recipes music_recipes();

}  // namespace synth
