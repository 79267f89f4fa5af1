#include "game/combat/cameras.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "game/combat/range_test.h"
#include "game/missions/cover_movement.h"
#include "game/missions/finishinganim.h"
#include "playtest/bot.h"

namespace holdover {
namespace {

using Cameras = RangeTest;

// The shape of the test screen, 1280 by 720, kept as 1.778.
constexpr float kScreenShape = 1.778f;

// One frame's movement of one finger.
void flick(Driver& game, Vec2 travel) {
    const Vec2 centre = screen::size() / 2.0f;
    game.down(0, centre);
    game.move(0, centre + travel);
    game.up(0);
}

// Of the markers over open move points that lie in the main camera's picture, how many it draws.
struct MarkersInView {
    int shown = 0;
    int drawn = 0;
};

MarkersInView markers_in_view(Driver& game) {
    const Camera& camera = *Camera::main();
    MarkersInView seen;
    for (const ObjectRef& marker : game.find("Arrow")) {
        const auto renderer = marker->get<Renderer>();
        if (!marker->is_active() || !renderer->enabled() || renderer->tint().a <= 0) continue;
        const Vec3 at = camera.world_to_viewport(marker->position());
        if (at.z <= camera.near_plane || !Rect(0, 0, 1, 1).contains(Vec2(at))) continue;
        ++seen.shown;
        seen.drawn += camera.culling.has(marker->layer);
    }
    return seen;
}

// The two ways a level can advance, and where the intro leaves the cover camera: it faces the start's angles at once,
// and glides for a second toward a spot 3.4 units behind the player along the advance and 0.65 above him. His cover is
// on the left, which puts the spot 0.75 toward -x whichever way he faces.
struct HandOver {
    const char* level;
    Vec3 angles;
    Vec3 goal;
};

class IntroHandOver : public RangeTest, public testing::WithParamInterface<HandOver> {};

TEST_P(IntroHandOver, FacesTheCoverCamerasAnglesAtOnceAndGlidesBehindThePlayer) {
    open_xml(GetParam().level);
    Object& camera = *player().Maincam;
    ASSERT_TRUE(game().until([&] { return camera.get<Movetothis>()->enabled(); }, 8));
    game().step();
    const Quat facing = from_euler(GetParam().angles);
    EXPECT_LT(rotation_gap(camera.rotation(), facing), 1e-4f);
    const Vec3 goal = player().object().position() + GetParam().goal;
    const float away = distance(camera.position(), goal);
    EXPECT_GT(away, 0.3f);
    // The briefing pauses the glide, which covers 92% of the way in its second.
    play_intro();
    EXPECT_LT(distance(camera.position(), goal), 0.1f * away);
    EXPECT_LT(rotation_gap(camera.rotation(), facing), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, IntroHandOver,
    testing::Values(HandOver{R"(<include file="levels/range"/>)", {4, 0, 0}, {-0.75f, 0.65f, -3.4f}},
                    HandOver{R"(<use template="level/hud"/><use template="level/mission" backwards="1"/>
                                                     <use template="level/start" rotation="0 180 0" pitch="-5"/>)",
                             {-5, 180, 0},
                             {-0.75f, 0.65f, 3.4f}}));

// The range's cover camera orbits 3.4 units out, and its reference shape is 10 wide to 1 high.
TEST_F(Cameras, ADragOrbitsTheCoverCameraByTheScreensShapeUpToItsLimits) {
    begin();
    const Camfollow& orbit = *Camfollow::Mee;
    const float x = orbit.x, y = orbit.y;
    const float gain = 0.3f * kScreenShape / 10;
    flick(game(), {100, 10});
    EXPECT_NEAR(orbit.x - x, gain * 3.4f * 100, 1e-4f);
    EXPECT_NEAR(orbit.y - y, -gain * 10, 1e-5f);

    flick(game(), {5000, -2000});
    EXPECT_EQ(orbit.x, 90);
    EXPECT_EQ(orbit.y, 45);
    flick(game(), {-10000, 4000});
    EXPECT_EQ(orbit.x, -90);
    EXPECT_EQ(orbit.y, -12);
}

// A finger dragged over the pause panel must not leave either view turned when play resumes.
TEST_F(Cameras, APausedGameTakesNoDragInEitherView) {
    begin();
    const Camfollow& orbit = *Camfollow::Mee;
    const Camrotate& look = *player().Fpssetup->get<Camrotate>();
    const auto paused_flick = [&] {
        game().tap("Pausebutton");
        ASSERT_EQ(game_time::scale(), 0);
        flick(game(), {200, 40});
        game().tap("Resume");
        game().wait(0.1f);
    };
    const float x = orbit.x, y = orbit.y;
    paused_flick();
    EXPECT_EQ(orbit.x, x);
    EXPECT_EQ(orbit.y, y);

    rise();
    const float yaw = look.rotationX, pitch = look.rotationY;
    paused_flick();
    EXPECT_EQ(look.rotationX, yaw);
    EXPECT_EQ(look.rotationY, pitch);
}

// The player faces +z on the range.
TEST_F(Cameras, TheAimLookStopsAHundredDegreesToEitherSideAndFiftyUpOrDown) {
    begin();
    rise();
    const Camrotate& look = *player().Fpssetup->get<Camrotate>();
    flick(game(), {20000, 20000});
    EXPECT_EQ(look.rotationX, 100);
    EXPECT_EQ(look.rotationY, 50);
    flick(game(), {-40000, -40000});
    EXPECT_EQ(look.rotationX, -100);
    EXPECT_EQ(look.rotationY, -50);
    game().wait(1.5f);
    EXPECT_NEAR(player().Fpssetup->euler().x, 50, 0.01f);
}

// The aim rig's reference shape is 4 wide to 1 high; the rifle's view is 40 degrees until it is scoped.
struct AimCase {
    float view;
    float per_pixel;
};

class AimLook : public RangeTest, public testing::WithParamInterface<AimCase> {};

TEST_P(AimLook, TurnsByTheFieldOfViewSaveInTwoBandsOfFixedRate) {
    SniperState::Scopevalue = GetParam().view;
    begin();
    if (GetParam().view == 40)
        rise();
    else
        game().tap("Zoom");
    game().wait(1.2f);
    ASSERT_EQ(player().Cameraweapon->get<Camera>()->field_of_view, GetParam().view);
    const Camrotate& look = *player().Fpssetup->get<Camrotate>();
    const float yaw = look.rotationX, pitch = look.rotationY;
    flick(game(), {10, -5});
    const float per_pixel = kScreenShape / 4 * GetParam().per_pixel;
    EXPECT_NEAR(look.rotationX - yaw, 10 * per_pixel, 1e-5f);
    EXPECT_NEAR(look.rotationY - pitch, -5 * per_pixel, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cameras, AimLook,
                         testing::Values(AimCase{40, 0.2f}, AimCase{35, 0.175f}, AimCase{25, 0.02f}, AimCase{20, 0.1f},
                                         AimCase{4, 0.02f}));

TEST_F(Cameras, AfterARunTheCoverCameraEasesBackForAFifthOfASecondAndThenHolds) {
    begin();
    game().tap("Ahead");
    ASSERT_TRUE(game().until([] { return player().Isrunning; }, 1));
    ASSERT_TRUE(game().until([] { return !player().Isrunning; }, 5));
    const Object& camera = *player().Maincam;
    const Vec3 arrived = camera.position();
    game().wait(0.25f);
    const Vec3 eased = camera.position();
    EXPECT_GT(distance(eased, arrived), 0.1f);
    game().wait(1);
    EXPECT_EQ(camera.position(), eased);
}

TEST_F(Cameras, ASpottedPlayerIsWatchedFromTheSpotAnchor) {
    begin();
    player().Playerspotted();
    game().wait(3);
    const Object& camera = *player().Maincam;
    EXPECT_GT(dot(camera.forward(), unit(player().object().position() - camera.position())), 0.99999f);
}

// Spotted, the camera jumps ahead and then glides round to face him; the jump is made behind a screen that is already
// dark, and which then clears, where a dip begun with it showed the jump and darkened the view after it.
TEST_F(Cameras, TheJumpOfTheCameraOfASpottedPlayerIsMadeInTheDark) {
    begin();
    player().Playerspotted();
    game().step();
    const Object& dimmer = *hud().Alphascreen;
    ASSERT_TRUE(dimmer.is_active());
    EXPECT_GT(dimmer.get<SpriteRenderer>()->color.a, 0.95f);
    const auto cleared = game().until([&] { return !dimmer.is_active(); }, 2);
    ASSERT_TRUE(cleared);
    EXPECT_NEAR(*cleared, 0.55f, 0.1f);
}

// The camera that watches a spotted player looks back the way he came, where the cover that he left has opened again.
TEST_F(Cameras, TheCloseUpOfASpottedPlayerLeavesOutTheMarkerOfTheCoverBehindHim) {
    begin(R"(<use template="level/move_point" position="0 0 -5"/>)");
    ASSERT_EQ(markers_in_view(game()).drawn, 1) << "the cover view shows the marker ahead";
    player().Playerspotted();
    game().wait(1.5f);
    const MarkersInView seen = markers_in_view(game());
    EXPECT_EQ(seen.shown, 1);
    EXPECT_EQ(seen.drawn, 0);
}

// At the shipyard the bomb goes beside a cover that the player runs through on his way there, and which opens again
// as he leaves it. The close-up of his escape looks back past him at the bomb, and at that cover's marker.
TEST_F(Cameras, ThePlantingAndTheEscapeFromTheBombAreFilmedWithoutTheMarkers) {
    setup.level = 16;
    ASSERT_TRUE(launch().until("LEVEL0", 30));
    Bot(game()).play(120, [] { return Player::Mee && Player::Mee->Isbombplanting; });
    ASSERT_TRUE(Player::Mee && player().Isbombplanting);
    int most_shown = 0;
    for (int frame = 0; frame < 30 * 60 && scene::name() == "LEVEL0"; ++frame) {
        game().step();
        if (scene::name() != "LEVEL0" || (!player().Isbombplanting && !player().Iscamclose)) continue;
        const MarkersInView seen = markers_in_view(game());
        most_shown = std::max(most_shown, seen.shown);
        ASSERT_EQ(seen.drawn, 0) << "at " << game_time::now();
    }
    EXPECT_EQ(scene::name(), "Levelcomplete");
    EXPECT_GT(most_shown, 0);
}

TEST_F(Cameras, TheKnifeCameraWatchesItsTargetAndEndsTheSlowMotionOnceItIsGone) {
    open_xml(R"(<object name="Knife Camera"><Knifecam Lookobj="Ahead"/></object>
                <object name="Ahead" position="3 0 3"/>)");
    game_time::set_scale(0.25f);
    game().step();
    EXPECT_GT(dot(object("Knife Camera").forward(), unit(Vec3{1, 0, 1})), 0.9999f);
    EXPECT_EQ(game_time::scale(), 0.25f);
    object("Ahead").destroy();
    game().step();
    game().step();
    EXPECT_EQ(game_time::scale(), 1);
}

// A cut-scene camera and the parts that its choreographies move, each part at rest at its origin.
std::string cut_scene(int set) {
    return R"(<object name="Show"><Finishinganim Settoshow=")" + std::to_string(set) + R"("/></object>
              <object name="Cam" active="false">
                <Finishcam Objecttolook="Focus" Camtoreach="Reach" Lapobj="Lid" Bar="Bar" Serverlap="Tray"
                           Serverlaptop="Top" speed="0.5"/>
              </object>
              <object name="Focus" position="0 0 -5"/><object name="Reach" position="0 0 10"/>
              <object name="Lid"/><object name="Tray"/><object name="Top"/><object name="Bar" scale="0.1 1 1"/>)";
}

// Each set has its moments: when the look-at and the goal come back, or when a part has finished moving.
struct Choreography {
    int set;
    float seconds;
    bool subjects_shown;
    float lid, tray, top, bar;
};

class CutSceneCamera : public GameTest, public testing::WithParamInterface<Choreography> {};

TEST_P(CutSceneCamera, MovesThePartsOfItsSetOnTime) {
    const Choreography& at = GetParam();
    open_xml(cut_scene(at.set));
    game().step();
    object("Cam").set_active(true);
    game().wait(at.seconds);
    EXPECT_EQ(object("Focus").active_self(), at.subjects_shown);
    EXPECT_EQ(object("Reach").active_self(), at.subjects_shown);
    EXPECT_NEAR(object("Lid").local_euler().x, at.lid, 0.01f);
    EXPECT_NEAR(object("Tray").local_position().z, at.tray, 1e-4f);
    EXPECT_NEAR(object("Top").local_euler().x, at.top, 0.01f);
    EXPECT_NEAR(object("Bar").local_scale().x, at.bar, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, CutSceneCamera,
    testing::Values(Choreography{1, 1.9f, false, 0, 0, 0, 0.1f}, Choreography{1, 2.1f, true, 0, 0, 0, 0.1f},
                    Choreography{2, 0.8f, true, 85, 0, 0, 0.1f}, Choreography{2, 2.9f, true, 85, 0, 0, 0.1f},
                    Choreography{2, 5.1f, true, 85, 0, 0, 1}, Choreography{3, 0.75f, true, 0, 0, 0, 0.1f},
                    Choreography{3, 1.2f, true, 0, 1.04f, 0, 0.1f}, Choreography{3, 1.8f, true, 0, 1.04f, 280, 0.1f},
                    Choreography{3, 3.9f, true, 0, 1.04f, 280, 0.1f}, Choreography{3, 6.1f, true, 0, 1.04f, 280, 1},
                    Choreography{0, 6.1f, true, 0, 0, 0, 0.1f}));

// The camera glides toward its goal while it looks at its subject; the first set holds it still for two seconds.
TEST_F(Cameras, TheCutSceneCameraGlidesWhileItsGoalIsShown) {
    open_xml(cut_scene(1));
    game().step();
    Object& camera = object("Cam");
    camera.set_active(true);
    game().wait(1.9f);
    EXPECT_EQ(camera.position(), Vec3{});
    game().wait(1);
    EXPECT_GT(camera.position().z, 1);
    EXPECT_GT(dot(camera.forward(), Vec3{0, 0, -1}), 0.9999f);
}

}  // namespace
}  // namespace holdover
