#include "game/missions/cover_movement.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "game/combat/cameras.h"
#include "game/combat/range_test.h"
#include "game/missions/disableplayer_ai.h"
#include "game/missions/leveltarget.h"
#include "game/missions/move_ai.h"
#include "game/state/layers.h"
#include "game/support/world_buttons.h"

namespace holdover {
namespace {

class CoverMovementTest : public RangeTest {
protected:
    static std::string move_point(const std::string& name, const std::string& position, const std::string& extra = "") {
        return R"(<use template="level/move_point" name=")" + name + R"(" position=")" + position + "\" " + extra +
               "/>";
    }
    static bool is_open(std::string_view name) {
        const Object& point = *scene::find(name);
        return (point.tag == "CanmoveLeft" || point.tag == "CanmoveRight") && point.layer == Layer::Sensors &&
               point.child("Arrow")->active_self();
    }
    static bool is_parked(std::string_view name) {
        const Object& point = *scene::find(name);
        return point.tag == "Canmoveidle" && point.layer == Layer::Parked && !point.child("Arrow")->active_self();
    }
    static Vec3 marker_of(std::string_view name) { return scene::find(name)->position() + kUp * 1.9f; }
    // Taps where the point's marker would be, whether or not it shows, and waits out a run.
    void run_to(std::string_view name) {
        game().tap(Vec2(Camera::main()->world_to_screen(marker_of(name))));
        game().wait(4);
    }
    static float player_z() { return player().object().position().z; }
};

TEST_F(CoverMovementTest, APointIsOpenWithinThirtyMetresAndNotWhileStoodOnOrOnceItsVisitsAreSpent) {
    // From the start Far is 37 m away, and 29 m from Ahead.
    begin(move_point("Once", "-5 0 11", R"(visits="1")") + move_point("Far", "-5 0 37") +
          R"(<use template="level/move_point" name="Fixed" position="-6 0 37">
               <Disablecollider Ischecknotrequire="true"/>
             </use>)");
    EXPECT_TRUE(is_open("Once"));
    EXPECT_TRUE(is_parked("Far"));
    EXPECT_TRUE(is_open("Fixed")) << "a point that runs no range test keeps the state the scene gave it";

    run_to("Once");
    EXPECT_NEAR(player_z(), 10, 0.3f);
    EXPECT_TRUE(is_parked("Once"));

    run_to("Ahead");
    EXPECT_NEAR(player().object().position().x, 5, 0.3f);
    game().wait(2);
    EXPECT_TRUE(is_parked("Ahead")) << "the range test reopened the point the player stands on";
    EXPECT_TRUE(is_parked("Once")) << "its one visit is spent";
    EXPECT_TRUE(is_open("Far"));

    run_to("Once");
    EXPECT_NEAR(player().object().position().x, 5, 0.3f) << "a tap on a spent point moved the player";

    run_to("Far");
    EXPECT_NEAR(player_z(), 36, 0.3f);
    EXPECT_TRUE(is_open("Ahead")) << "leaving a point with visits left reopens it";
}

TEST_F(CoverMovementTest, AGuardStandingInAPointKeepsItClosedUntilHeFalls) {
    begin(move_point("Held", "-5 0 11") + guard("-5 0 11", 0));
    game().wait(1);
    int frames_open = 0;
    for (int frame = 0; frame < 60; ++frame) {
        game().step();
        frames_open += !is_parked("Held");
    }
    EXPECT_EQ(frames_open, 0) << "the range test flashed the marker of a held point";
    EXPECT_TRUE(scene::find("Held")->get<Disablecollider>()->Istriggering);
    run_to("Held");
    EXPECT_LT(player_z(), 1) << "the player ran into a point an enemy holds";

    send(scene::find_all<MoveAI>().at(0)->object().root(), msg::Checkhealth{1e6f});
    game().wait(1);
    EXPECT_TRUE(is_open("Held"));
    EXPECT_FALSE(scene::find("Held")->get<Disablecollider>()->Istriggering);
}

// The briefing holds the game while the camera is still gliding in behind the player, and the controls come back a
// moment after its OK. The markers show throughout; a tap on one is held back only while the briefing is up.
TEST_F(CoverMovementTest, AMarkerTakesATapAsSoonAsTheBriefingIsDismissed) {
    open_xml(R"(<include file="levels/range"/>)");
    ASSERT_TRUE(game().until([] { return game_time::scale() == 0; }, 7));
    const auto tap_marker = [this] { game().tap(Vec2(Camera::main()->world_to_screen(marker_of("Ahead")))); };
    tap_marker();
    EXPECT_FALSE(player().Isrunning) << "a tap on a marker ran while the briefing held the game";

    game().tap("Okbtn");
    tap_marker();
    ASSERT_FALSE(hud().controls_shown()) << "the controls were back before the tap, which is no longer the moment";
    EXPECT_TRUE(player().Isrunning) << "a tap on a marker the moment the briefing went did nothing";
    game().wait(4);
    EXPECT_NEAR(player_z(), 10, 0.3f);
}

// After each arrival the enemies may use only the cover points from 8 m ahead of the player up to the range, which is
// 5 m shorter for a point named "Nearpoint".
TEST_F(CoverMovementTest, EachArrivalKeepsOnlyTheCoverPointsAheadAndInRange) {
    struct Case {
        int backwards;
        const char* axis;
        bool sniper = false;
    };
    struct Point {
        const char* name;
        float ahead;
        bool active;
    };
    // The arrival comes within 1.25 m of the end of the run, so the margins are wider than that.
    const Point points[] = {{"Close", 7, false},   {"Lead", 9.5f, true},     {"Behind", -10, false},
                            {"Beyond", 27, false}, {"Nearpoint", 22, false}, {"Wide", 22, true}};
    begin();
    Checkwaypoints& pass = *Checkwaypoints::Mee;
    pass.Rangetoactive = 25;
    std::vector<ObjectRef> placed;
    for (const Point& point : points) {
        placed.push_back(scene::create(point.name));
        placed.back()->set_parent(pass.object());
    }
    const auto place_around = [&](Vec3 from, Vec3 advance) {
        for (std::size_t i = 0; i < placed.size(); ++i) {
            placed[i]->set_position(from + advance * points[i].ahead);
            placed[i]->set_active(!points[i].active);
        }
    };

    // Laid out around where the run to Ahead ends, a metre short of the point.
    place_around({5, 0, 10}, kForward);
    game().tap("Ahead");
    ASSERT_TRUE(game().until([] { return !player().Isrunning && !hud().Iscontrol; }, 5));
    ASSERT_NEAR(player_z(), 10, 1);
    for (std::size_t i = 0; i < placed.size(); ++i)
        EXPECT_EQ(placed[i]->active_self(), points[i].active) << "toward +z: " << points[i].name;

    // The same along the other directions; an axis other than z or x, or a sniper mission, leaves them as they were.
    for (const Case& c : {Case{1, "z"}, Case{0, "x"}, Case{1, "x"}, Case{0, "y"}, Case{0, "z", true}}) {
        pass.Playercount = c.backwards;
        pass.Positionvalue = c.axis;
        Leveltarget::Mee->Issnipermode = c.sniper;
        const Vec3 advance = (std::string_view(c.axis) == "x" ? kRight : kForward) * (c.backwards ? -1.0f : 1.0f);
        place_around(player().object().position(), advance);
        pass.Checkwaypointsfunc();
        const bool changes = std::string_view(c.axis) != "y" && !c.sniper;
        for (std::size_t i = 0; i < placed.size(); ++i)
            EXPECT_EQ(placed[i]->active_self(), changes == points[i].active)
                << c.axis << (c.backwards ? " backwards" : "") << (c.sniper ? " sniper" : "") << ": " << points[i].name;
    }
}

// A mission's badge that a plate at the top of the screen would hide, as the clock's did on the run up to the bomb's
// place, brings its marker down with it until it is clear, and a tap on the marker still runs to the point; one that
// nothing covers hangs where it always did. The point stands in the air where the view puts its badge behind the
// middle of that plate, or with none, in the open sky below the clock. The orders' panel counts as a plate while it
// shows, as on the ice depot, where the orders to tap the green marker hid half of its badge; the point stands there
// where the badge is behind the panel's foot. The pause button, which stands among the top plates, hides it as they
// do, and the badge is whole within the screen's top and sides: at 4:3 on the run camera's turn toward the bomb's
// place, it lay under the button and ran off the screen's side. The point stands there where its badge is behind the
// button, or across the screen's side in a view that looks down.
class MissionBadge : public CoverMovementTest, public testing::WithParamInterface<std::tuple<int, const char*>> {};

TEST_P(MissionBadge, KeepsOffThePlatesWithItsMarkerWhereATapStillRunsToThePoint) {
    const auto [width, plate] = GetParam();
    setup.settings.width = width;
    setup.settings.height = 720;
    begin(R"(<use template="level/parts/objective" name="Goal" position="0 0 20"/>)");
    Object& point = object("Goal");
    const Object& marker = *point.child("Arrowsetup")->child("Arrow");
    const Object& badge = *marker.child("Badge");
    // Where it started, in the middle of the view, nothing covers it.
    const Vec3 hung = badge.local_position();
    const Camera& eye = *Camera::main();
    const Camera& overlay = *hud().Cam;
    std::vector<const Object*> plates;
    for (const char* name : {"Vitals", "Clock", "Kills", "Ammunition"}) plates.push_back(&object(name));
    const std::string_view against = plate ? plate : "";
    const bool orders = against == "Orders";
    const SphereCollider& pause = *object("Pausebutton").get<SphereCollider>();
    Vec3 seen_at = object("Clock").position() - kUp * 2.0f;
    if (against == "Side") {
        // Looking down, the badge leans out toward the side further than the marker below it.
        Camfollow& look = *Camera::main()->object().get<Camfollow>();
        look.face(look.x, 30);
        game().step();
        seen_at = overlay.object().position() + Vec3(overlay.size * overlay.aspect() - 0.2f, 2.5f, 0);
    } else if (plate && !orders) {
        seen_at = object(plate).position();
    }
    const Object& panel = *hud().Initialtext->child("Panel");
    if (orders) {
        plates.push_back(&panel);
        seen_at = panel.position() - kUp * (panel.get<SpriteRenderer>()->size.y * panel.world_scale().y / 2 - 0.15f);
    }
    const Ray sight = eye.screen_ray(Vec2(overlay.world_to_screen(seen_at)));
    point.set_position(point.position() + sight.at(16) - marker.point_to_world(hung));
    game().wait(0.2f);
    ASSERT_TRUE(marker.is_active());
    // The orders come once the point is in place, as they do in play.
    if (orders) {
        Leveltarget::Mee->Leveltext2 = "Tap the marker and run to it.";
        Leveltarget::Mee->Showleveltext(2, 0);
        game().wait(1.6f);
        ASSERT_TRUE(panel.is_active());
    }

    const auto on_hud = [&](Vec3 place) { return holdover::on_hud(eye, overlay, place); };
    const float size = badge.get<SpriteRenderer>()->size.y * badge.world_scale().y;
    const SpriteRenderer& arrow = *marker.get<SpriteRenderer>();
    // Through one whole bob, which it makes in full.
    float lowest = 1e9f, highest = -1e9f, low_bob = 1e9f, high_bob = -1e9f;
    for (int frame = 0; frame < 72; ++frame) {
        game().step();
        const Vec2 middle = on_hud(badge.position());
        lowest = std::min(lowest, middle.y);
        highest = std::max(highest, middle.y);
        low_bob = std::min(low_bob, on_hud(marker.position()).y);
        high_bob = std::max(high_bob, on_hud(marker.position()).y);
        const float half = on_hud(badge.position() + eye.object().up() * (size / 2)).y - middle.y;
        for (const Object* over : plates) {
            const Vec2 reach =
                over->get<SpriteRenderer>()->size * glm::abs(Vec2(over->world_scale())) / 2.0f + Vec2(half);
            const Vec2 off = glm::abs(middle - Vec2(over->position()));
            ASSERT_TRUE(off.x >= reach.x - 0.01f || off.y >= reach.y - 0.01f) << "on the " << over->name << " plate";
        }
        ASSERT_GE(distance(middle, Vec2(pause.world_center())),
                  pause.radius() * std::abs(pause.object().world_scale().x) + half - 0.01f)
            << "under the pause button";
        const Vec2 room = Vec2(overlay.size * overlay.aspect(), overlay.size) - Vec2(half - 0.01f);
        ASSERT_LE(std::abs(middle.x - overlay.object().position().x), room.x) << "cut by the screen's side";
        ASSERT_LE(middle.y - overlay.object().position().y, room.y) << "cut by the screen's top";
        if (!plate) {
            ASSERT_EQ(arrow.pivot, Vec2(0.5f));
            ASSERT_EQ(badge.local_position(), hung) << "the badge left its marker";
        }
    }

    EXPECT_GT(highest - lowest, 0.9f * (high_bob - low_bob)) << "it bobbed only in part";

    const Vec3 drawn = marker.position() + eye.object().up() * ((0.5f - arrow.pivot.y) * arrow.size.y) +
                       eye.object().right() * ((0.5f - arrow.pivot.x) * arrow.size.x);
    EXPECT_LT(distance(on_hud(marker.point_to_world(hung) - marker.position() + drawn), on_hud(badge.position())),
              0.01f)
        << "the badge did not come down with its marker";
    // A view that looks down so steeply sees the ground there, in front of the point, which takes the tap.
    if (against == "Side") return;
    game().tap(Vec2(eye.world_to_screen(drawn)));
    game().wait(0.5f);
    EXPECT_TRUE(player().Isrunning);
}

INSTANTIATE_TEST_SUITE_P(FromTabletToPhone, MissionBadge,
                         testing::Combine(testing::Values(960, 1600),
                                          testing::Values("Clock", "Kills", "Pausebutton", "Side", "Orders", nullptr)));

// A cover's marker that a plate at the top of the screen would hide, as the clock's hid one on a run along the oasis
// (level 69 at 16:9), comes down clear of it through its whole bob, and a tap on it still runs to its cover. The point
// stands in the air where the view puts its marker behind the middle of the plate.
class CoverMarkerUnderAPlate : public CoverMovementTest,
                               public testing::WithParamInterface<std::tuple<int, const char*>> {};

TEST_P(CoverMarkerUnderAPlate, ComesDownClearOfItWhereATapStillRunsToItsCover) {
    const auto [width, plate] = GetParam();
    setup.settings.width = width;
    setup.settings.height = 720;
    begin(move_point("High", "0 0 20"));
    Object& point = object("High");
    const Object& marker = *point.child("Arrow");
    const Camera& eye = *Camera::main();
    const Camera& overlay = *hud().Cam;
    const Ray sight = eye.screen_ray(Vec2(overlay.world_to_screen(object(plate).position())));
    point.set_position(point.position() + sight.at(16) - marker.position());
    game().wait(0.2f);
    ASSERT_TRUE(marker.is_active());

    const auto on_hud = [&](Vec3 place) { return holdover::on_hud(eye, overlay, place); };
    const SpriteRenderer& arrow = *marker.get<SpriteRenderer>();
    const auto drawn_at = [&] {
        return marker.position() + eye.object().up() * ((0.5f - arrow.pivot.y) * arrow.size.y) +
               eye.object().right() * ((0.5f - arrow.pivot.x) * arrow.size.x);
    };
    for (int frame = 0; frame < 72; ++frame) {
        game().step();
        const Vec2 middle = on_hud(drawn_at());
        const Vec2 half =
            on_hud(drawn_at() + eye.object().up() * (arrow.size.y / 2) + eye.object().right() * (arrow.size.x / 2)) -
            middle;
        for (const char* name : {"Vitals", "Clock", "Kills"}) {
            const Object& over = object(name);
            const Vec2 reach = over.get<SpriteRenderer>()->size * glm::abs(Vec2(over.world_scale())) / 2.0f + half;
            const Vec2 off = glm::abs(middle - Vec2(over.position()));
            ASSERT_TRUE(off.x >= reach.x - 0.01f || off.y >= reach.y - 0.01f) << "on the " << name << " plate";
        }
    }
    game().tap(Vec2(eye.world_to_screen(drawn_at())));
    game().wait(0.5f);
    EXPECT_TRUE(player().Isrunning);
}

INSTANTIATE_TEST_SUITE_P(FromTabletToPhone, CoverMarkerUnderAPlate,
                         testing::Combine(testing::Values(960, 1600), testing::Values("Clock", "Kills")));

// A man's health bar that the view puts over a cover's marker, as a boss's lay over the marker of the cover below him
// on the container terminal (level 100 at 16:9), fades to a trace while it lies there, so that the marker reads whole;
// it keeps its place over him, and is whole again once the marker has gone from under it. The point stands in the air
// where the view puts its marker on the bar.
class CoverMarkerUnderABar : public CoverMovementTest, public testing::WithParamInterface<int> {};

TEST_P(CoverMarkerUnderABar, ShowsThroughTheBarWhichKeepsItsPlace) {
    setup.settings.width = GetParam();
    setup.settings.height = 720;
    begin(move_point("Below", "0 0 20") + guard("-3 0 26"));
    Object& point = object("Below");
    const Object& marker = *point.child("Arrow");
    const Object& man = scene::find_all<MoveAI>().at(0)->object();
    const Object& bar = *man.get<DisableplayerAI>()->Healthbar;
    const Camera& eye = *Camera::main();
    const Camera& overlay = *hud().Cam;
    game().wait(1);
    const Ray sight = eye.screen_ray(Vec2(overlay.world_to_screen(bar.position())));
    point.set_position(point.position() + sight.at(16) - marker.position());
    game().wait(0.5f);
    ASSERT_TRUE(marker.is_active());

    const auto on_hud = [&](Vec3 place) { return holdover::on_hud(eye, overlay, place); };
    const SpriteRenderer& arrow = *marker.get<SpriteRenderer>();
    const SpriteRenderer& fill = *bar.get<SpriteRenderer>();
    const SpriteRenderer& frame = *bar.child("Frame")->get<SpriteRenderer>();
    const Vec2 frame_half = frame.size * glm::abs(Vec2(frame.object().world_scale())) / 2.0f;
    const Vec3 up = eye.object().up(), right = eye.object().right();
    int under = 0;
    for (int step = 0; step < 72; ++step) {
        game().step();
        ASSERT_LT(distance(Vec2(bar.position()), on_hud(man.position() + kUp * 1.5f)), 0.01f) << "the bar moved";
        const Vec3 drawn = marker.position() + up * ((0.5f - arrow.pivot.y) * arrow.size.y) +
                           right * ((0.5f - arrow.pivot.x) * arrow.size.x);
        const Vec2 centre = on_hud(drawn);
        const Vec2 half = on_hud(drawn + up * (arrow.size.y / 2) + right * (arrow.size.x / 2)) - centre;
        const Vec2 apart = glm::abs(centre - Vec2(bar.position())) - half - frame_half;
        if (apart.x >= 0 || apart.y >= 0) continue;
        ++under;
        ASSERT_LT(fill.tint().a, 0.35f) << "at frame " << step;
        ASSERT_LT(frame.tint().a, 0.35f * frame.color.a) << "at frame " << step;
    }
    ASSERT_GT(under, 36) << "the marker was not under the bar";

    point.set_position(point.position() + right * 40.0f);
    game().wait(0.5f);
    EXPECT_EQ(fill.tint().a, 1);
    EXPECT_EQ(frame.tint().a, frame.color.a);
}

INSTANTIATE_TEST_SUITE_P(FromTabletToPhone, CoverMarkerUnderABar, testing::Values(960, 1600));

// A cover's marker that stands just beyond a side of the screen is held whole inside it, as far across as a tap there
// still finds its cover's box, which seen slantwise at the side reaches further across than it does at the marker's
// own depth: one beside the Swap button was cut off there (level 100 at 16:9).
class CoverMarkerBeyondTheSide : public CoverMovementTest, public testing::WithParamInterface<int> {};

TEST_P(CoverMarkerBeyondTheSide, IsHeldWholeInsideItWhereATapStillRunsToItsCover) {
    setup.settings.width = GetParam();
    setup.settings.height = 720;
    begin(move_point("Aside", "0 0 20"));
    Object& point = object("Aside");
    const Object& marker = *point.child("Arrow");
    const Camera& eye = *Camera::main();
    const Vec3 right = eye.object().right(), up = eye.object().up();
    const SpriteRenderer& arrow = *marker.get<SpriteRenderer>();
    // Its middle half its width and more outside the right side, so that none of it would show.
    const Ray sight = eye.screen_ray(screen::size() * Vec2(1, 0.68f));
    point.set_position(point.position() + sight.at(16) + right * (arrow.size.x / 2 + 0.3f) - marker.position());
    game().wait(0.3f);
    ASSERT_TRUE(marker.is_active());

    const Vec3 drawn = marker.position() + up * ((0.5f - arrow.pivot.y) * arrow.size.y) +
                       right * ((0.5f - arrow.pivot.x) * arrow.size.x);
    const float left_side = eye.world_to_screen(drawn - right * (arrow.size.x / 2)).x;
    const float right_side = eye.world_to_screen(drawn + right * (arrow.size.x / 2)).x;
    EXPECT_GE(left_side, 0);
    EXPECT_LE(right_side, screen::size().x) << "cut by the side";
    game().tap(Vec2(eye.world_to_screen(drawn)));
    game().wait(0.5f);
    EXPECT_TRUE(player().Isrunning);
}

INSTANTIATE_TEST_SUITE_P(FromTabletToPhone, CoverMarkerBeyondTheSide, testing::Values(960, 1600));

// A mission's marker fades with its badge as the run comes up to its point, and has gone by the time the point closes
// at the player's entry, where the badge hung whole and large at the top of the screen until the moment it went (the
// bomb's place on Leviathan Slipway). From the cover it is tapped from, it shows whole.
TEST_F(CoverMovementTest, AMissionsMarkerFadesWithItsBadgeBeforeItsPointCloses) {
    begin(R"(<use template="level/parts/objective" name="Goal" position="-4 0 16"/>)");
    Object& marker = *object("Goal").child("Arrowsetup")->child("Arrow");
    const auto drawn = marker.get_all_below<SpriteRenderer>();
    ASSERT_EQ(drawn.size(), 3u) << "the marker, the badge's disc and its icon";
    const auto opacities = [&] {
        std::vector<float> seen;
        for (const Ref<SpriteRenderer>& sprite : drawn) seen.push_back(sprite->opacity);
        return seen;
    };
    game().step();
    EXPECT_EQ(opacities(), std::vector<float>(3, 1.0f)) << "seen from the cover, it was not whole";

    game().tap(Vec2(Camera::main()->world_to_screen(marker.position())));
    std::vector<float> last_shown;
    for (int frame = 0; frame < 240 && !player().Isrunning; ++frame) game().step();
    ASSERT_TRUE(player().Isrunning);
    while (player().Isrunning && marker.is_active()) {
        last_shown = opacities();
        game().step();
    }
    ASSERT_FALSE(marker.is_active()) << "the run ended before it entered the point";
    ASSERT_FALSE(last_shown.empty());
    for (const float opacity : last_shown) EXPECT_LT(opacity, 0.5f) << "it still showed strongly as its point closed";
    EXPECT_EQ(last_shown, std::vector<float>(3, last_shown[0])) << "the badge did not fade with its marker";
}

// A marker that fades as the camera comes up to it lets go, as it fades, of the place inside the screen's side where it
// is held: it leaves by the side while it still faintly shows, where it was held whole on the screen until it was gone,
// several times its size, over the player running by (Leviathan Slipway at 4:3). Here it fades as one beside a
// waiting player does, so that it is still showing as the run takes it off the screen.
TEST_F(CoverMovementTest, AMarkerThatARunPassesLeavesByTheSideAsItFades) {
    setup.settings.width = 960;
    setup.settings.height = 720;
    begin(move_point("Beside", "1 0 5"));
    const Object& marker = *scene::find("Beside")->child("Arrow");
    marker.get<MarkerFade>()->running_clear = 0;
    const SpriteRenderer& sprite = *marker.get<SpriteRenderer>();
    const Camera& eye = *Camera::main();
    game().tap("Ahead");
    // How strongly it still showed in the first frame in which no part of it lay on the screen.
    float on_leaving = 0;
    for (int frame = 0; frame < 180 && on_leaving == 0; ++frame) {
        game().step();
        const Vec3 right = eye.object().right();
        const Vec3 drawn = marker.position() + right * ((0.5f - sprite.pivot.x) * sprite.size.x);
        if (eye.world_to_viewport(drawn).z <= 0 || sprite.opacity <= 0) continue;
        if (eye.world_to_screen(drawn + right * (sprite.size.x / 2)).x < 0) on_leaving = sprite.opacity;
    }
    EXPECT_GT(on_leaving, 0.1f) << "it was held on the screen while it faded out";
}

// A marker that a run passes close by has gone before the camera comes within 4.5 m of it, where it still showed as a
// large faint chevron beside the running player (a third strong at 3.9 m, Leviathan Slipway); seen from the cover, it
// shows whole.
TEST_F(CoverMovementTest, AMarkerThatARunPassesCloseByHasGoneBeforeTheCameraReachesIt) {
    begin(move_point("Beside", "1 0 5"));
    const Object& marker = *scene::find("Beside")->child("Arrow");
    const SpriteRenderer& sprite = *marker.get<SpriteRenderer>();
    const Camera& eye = *Camera::main();
    game().step();
    EXPECT_EQ(sprite.opacity, 1.0f) << "seen from the cover, it was not whole";
    game().tap("Ahead");
    int near_frames = 0;
    float strongest = 0;
    for (int frame = 0; frame < 240; ++frame) {
        game().step();
        if (!player().Isrunning || distance(eye.object().position(), marker.position()) > 4.5f) continue;
        ++near_frames;
        strongest = std::max(strongest, sprite.opacity);
    }
    ASSERT_GT(near_frames, 0) << "the run did not pass close by the marker";
    EXPECT_EQ(strongest, 0.0f) << "it still showed beside the running player";
}

}  // namespace
}  // namespace holdover
