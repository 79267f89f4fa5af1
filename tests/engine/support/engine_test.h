#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene.h"
#include "support/temp_folder.h"

namespace holdover {

// The engine without the game, at 60 frames a second. A fault that the test does not expect fails it.
class EngineTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds a file to the assets, for this test only.
    void write_asset(const std::string& relative_path, const std::string& content);
    // Opens a scene of these objects. They are created and enabled; the next frame starts them.
    void open(const std::string& objects);

    static void run_frames(int count = 1);
    static void run_seconds(float seconds);
    // Active or not; a fault if there is none.
    static Object& named(std::string_view name);

    int expected_faults = 0;

private:
    // The assets that `write_asset` adds, gone with the test.
    TempFolder folder_;
    int scenes_opened_ = 0;
    // The count runs for the whole process; a test answers only for its own.
    int faults_before_ = 0;
};

inline testing::AssertionResult is_near(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    if (distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "it is (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

}  // namespace holdover
