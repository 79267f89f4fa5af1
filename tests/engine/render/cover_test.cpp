#include "engine/render/gpu/cover.h"

#include <glm/matrix.hpp>

#include <array>
#include <optional>

#include "engine/render/camera.h"
#include "engine/render/gpu/lighting.h"
#include "engine/render/screen.h"
#include "engine/support/engine_test.h"

namespace holdover {
namespace {

using render::Bounds;
using render::Cover;

constexpr int kSide = 200;
constexpr int kCell = 8;
// What the cover holds of a cell: its four corners lie this far inside every edge.
constexpr float kMargin = 1;

// An eye ten units in front of the plane z = 0, looking at it.
class CoverTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        screen::set_size(kSide, kSide);
        open(R"(<object name="Eye" position="0 0 -10"><Camera field_of_view="60"/></object>)");
        view.emplace(*named("Eye").get<Camera>(), lighting);
        cover.begin(*view);
    }

    Vec2 on_screen(Vec3 point) const {
        const Vec4 clip = view->to_clip * Vec4(point, 1);
        return (Vec2(clip) / clip.w + 1.0f) / 2.0f * side;
    }
    // The point at depth `depth` from the eye that shows at `pixel`.
    Vec3 at_pixel(Vec2 pixel, float depth) const {
        const Vec2 ndc = pixel / side * 2.0f - 1.0f;
        const Mat4 back = glm::inverse(view->to_clip);
        const Vec4 near = back * Vec4(ndc, -1, 1), far = back * Vec4(ndc, 1, 1);
        const Vec3 from = Vec3(near) / near.w, to = Vec3(far) / far.w;
        return from + (to - from) * ((depth - 10 - from.z) / (to.z - from.z));
    }

    // Of the picture, in pixels.
    Vec2 side{kSide};
    render::Lighting lighting;
    std::optional<render::View> view;
    Cover cover;
};

// Every cell of the picture is asked about, behind a triangle of each kind: whole, cut by the picture's edge, a sliver,
// and with edges along the cells' own lines, in both windings.
TEST_F(CoverTest, ATriangleCoversJustTheCellsThatLieWhollyInsideIt) {
    const std::array<Vec2, 3> triangles[] = {
        {Vec2(20, 30), Vec2(170, 60), Vec2(90, 185)},   {Vec2(-60, 40), Vec2(150, -30), Vec2(120, 240)},
        {Vec2(10, 100), Vec2(190, 130), Vec2(14, 120)}, {Vec2(15, 15), Vec2(15, 177), Vec2(161, 15)},
        {Vec2(16, 16), Vec2(176, 16), Vec2(16, 176)},   {Vec2(100, 3), Vec2(197, 90), Vec2(33, 160)},
    };
    for (const auto& corners : triangles) {
        cover.begin(*view);
        std::array<Vec3, 3> world;
        for (int i = 0; i < 3; ++i) world[i] = at_pixel(corners[i], 10);
        const float turn = (corners[1] - corners[0]).x * (corners[2] - corners[0]).y -
                           (corners[1] - corners[0]).y * (corners[2] - corners[0]).x;
        cover.add(world[0], world[1], world[2], turn < 0);

        int covered = 0;
        for (int row = 0; row < kSide / kCell; ++row)
            for (int column = 0; column < kSide / kCell; ++column) {
                bool inside = true;
                for (const Vec2& offset : {Vec2(0, 0), Vec2(kCell, 0), Vec2(0, kCell), Vec2(kCell, kCell)}) {
                    const Vec2 point = Vec2(column * kCell, row * kCell) + offset;
                    for (int i = 0; i < 3; ++i) {
                        const Vec2 from = on_screen(world[i]), along = on_screen(world[(i + 1) % 3]) - from;
                        const float side = (along.x * (point - from).y - along.y * (point - from).x) / length(along);
                        inside = inside && (turn < 0 ? -side : side) >= kMargin;
                    }
                }
                const Vec3 behind = at_pixel(Vec2(column + 0.5f, row + 0.5f) * float(kCell), 20);
                EXPECT_EQ(cover.hides(behind, 0.001f), inside)
                    << "cell " << column << " " << row << " behind " << corners[0].x << " " << corners[0].y;
                covered += inside;
            }
        EXPECT_GT(covered, 0);
    }
}

TEST_F(CoverTest, WhatLiesWhollyBesideOrInFrontOfTheCoverCannotBeHidden) {
    const auto box = [&](Vec2 pixel, float depth, float reach = 0.2f) {
        const Vec3 centre = at_pixel(pixel, depth);
        return Bounds{centre - Vec3(reach), centre + Vec3(reach)};
    };
    EXPECT_FALSE(cover.may_hide_within(box({40, 100}, 20))) << "nothing is covered yet";

    // The left third of the picture.
    const Vec3 a = at_pixel({-10, -10}, 10), b = at_pixel({-10, 210}, 10), c = at_pixel({60, 210}, 10),
               d = at_pixel({60, -10}, 10);
    cover.add(a, b, c);
    cover.add(a, c, d);
    ASSERT_TRUE(cover.hides(at_pixel({30, 40}, 20), 0.1f));

    EXPECT_TRUE(cover.may_hide_within(box({30, 40}, 20))) << "behind";
    EXPECT_TRUE(cover.may_hide_within(box({80, 100}, 20, 3))) << "behind in part";
    EXPECT_FALSE(cover.may_hide_within(box({170, 100}, 20))) << "beside";
    EXPECT_FALSE(cover.may_hide_within(box({-8, 40}, 20))) << "out of the picture, beside the cover";
    EXPECT_FALSE(cover.may_hide_within(box({30, 40}, 5))) << "in front";
    EXPECT_TRUE(cover.may_hide_within(Bounds{Vec3(-1, -1, -11), Vec3(1, 1, -9)})) << "around the eye";
}

// A picture whose sides are not whole cells has a strip at its right and top that no whole cell holds. A cover that
// reaches into the strip but not across it hides nothing that shows there.
TEST_F(CoverTest, WhatShowsInTheStripBeyondTheLastWholeCellIsNotHidden) {
    constexpr int kOdd = kSide + kCell / 2;
    struct Case {
        const char* edge;
        // The far corner of a cover from beyond the picture's lower left, short of its far edge on one axis; a point
        // behind it in the last whole cell, and one by that edge.
        Vec2 far_corner, inside, by_the_edge;
    };
    const Case cases[] = {
        {"right", {kOdd - 2, kOdd + 10}, {kOdd - 12, kOdd / 2 + 20}, {kOdd - 3, kOdd / 2 + 20}},
        {"top", {kOdd + 10, kOdd - 2}, {kOdd / 2 - 20, kOdd - 12}, {kOdd / 2 - 20, kOdd - 3}},
    };
    screen::set_size(kOdd, kOdd);
    side = Vec2(kOdd);
    view.emplace(*named("Eye").get<Camera>(), lighting);
    for (const Case& the : cases) {
        cover.begin(*view);
        const Vec2 low(-10);
        const Vec3 a = at_pixel(low, 10), b = at_pixel({low.x, the.far_corner.y}, 10), c = at_pixel(the.far_corner, 10),
                   d = at_pixel({the.far_corner.x, low.y}, 10);
        cover.add(a, b, c);
        cover.add(a, c, d);
        ASSERT_TRUE(cover.hides(at_pixel(the.inside, 20), 0.1f)) << the.edge;
        // Some two pixels across at that depth, so that it reaches past the cover into the strip.
        EXPECT_FALSE(cover.hides(at_pixel(the.by_the_edge, 20), 0.2f)) << the.edge;
    }
}

}  // namespace
}  // namespace holdover
