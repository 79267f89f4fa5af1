#include <algorithm>
#include <map>
#include <numeric>

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/support/game_test.h"

namespace holdover {
namespace {

using Ground = GameTest;

// A scatter stacks its drifts a little higher one by one, and the oasis lays 24 of them.
TEST_F(Ground, ARugLiesOverTheDriftsOfTheSand) {
    open_xml(R"(<use template="props/desert/scatter" drifts="30" stones="0" tufts="0"/>
                <use template="props/desert/rug"/>)");
    const float sand = scene::find("Scatter")->get<MeshRenderer>()->model->high.y;
    const float rug = scene::find("Rug")->get<MeshRenderer>()->model->low.y;
    EXPECT_LT(sand, rug);
}

// A piece of road that the blast lifts out comes down on its stone bed, not sunk into the ground to its markings.
TEST_F(Ground, TheBlastsRoadPiecesAreSolidToTheBottomOfTheirBed) {
    open_xml(R"(<use template="level/road_bomb"/>)");
    const std::vector<ObjectRef> pieces = game().find("Road");
    ASSERT_EQ(pieces.size(), 6u);
    for (const ObjectRef& piece : pieces) {
        const Model& drawn = *piece->get<MeshRenderer>()->model;
        const BoxCollider& solid = *piece->get<BoxCollider>();
        EXPECT_NEAR(solid.center().y - solid.size().y / 2, drawn.low.y, 0.01f);
        EXPECT_NEAR(solid.center().y + solid.size().y / 2, drawn.high.y, 0.01f);
    }
}

// Serpentine Road reads as one road over the pieces that the blast lifts out: their tops lie flush with its surface
// where they meet it, and its centre dashes keep one stride from one leg of the road to the other, with no longer gap
// at the charge.
TEST_F(Ground, SerpentineRoadRunsOnFlushAndInStrideOverTheCharge) {
    setup.level = 11;
    ASSERT_TRUE(launch().until("LEVEL5", 40));
    std::vector<float> road_tops, dashes;
    std::map<const Object*, float> piece_tops;
    for (const std::string_view name : {"Roadway", "Road"})
        for (const ObjectRef& road : game().find(name))
            for (const ModelVertex& corner : road->get<MeshRenderer>()->model->vertices) {
                const Vec3 at = road->point_to_world(corner.position);
                if (std::abs(at.x) > 13.4f || std::abs(at.z) > 3.6f) continue;
                if (corner.r < 120 && at.y > -0.1f) {
                    if (name == "Road") {
                        float& top = piece_tops.try_emplace(road.get(), at.y).first->second;
                        top = std::max(top, at.y);
                    } else {
                        road_tops.push_back(at.y);
                    }
                }
                if (corner.r > 200 && at.y > -0.05f && std::abs(at.z) < 0.15f) dashes.push_back(at.x);
            }
    // The road's surface ends at the pieces on either side; taken across its width, where it may lean a little.
    ASSERT_FALSE(road_tops.empty());
    const float road_top = std::accumulate(road_tops.begin(), road_tops.end(), 0.0f) / road_tops.size();
    ASSERT_EQ(piece_tops.size(), 6u);
    for (const auto& [piece, top] : piece_tops) EXPECT_NEAR(top, road_top, 0.002f);

    // A dash is 2 m long, and 2.5 m lie between two.
    std::ranges::sort(dashes);
    std::vector<float> centres;
    for (std::size_t first = 0, last = 0; first < dashes.size(); first = ++last) {
        while (last + 1 < dashes.size() && dashes[last + 1] - dashes[last] < 2.25f) ++last;
        centres.push_back((dashes[first] + dashes[last]) / 2);
    }
    ASSERT_EQ(centres.size(), 6u);
    for (std::size_t i = 1; i < centres.size(); ++i) EXPECT_NEAR(centres[i] - centres[i - 1], 4.5f, 0.1f) << centres[i];
}

}  // namespace
}  // namespace holdover
