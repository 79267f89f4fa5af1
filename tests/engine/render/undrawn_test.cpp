// What the renderer does without a GL context.

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/support/engine_test.h"

namespace holdover {
namespace {

using UndrawnTest = EngineTest;

TEST_F(UndrawnTest, ScreenPointsAndRaysAgree) {
    open(
        R"(<object name="Eye" position="1 2 3" rotation="0 90 0" scale="3"><Camera field_of_view="90" size="4"/></object>)");
    Camera& camera = *named("Eye").get<Camera>();
    // Five ahead, two to the right and one up.
    const Vec3 point{6, 3, 1};

    for (const auto& [orthographic, expected] : {std::pair{false, Vec3(784, 432, 5)}, {true, Vec3(820, 450, 5)}}) {
        camera.orthographic = orthographic;
        EXPECT_TRUE(is_near(camera.world_to_screen(point), expected));
        EXPECT_TRUE(is_near(camera.screen_to_world(expected), point));
        const Ray ray = camera.screen_ray(Vec2(expected));
        EXPECT_TRUE(is_near(ray.at(distance(ray.origin, point)), point));
    }
}

TEST_F(UndrawnTest, ParticlesOutliveTheirEmitterAndLeaveTheGamesNumbersAlone) {
    random::seed(5);
    const float undisturbed = random::real(0, 1);
    random::seed(5);
    open(R"(<object name="Puff"><ParticleSystem burst="5" duration="0.1" life="1"/></object>
            <object name="Smoke"><ParticleSystem rate="20" loop="true" duration="0.5" life="1"/></object>)");
    ParticleSystem& puff = *named("Puff").get<ParticleSystem>();
    ParticleSystem& smoke = *named("Smoke").get<ParticleSystem>();

    run_seconds(0.9f);
    EXPECT_TRUE(puff.is_playing());
    run_seconds(2);
    EXPECT_FALSE(puff.is_playing());
    smoke.stop();
    run_seconds(0.8f);
    EXPECT_TRUE(smoke.is_playing());
    run_seconds(0.3f);
    EXPECT_FALSE(smoke.is_playing());
    EXPECT_EQ(random::real(0, 1), undisturbed);
}

// Particles of uneven lives die out of order; the living count against the most there may be, and none is lost.
// Those that die in a frame make room only in the next, as they are still in the air when the stream flows.
TEST_F(UndrawnTest, ParticlesThatDieOutOfOrderMakeRoomForNewOnes) {
    open(R"(<object name="Spray"><ParticleSystem rate="2000" loop="true" life="0.05 1" max_particles="40"/></object>)");
    ParticleSystem& spray = *named("Spray").get<ParticleSystem>();
    int least = 40;
    for (int frame = 0; frame < 120; ++frame) {
        run_frames();
        ASSERT_LE(spray.particle_count(), 40);
        if (frame > 0) least = std::min(least, spray.particle_count());
    }
    EXPECT_GE(least, 30);

    spray.stop();
    int last = spray.particle_count(), frames = 0;
    for (; spray.particle_count() > 0; ++frames) {
        run_frames();
        ASSERT_LE(spray.particle_count(), last);
        last = spray.particle_count();
    }
    EXPECT_GT(frames, 30);
    EXPECT_LE(frames, 61);
    EXPECT_FALSE(spray.is_playing());
}

// Only the systems at work are moved each frame; one that went quiet must still wake for its next round.
TEST_F(UndrawnTest, AQuietSystemWakesForItsNextRoundAndGoesWithItsObject) {
    open(R"(<object name="Puff"><ParticleSystem burst="5" duration="0.1" life="0.5"/></object>
            <object name="Later" active="false"><ParticleSystem burst="3" life="0.5"/></object>
            <object name="Gone"><ParticleSystem rate="50" loop="true" life="1"/></object>)");
    ParticleSystem& puff = *named("Puff").get<ParticleSystem>();
    run_seconds(1);
    ASSERT_FALSE(puff.is_playing());

    puff.emit(2);
    EXPECT_TRUE(puff.is_playing());
    run_seconds(0.6f);
    EXPECT_FALSE(puff.is_playing());
    puff.play();
    run_seconds(0.3f);
    EXPECT_TRUE(puff.is_playing());
    run_seconds(0.3f);
    EXPECT_FALSE(puff.is_playing());

    // Played while its object sleeps, it waits for the object rather than running down out of sight.
    ParticleSystem& later = *named("Later").get<ParticleSystem>();
    later.play();
    run_seconds(1);
    EXPECT_TRUE(later.is_playing());
    named("Later").set_active(true);
    run_seconds(1.5f);
    EXPECT_FALSE(later.is_playing());

    named("Gone").destroy();
    run_seconds(0.5f);
}

}  // namespace
}  // namespace holdover
