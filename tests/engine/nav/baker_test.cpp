#include "engine/nav/baker.h"

#include <gtest/gtest.h>

namespace holdover::nav {
namespace {

using physics::Shape;

// A floor, and a floor with a crate on it: two sceneries of one tile that bake differently.
const std::vector<Shape> kFloor{{.centre = {16, -0.5f, 16}, .half = {20, 0.5f, 20}}};
const std::vector<Shape> kCrated{kFloor[0], {.centre = {10, 1, 10}, .half = {1.2f, 1, 1.2f}}};

std::vector<unsigned char> bytes_of(TileData data) {
    std::vector<unsigned char> bytes(data.bytes, data.bytes + data.size);
    discard(data);
    return bytes;
}

TEST(Baker, GivesWhatABakeOfTheTakenSceneryGivesHoweverTheTileWasOrdered) {
    const auto floor = bytes_of(bake_tile({}, kFloor)), crated = bytes_of(bake_tile({}, kCrated));
    ASSERT_FALSE(floor.empty());
    ASSERT_NE(floor, crated);

    struct Case {
        const char* what;
        const std::vector<Shape>* ordered;
        const std::vector<Shape>& taken;
        const std::vector<unsigned char>& expected;
    };
    const Case cases[] = {
        {"ordered alike", &kFloor, kFloor, floor},
        {"ordered with other scenery", &kFloor, kCrated, crated},
        {"not ordered", nullptr, kCrated, crated},
    };
    for (const Case& c : cases) {
        Baker baker;
        // Many orders ahead, so that some are taken before the thread starts them, some while it bakes them and some
        // after; and one dropped, whose tile is then baked here.
        for (int x = 0; x < 8; ++x) baker.order({x, 0}, kFloor);
        if (c.ordered) baker.order({0, 1}, *c.ordered);
        for (int x = 7; x >= 0; --x)
            EXPECT_EQ(bytes_of(baker.take({x, 0}, kFloor)), bytes_of(bake_tile({x, 0}, kFloor)));
        EXPECT_EQ(bytes_of(baker.take({0, 1}, c.taken)), bytes_of(bake_tile({0, 1}, c.taken))) << c.what;
        EXPECT_FALSE(baker.has_ordered({0, 1})) << c.what;
    }
    Baker baker;
    baker.order({0, 0}, kCrated);
    baker.cancel_if([](TileKey, const std::vector<Shape>& scenery) { return scenery == kCrated; });
    EXPECT_FALSE(baker.has_ordered({0, 0}));
    EXPECT_EQ(bytes_of(baker.take({0, 0}, kFloor)), floor);
}

}  // namespace
}  // namespace holdover::nav
