/*
 * Drives the cover shooter's prototype scene through its on-screen controls and checks where the
 * player, the camera and the guns end up. Each test of the first fixture starts in the freshly
 * opened scene, presses controls by name and then reads the scene's objects or the scripts'
 * class-wide pointers and flags. Waiting is part of each check: a full second lets a move finish,
 * a fraction of one catches it half done. The parameterised suite builds a small scene of its own
 * instead, to vary the list of waves.
 */
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/prototype/camera_rig.h"
#include "game/prototype/cover_runner.h"
#include "game/prototype/shooting.h"
#include "game/support/game_test.h"

namespace holdover {
namespace {

class Prototype : public GameTest {
protected:
    void SetUp() override { open("Prototype").wait(0.1f); }

    // The default second is long enough for a run or a change of pose to end; pass a shorter wait
    // to act while one is still under way.
    void press(std::string_view control, float then_wait = 1) {
        game().tap(control);
        game().wait(then_wait);
    }
    // Compares the positions exactly, so a run has to end on the location itself and not merely
    // near it.
    bool is_at(int location) {
        return object("player").position() == object("Location" + std::to_string(location)).position();
    }
    std::size_t impacts() { return game().find("BulletGroundHit(Clone)").size(); }
};

TEST_F(Prototype, RunsFromCoverToCoverAndStopsAtTheEnds) {
    press("startRunleft");
    EXPECT_TRUE(is_at(0));

    press("StandAndAim");
    // After 0.2 s the run is still going on, so the hero no longer stands and the camera's limits
    // are lifted until he arrives.
    press("startRunright", 0.2f);
    EXPECT_FALSE(AnimControlScript::obj->isStand());
    EXPECT_FALSE(ControllerScript::is_Cam_Restricted);
    press("startRunright", 2);
    EXPECT_TRUE(is_at(1)) << "a request during a run is dropped";
    EXPECT_EQ(ControllerScript::obj->cam_restrict_vals, object("View1").get<CamRestrictions>());
    EXPECT_TRUE(ControllerScript::is_Cam_Restricted);

    // From location 1 the first two runs reach 2 and 3, and the third has nowhere to go, which
    // shows that 3 is the last.
    for (int i = 0; i < 3; ++i) press("startRunright");
    EXPECT_TRUE(is_at(3));
    press("startRunleft");
    EXPECT_TRUE(is_at(2));
}

TEST_F(Prototype, DragsStayWithinTheLimits) {
    const CamRestrictions& limits = *object("View0").get<CamRestrictions>();
    game().drag({200, 250}, {1000, 600});
    game().wait(2);
    EXPECT_NEAR(object("CamController").euler().y, limits.rightlimit, 0.5f);
    EXPECT_NEAR(object("targetPoint").position().y, limits.toplimit, 0.02f);

    game().drag({1000, 600}, {100, 200});
    game().wait(2);
    EXPECT_NEAR(object("CamController").euler().y, limits.leftlimit, 0.5f);
    EXPECT_NEAR(object("targetPoint").position().y, limits.bottomlimit, 0.02f);
}

TEST_F(Prototype, FiresOnlyFromTheAimingPose) {
    // The first shot is tried before standing up and the second only 0.1 s into the rise, so
    // neither may leave a hit.
    press("FireOnce");
    press("StandAndAim", 0.1f);
    press("FireOnce");
    EXPECT_EQ(impacts(), 0u);
    EXPECT_FLOAT_EQ(AnimControlScript::obj->StandCount(), 1);
    EXPECT_LT(distance(object("Main Camera").position(), object("finalcampoint").position()), 0.01f);

    for (std::size_t shots = 1; shots <= 3; ++shots) {
        game().tap("FireOnce");
        EXPECT_TRUE(game().until([&] { return object("MuzzleFlash").is_active(); }, 0.1f));
        game().wait(0.4f);
        EXPECT_EQ(impacts(), shots);
    }

    // Puts the gun 4 units along the camera's own z axis. Neither the shot fired with it there nor
    // the one after hiding adds a ground hit, so the count stays at 3.
    object("EnemyGun(Clone)").set_position(object("Main Camera").point_to_world({0, 0, 4}));
    press("FireOnce");
    press("HideDown");
    press("FireOnce");
    EXPECT_EQ(impacts(), 3u);
    EXPECT_LT(distance(object("Main Camera").position(), object("initcampoint").position()), 0.01f);
}

TEST_F(Prototype, ZoomHidesTheHeroWithWhicheverGunHeHolds) {
    press("UpgradeTo2");
    // Gun 2 stays in hand after this call, so the zoom checks below look at the renderer of Gun2.
    GunSwitchScript::obj->UpgradeTo(3);
    EXPECT_EQ(GunSwitchScript::obj->getCurrentGun(), 2);
    EXPECT_FALSE(object("Gun1").is_active());
    const Ref<MeshRenderer> gun = object("Gun2").get<MeshRenderer>();

    press("DisplayZoomView");
    EXPECT_EQ(Camera::main()->field_of_view, 40);
    EXPECT_FALSE(gun->is_running());
    press("DisplayNormView");
    EXPECT_EQ(Camera::main()->field_of_view, 60);
    EXPECT_TRUE(gun->is_running());

    // A degree a frame; the wide view does not stop a zoom under way, which goes on down to 40.
    Camera& camera = *Camera::main();
    ShootControls::obj->DisplayZoomView();
    // From 60 the loop checks five frames, 59 down to 55, and leaves the zoom unfinished for the
    // call that follows.
    for (float before = camera.field_of_view; before > 55; before -= 1) {
        game().step();
        ASSERT_EQ(camera.field_of_view, before - 1);
    }
    ShootControls::obj->DisplayNormView();
    EXPECT_EQ(camera.field_of_view, 60);
    game().step();
    EXPECT_EQ(camera.field_of_view, 59);
    game().wait(1);
    EXPECT_EQ(camera.field_of_view, 40);
    EXPECT_TRUE(gun->is_running());
}

// One case: the wave list as it is written in the scene, and the x at which the player must have
// stopped.
struct Waves {
    const char* sizes;
    float last_x;

    friend void PrintTo(const Waves& waves, std::ostream* out) { *out << "EndsAt" << waves.last_x; }
};
class PrototypeWaves : public GameTest, public testing::WithParamInterface<Waves> {};

TEST_P(PrototypeWaves, ARunKeepsToItsWaveAndToTheLocationsThatExist) {
    open_xml(R"(<object name="CamController"/>
        <object name="Spots"><repeat count="3"><object name="Spot{i}" position="{i} 0 0"/></repeat></object>
        <object name="player"><use template="characters/player" clips="prototype/hero">
          <AnimControlScript CharLocs="Spots/*" CamLocs="Spots/*" waves=")" +
             std::string(GetParam().sizes) + R"("/></use></object>)")
        .step();
    // Five runs are more than three spots allow, so the player ends against a limit and not just
    // where the runs gave out.
    for (int i = 0; i < 5; ++i) {
        AnimControlScript::obj->startRun("right");
        game().wait(0.5f);
    }
    EXPECT_EQ(object("player").position().x, GetParam().last_x);
}

// In "2; 1" the first wave covers the spots at x 0 and 1, so the runs end at 1; a wave of 9 is cut
// short by the last spot, at x 2.
INSTANTIATE_TEST_SUITE_P(Lists, PrototypeWaves, testing::Values(Waves{"2; 1", 1}, Waves{"9", 2}, Waves{"", 0}));

}  // namespace
}  // namespace holdover
