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

}  // namespace
}  // namespace holdover
