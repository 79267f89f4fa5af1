// Finds a mistake in a content file even if no other test happens to play it.

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/fault.h"
#include "engine/scene/loader.h"
#include "game/support/game_test.h"

namespace holdover {
namespace {

std::vector<std::string> names_in(const std::string& folder) {
    const std::filesystem::path top = HOLDOVER_ROOT "/assets/" + folder;
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::recursive_directory_iterator(top))
        if (file.path().extension() == ".xml") names.push_back(file.path().lexically_relative(top).replace_extension());
    std::ranges::sort(names);
    return names;
}

class EverySceneFile : public GameTest, public testing::WithParamInterface<std::string> {};

TEST_P(EverySceneFile, Opens) {
    open(GetParam()).wait(0.5f);
    // A theme opens with one layout only; without arguments its file holds them all.
    EXPECT_FALSE(loader::build(loader::read("scenes", {GetParam()})).empty());
}

INSTANTIATE_TEST_SUITE_P(Content, EverySceneFile, testing::ValuesIn(names_in("scenes")),
                         [](const auto& test) { return test.param; });

using Content = GameTest;

TEST_F(Content, EveryTemplateBuilds) {
    // Files of macros, and pieces that need arguments or neighbours: the scenes that use them build them.
    const std::set<std::string> incomplete{"effects/kit",
                                           "tutorial/kit",
                                           "level/parts/hull",
                                           "enemies/tracers",
                                           "level/hostage_zone",
                                           "level/runner",
                                           "level/parts/bullet_camera",
                                           "level/parts/convoy",
                                           "level/parts/cutscene",
                                           "level/parts/detonation",
                                           "level/parts/van",
                                           "props/mountain/guard_rail",
                                           "props/mountain/road",
                                           "props/mountain/verge",
                                           "ui/kit_shop"};
    open_xml("");
    for (const std::string& name : names_in("templates")) {
        if (incomplete.contains(name)) continue;
        try {
            loader::build(loader::read("templates", {name}));
        } catch (const Fault& error) {
            ADD_FAILURE() << name << ": " << error.what();
        }
    }
}

}  // namespace
}  // namespace holdover
