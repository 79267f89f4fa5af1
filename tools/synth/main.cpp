// Renders the game's sounds: synth FOLDER [NAME...], where a name is a sound (guns/bolt) or a family (guns).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "ogg_file.h"
#include "recipes/recipes.h"

namespace synth {
namespace {

Recipes all_recipes() {
    const std::pair<std::string, Recipes> families[] = {
        {"guns", gun_recipes()},          {"impacts", impact_recipes()}, {"player", player_recipes()},
        {"voices", voice_recipes()},      {"props", prop_recipes()},     {"ui", ui_recipes()},
        {"ambience", ambience_recipes()}, {"music", music_recipes()},
    };
    Recipes all;
    for (const auto& [folder, recipes] : families) {
        for (const Recipe& recipe : recipes) all.emplace_back(recipe).name = folder + "/" + recipe.name;
    }
    return all;
}

Recipes chosen_recipes(const std::vector<std::string>& names) {
    const Recipes all = all_recipes();
    if (names.empty()) return all;
    Recipes chosen;
    for (const std::string& name : names) {
        const std::size_t before = chosen.size();
        std::ranges::copy_if(all, std::back_inserter(chosen), [&](const Recipe& recipe) {
            return recipe.name == name || recipe.name.starts_with(name + "/");
        });
        if (chosen.size() == before) throw std::runtime_error("no sound or family is called " + name);
    }
    return chosen;
}

std::uint32_t seed_of(const std::string& name) {
    std::uint32_t seed = 0;
    for (char letter : name) seed = seed * 31 + letter;
    return seed;
}

// The step from a loop's last sample to its first, against the largest step within a few milliseconds of the seam on
// either side. Up to about 1 it is not heard.
double seam_step(const Sound& loop) {
    constexpr double nearby_seconds = 0.005;
    const std::vector<float>& s = loop.samples;
    float largest = 0;
    for (int i = 1; i < to_samples(nearby_seconds); ++i) {
        largest = std::max({largest, std::abs(s[i] - s[i - 1]), std::abs(s.end()[-i] - s.end()[-i - 1])});
    }
    return std::abs(s.front() - s.back()) / largest;
}

// Measures the file as the game will decode it, and says whether it is fit to play.
bool report(const Recipe& recipe, const Clip& decoded) {
    constexpr double audible_seam = 2;
    // A peak this near full scale clips once the game adds anything to it.
    constexpr double highest_peak_db = -1;
    const bool loops = recipe.playback == Playback::Loop;
    double peak = 0, power = 0, seam = 0;
    for (const Sound& channel : decoded.channels) {
        peak = std::max(peak, channel.peak());
        power += channel.energy() / channel.size() / decoded.channels.size();
        if (loops) seam = std::max(seam, seam_step(channel));
    }
    const char* fault = !(power > 0)                    ? "SILENT"
                        : to_db(peak) > highest_peak_db ? "CLIPS"
                        : seam > audible_seam           ? "CLICKS"
                                                        : nullptr;
    std::printf("%-24s %6.2f s  peak %5.1f dB  rms %5.1f dB", recipe.name.c_str(), decoded.channels.front().length(),
                to_db(peak), to_db(std::sqrt(power)));
    if (loops) std::printf("  seam %.2f", seam);
    if (fault) std::printf("  %s", fault);
    std::printf("\n");
    return !fault;
}

bool render(const Recipe& recipe, const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / (recipe.name + ".ogg");
    restart_chance(seed_of(recipe.name));
    write_ogg(path, master(recipe.render(), recipe.loudness, recipe.playback));
    return report(recipe, read_ogg(path));
}

}  // namespace
}  // namespace synth

int main(int argc, char** argv) try {
    if (argc < 2 || argv[1][0] == '-') throw std::runtime_error("usage: synth FOLDER [NAME...]");
    bool all_fit = true;
    for (const auto& recipe : synth::chosen_recipes({argv + 2, argv + argc})) all_fit &= synth::render(recipe, argv[1]);
    return all_fit ? 0 : 1;
} catch (const std::exception& error) {
    std::fprintf(stderr, "synth: %s\n", error.what());
    return 1;
}
