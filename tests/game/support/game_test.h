#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/render/frame.h"
#include "engine/scene/scene.h"
#include "platform/save_store.h"
#include "playtest/driver.h"
#include "support/temp_folder.h"

namespace holdover {

// Puts back the class-wide state that the game keeps for a whole run, as the program starts it. Every `GameTest`
// begins with it; a test that launches the game some other way calls it first.
void start_as_a_fresh_launch();

// The height of the tallest run of screen rows that hold light letters within `pixels`, counted from the bottom left:
// how tall a text's capitals are drawn, whatever the number of its lines.
int tallest_ink_run(const frame::Picture& picture, const Rect& pixels);

// Plays the real game in a fresh data folder, on a fixed date and seed, and on the class-wide state of a fresh launch.
// Any fault fails the test. Scenes and templates are looked for in tests/assets first.
class GameTest : public testing::Test {
protected:
    GameTest();
    void TearDown() override;

    // A test starts the game once, in one of these ways, after changing `setup` as it likes.
    // From the start-up scene, as a player does.
    Driver& launch();
    // In that scene at once, on the first-run save data and without the services.
    Driver& open(const std::string& scene);
    // Likewise, in a scene given as the XML inside its root element.
    Driver& open_xml(const std::string& objects);

    Driver& game() { return driver_.value(); }
    // The first object of that name, active or not; throws if there is none.
    Object& object(std::string_view name);

    TempFolder folder;
    DriverOptions setup;
    int expected_faults = 0;

private:
    std::optional<Driver> driver_;
};

}  // namespace holdover
