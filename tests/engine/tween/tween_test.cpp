/*
 * Checks tweens by running the engine for a set number of frames and comparing positions, scales
 * and colours with values worked out by hand. Most of it concerns what happens when one tween
 * takes over from another, and when tweens have to wait. The tests share an object A with a child
 * B, both with images, and a path on a raised object.
 */
#include "engine/tween/tween.h"

#include "engine/support/engine_test.h"
#include "engine/ui/widgets.h"

namespace holdover {
namespace {

class Tweens : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        open(R"(<object name="A"><Image/><object name="B"><Image/></object></object>
                <object name="Route" position="0 1 0"><Path name="Bend" points="0 0 0; 1 0 0; 9 0 2"/></object>)");
        a = named("A");
    }
    static float alpha(std::string_view name) { return named(name).get<Image>()->color.a; }
    ObjectRef a;
};

TEST_F(Tweens, EveryEaseRunsFromZeroToOneWithoutJumps) {
    // This relies on InOutElastic being the last ease; one added after it would go untested.
    for (int i = 0; i <= static_cast<int>(Ease::InOutElastic); ++i)
        for (int step = 0; step < 1000; ++step)
            ASSERT_NEAR(eased(Ease(i), step / 1000.0f), eased(Ease(i), (step + 1) / 1000.0f), 0.05f)
                << i << " " << step;
    // The default ease has covered 1 - 0.5^5 = 31/32 of the way at half time.
    EXPECT_NEAR(eased(tween::Axes{}.ease, 0.5f), 31.0f / 32, 1e-4f);
}

TEST_F(Tweens, ADelayedTweenStartsFromWhereItTakesOver) {
    bool first_completed = false;
    tween::move(a, {.x = 10, .time = 2, .ease = Ease::Linear, .on_complete = [&] { first_completed = true; }});
    tween::move(a, {.y = 4, .time = 1, .delay = 1, .ease = Ease::Linear});
    tween::scale(a, {.x = 3, .time = 2});
    run_seconds(3);
    // The first move gets one of its two seconds, so x stops at 5 when the delayed one takes over.
    // That also keeps it from completing. The scale is a separate matter and runs to its end.
    EXPECT_TRUE(is_near(a->position(), {5, 4, 0}));
    EXPECT_TRUE(is_near(a->local_scale(), {3, 1, 1}));
    EXPECT_FALSE(first_completed);
}

TEST_F(Tweens, ASnapLandsBeforeItIsTakenOverAndFromJumpsAtOnce) {
    tween::scale(a, {.x = 0, .time = 0.01f});
    tween::scale(a, {.x = 4, .time = 1, .ease = Ease::Linear});
    tween::move_from(a, {.y = 8, .time = 1, .delay = 1});
    EXPECT_EQ(a->position().y, 8);
    run_seconds(0.5f);
    // The snap is shorter than a frame, yet its 0 is where the next tween starts, so half time
    // gives 2. Starting from the original 1 would give 2.5.
    EXPECT_NEAR(a->local_scale().x, 2, 1e-3f);
    run_seconds(2);
    EXPECT_EQ(a->position().y, 0);
}

TEST_F(Tweens, TheyWaitWhileInactiveOrPausedUnlessOnRealTime) {
    tween::move(a, {.x = 1, .time = 0.5f});
    a->set_active(false);
    run_seconds(1);
    a->set_active(true);
    game_time::set_scale(0);
    tween::rotate_by(a, {.y = 450, .time = 0.5f, .real_time = true});
    run_seconds(1);
    EXPECT_EQ(a->position().x, 0);
    // 450 degrees is one full turn and 90 more.
    EXPECT_TRUE(is_near(a->euler(), {0, 90, 0}, 0.01f));
}

TEST_F(Tweens, ThoseThatWaitedForTheirObjectAreTakenOverByLaterOnes) {
    a->set_active(false);
    tween::scale(a, {.x = 0, .time = 0.01f});
    tween::move(a, {.x = 9, .time = 1});
    a->set_active(true);
    tween::scale(a, {.x = 4, .time = 1, .ease = Ease::Linear});
    tween::move(a, {.y = 4, .time = 1});
    run_seconds(0.5f);
    EXPECT_NEAR(a->local_scale().x, 2, 1e-3f);
    run_seconds(1);
    // The move to x = 9 was still waiting when the later one replaced it, so x never left 0.
    EXPECT_TRUE(is_near(a->position(), {0, 4, 0}));
}

TEST_F(Tweens, FadesReachChildrenUntilTheyGetTheirOwn) {
    tween::fade(a, {.a = 0, .time = 1, .ease = Ease::Linear});
    run_seconds(0.5f);
    EXPECT_NEAR(alpha("B"), 0.5f, 1e-3f);
    tween::fade(named("B"), {.a = 0.75f, .time = 0.1f});
    run_seconds(1);
    EXPECT_EQ(alpha("A"), 0);
    EXPECT_EQ(alpha("B"), 0.75f);
}

TEST_F(Tweens, RepeatedPunchesLeaveNoTrace) {
    // Each punch starts while the one before is still running. If it took the squeezed scale for
    // the resting one, the object would end up smaller than 1.
    for (int i = 0; i < 5; ++i) {
        tween::punch_scale(a, {.x = -0.25f, .time = 0.75f});
        run_frames(3);
        EXPECT_LT(a->local_scale().x, 0.95f);
    }
    run_seconds(1);
    EXPECT_TRUE(is_near(a->local_scale(), Vec3(1)));
}

TEST_F(Tweens, APathIsWalkedAtEvenSpeedAndPingPongComesBack) {
    tween::move_along(a, {.points = tween::path("Bend"), .ease = Ease::Linear, .loop = tween::Loop::PingPong});
    for (int i = 0; i < 60; ++i) {
        const Vec3 before = a->position();
        run_frames();
        // The legs are 1 and about 8.25 long, 9.25 together, so each of the 60 frames should cover
        // about 0.154 whichever leg it is on.
        EXPECT_NEAR(distance(before, a->position()), 9.25f / 60, 0.01f);
    }
    // The path's points are relative to Route, which stands at height 1.
    EXPECT_TRUE(is_near(a->position(), {9, 1, 2}));
    run_seconds(1);
    EXPECT_TRUE(is_near(a->position(), {0, 1, 0}));
}

}  // namespace
}  // namespace holdover
