/*
 * Runs the engine for one test at a time, from start to shutdown, in steps of a fixed length so
 * that results do not depend on the machine's speed. Scenes are written as files into a temporary
 * folder and loaded from there like any others.
 */
#include "engine/support/engine_test.h"

#include "engine/render/screen.h"
#include "engine/runtime.h"

namespace holdover {
namespace {

constexpr int kFramesPerSecond = 60;

}  // namespace

void EngineTest::SetUp() {
    faults_before_ = fault_count();
    assets::overlay(HOLDOVER_TEST_ASSETS);
    assets::overlay(folder_.path());
    screen::set_size(1280, 720);
    // A test that paused the game must not leave the next one paused.
    game_time::set_scale(1);
    runtime::initialise();
}

void EngineTest::TearDown() {
    // Shutting down comes before the count, so that faults raised on the way out are counted too.
    runtime::shut_down();
    EXPECT_EQ(fault_count() - faults_before_, expected_faults);
}

void EngineTest::write_asset(const std::string& relative_path, const std::string& content) {
    folder_.write(relative_path, content);
}

void EngineTest::open(const std::string& objects) {
    // A new name for each call keeps a second scene in the same test from overwriting the first
    // one's file.
    const std::string name = "Test" + std::to_string(++scenes_opened_);
    write_asset("scenes/" + name + ".xml", "<scene>" + objects + "</scene>");
    scene::load(name);
    run_frames();
}

void EngineTest::run_frames(int count) {
    for (int i = 0; i < count; ++i) runtime::run_frame(1.0f / kFramesPerSecond, false);
}

void EngineTest::run_seconds(float seconds) {
    run_frames(static_cast<int>(std::lround(seconds * kFramesPerSecond)));
}

Object& EngineTest::named(std::string_view name) {
    for (const ObjectRef& root : scene::roots())
        if (const ObjectRef found = root->name == name ? root : root->descendant(name)) return *found;
    fault("the scene has no object " + std::string(name));
}

}  // namespace holdover
