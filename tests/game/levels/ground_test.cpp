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

}  // namespace
}  // namespace holdover
