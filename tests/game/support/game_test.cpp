#include "game/support/game_test.h"

namespace holdover {

GameTest::GameTest() {
    assets::overlay(HOLDOVER_TEST_ASSETS);
    setup.settings.data_dir = folder / "data";
    setup.settings.network = device::NetworkMode::Off;
    setup.now = wall_clock::parse("2027-01-31T12:00:00");
}

void GameTest::TearDown() {
    driver_.reset();
    EXPECT_EQ(fault_count(), expected_faults) << "the faults are listed above";
}

Driver& GameTest::launch() {
    if (driver_) throw DriverError("the game has been started already");
    return driver_.emplace(setup);
}

Driver& GameTest::open(const std::string& scene) {
    setup.boot = false;
    setup.settings.game.first_scene = scene;
    return launch();
}

Driver& GameTest::open_xml(const std::string& objects) {
    folder.write("assets/scenes/Fixture.xml", "<scene>" + objects + "</scene>");
    setup.assets = folder / "assets";
    return open("Fixture");
}

Object& GameTest::object(std::string_view name) {
    const std::vector<ObjectRef> found = game().find(name);
    if (found.empty()) throw DriverError("there is no object named \"" + std::string(name) + '"');
    return *found.front();
}

}  // namespace holdover
