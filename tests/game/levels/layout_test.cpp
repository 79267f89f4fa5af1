#include <fmt/format.h>
#include <fmt/ranges.h>
#include <algorithm>
#include <limits>
#include <set>

#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "game/combat/bullet_camera.h"
#include "game/combat/hud_parts.h"
#include "game/combat/melee.h"
#include "game/combat/player.h"
#include "game/combat/ui_control.h"
#include "game/combat/weapon_set.h"
#include "game/missions/cover_movement.h"
#include "game/missions/leveltarget.h"
#include "game/state/layers.h"
#include "game/support/game_test.h"
#include "game/support/world_buttons.h"
#include "playtest/bot.h"

namespace holdover {
namespace {

// Catches a prop moved onto a route, and a cover moved away from its point.
class LayoutTest : public GameTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        setup.level = GetParam();
        ASSERT_TRUE(launch().until([] { return bool(scene::find_tagged("Player")); }, 10));
        start = scene::find_tagged("Player")->position() - kUp;
        ahead = scene::find_first<Checkwaypoints>()->Playercount == 0 ? kForward : -kForward;
    }

    bool can_walk_to(Vec3 place) const {
        const auto path = nav::find_path(start, place);
        return path && distance(path->back(), place) < 0.6f;
    }

    static bool is_blocked(Vec3 ground, float height, Vec3 direction) {
        return bool(physics::raycast({ground + kUp * height, direction}, 2, LayerMask::of(Layer::Default)));
    }

    static bool is_cover(Vec3 ground, Vec3 direction) {
        return is_blocked(ground, 0.95f, direction) && !is_blocked(ground, 1.15f, direction);
    }

    Vec3 start, ahead;
};

TEST_P(LayoutTest, EveryPointCanBeReachedAndHasItsCover) {
    EXPECT_TRUE(is_cover(start, ahead));
    for (const auto& point : scene::find_all<Disablecollider>()) {
        const Vec3 stand = point->object().position() - ahead;
        EXPECT_TRUE(can_walk_to(stand)) << "move point " << to_text(stand);
        EXPECT_TRUE(is_cover(stand, ahead)) << "move point " << to_text(stand);
    }
    const auto& cover_points = scene::find("Waypoints")->children();
    // A sniper may be cut off from his enemies, but they must be able to get about.
    if (Leveltarget::Mee->Issnipermode) start = cover_points.front()->position();
    for (const ObjectRef& point : cover_points) {
        EXPECT_TRUE(can_walk_to(point->position())) << "cover point " << to_text(point->position());
        EXPECT_TRUE(is_cover(point->position(), -ahead)) << "cover point " << to_text(point->position());
    }
    for (const ObjectRef& point : scene::find("Spawnpoints")->children())
        EXPECT_TRUE(can_walk_to(point->position())) << point->name;
}

// The prisoner kneels in the open, and a man running between covers, or in from a spawn point, walks through him as if
// he were not there: no such run may pass within a stride of him.
using HostageLayoutTest = LayoutTest;

float distance_across(Vec3 point, Vec3 from, Vec3 to) {
    const Vec3 flat_point{point.x, 0, point.z}, a{from.x, 0, from.z}, b{to.x, 0, to.z};
    const Vec3 along = b - a;
    const float length_squared = dot(along, along);
    const float share = length_squared > 0 ? std::clamp(dot(flat_point - a, along) / length_squared, 0.0f, 1.0f) : 0;
    return distance(flat_point, a + along * share);
}

TEST_P(HostageLayoutTest, NoRunBetweenCoversOrFromASpawnPassesThroughThePrisoner) {
    const ObjectRef hostage = scene::find_tagged("Hostage");
    ASSERT_TRUE(hostage);
    const Vec3 prisoner = hostage->position();
    std::vector<Vec3> cover_points, starts;
    for (const ObjectRef& point : scene::find("Waypoints")->children()) cover_points.push_back(point->position());
    for (const ObjectRef& point : scene::find("Spawnpoints")->children()) starts.push_back(point->position());
    starts.insert(starts.end(), cover_points.begin(), cover_points.end());
    int runs = 0;
    for (const Vec3& from : starts) {
        for (const Vec3& to : cover_points) {
            if (from == to) continue;
            const auto path = nav::find_path(from, to);
            if (!path) continue;
            ++runs;
            float nearest = std::numeric_limits<float>::max();
            for (std::size_t i = 0; i + 1 < path->size(); ++i)
                nearest = std::min(nearest, distance_across(prisoner, (*path)[i], (*path)[i + 1]));
            EXPECT_GT(nearest, 1.0f) << "from " << to_text(from) << " to " << to_text(to);
        }
    }
    EXPECT_GT(runs, 10);
}

// While the cover camera films the player, it must neither enter nor skim anything of the level, nor lose the player
// behind it.
class LayoutCameraTest : public GameTest, public testing::WithParamInterface<std::tuple<int, int>> {
protected:
    void SetUp() override {
        setup.level = std::get<0>(GetParam());
        setup.seed = std::get<1>(GetParam());
        launch();
    }

    void look() {
        const Vec3 eye = Camera::main()->object().position();
        if (const auto hit = physics::linecast(Player::Mee->object().position(), eye, LayerMask::of(Layer::Default)))
            in_the_way.insert(hit->object->name);
        for (const Ref<Collider>& collider : physics::overlap_sphere(eye, 0.5f, LayerMask::of(Layer::Default)))
            if (!collider->trigger) in_the_way.insert(collider->object().name);
    }

    std::string obstacles() const { return fmt::format("{}", fmt::join(in_the_way, ", ")); }

    std::set<std::string> in_the_way;
};

// The share of the screen's height that the tallest plainly drawn move marker takes.
float tallest_marker() {
    const Camera& camera = *Camera::main();
    float tallest = 0;
    for (const Ref<Disablecollider>& point : scene::find_all<Disablecollider>()) {
        const ObjectRef marker = point->Arrowobj;
        const auto drawn = marker && marker->is_active() ? marker->get<SpriteRenderer>() : nullptr;
        if (!drawn || !drawn->is_running() || drawn->opacity < 0.9f || !camera.culling.has(marker->layer)) continue;
        const Vec3 top = camera.world_to_viewport(marker->position() + kUp * (drawn->size.y / 2));
        const Vec3 bottom = camera.world_to_viewport(marker->position() - kUp * (drawn->size.y / 2));
        if (top.z > 0 && bottom.z > 0 && top.x > 0 && top.x < 1) tallest = std::max(tallest, top.y - bottom.y);
    }
    return tallest;
}

// The share of the picture that the level takes in front of the player, by rays through a grid of the view: the ground
// he stands on does not count.
float foreground_share(const Camera& camera, Vec3 player) {
    constexpr int kColumns = 16, kRows = 9;
    constexpr float kAboveGround = 0.2f;
    const auto is_solid = [](const Collider& collider) { return !collider.trigger; };
    const float reach = distance(camera.object().position(), player);
    const auto ground = physics::raycast({player, -kUp}, 3, LayerMask::of(Layer::Default));
    const float floor = ground ? ground->point.y : player.y;
    int covered = 0;
    for (int column = 0; column < kColumns; ++column)
        for (int row = 0; row < kRows; ++row) {
            const Vec2 pixel{(column + 0.5f) / kColumns * screen::width(), (row + 0.5f) / kRows * screen::height()};
            const auto hits =
                physics::raycast_all(camera.screen_ray(pixel), reach, LayerMask::of(Layer::Default), is_solid);
            covered += !hits.empty() && hits.front().point.y > floor + kAboveGround;
        }
    return static_cast<float>(covered) / (kColumns * kRows);
}

// From the planting to the blast the camera glides round the player to the rig's anchors; whichever run anchor the
// escape starts from, it must keep clear, and overtake the running player without brushing past him. The escape turns
// him back toward the camera that stood behind him at the drums, and it must go round him, not through his head. Where
// it comes to rest, nothing of the level may stand in front of him: a stack of pallets or the cover he started from
// filled the foot of the picture.
using LayoutEscapeCameraTest = LayoutCameraTest;

TEST_P(LayoutEscapeCameraTest, KeepsClearOfTheLevelAndThePlayerFromThePlantingToTheBlast) {
    bool planted = false, close_up = false;
    float nearest = std::numeric_limits<float>::max(), nearest_in_close_up = nearest, marker = 0, foreground = 0;
    const auto filming = [&] {
        if (!Player::Mee || !Camera::main()) return false;
        const Player& player = *Player::Mee;
        planted |= player.Isbombplanting;
        close_up |= player.Iscamclose;
        if (!planted) return false;
        look();
        // From his hips to the top of his head.
        const Vec3 eye = Camera::main()->object().position(), hips = player.object().position();
        const float height = std::clamp(eye.y - hips.y, 0.0f, 0.8f);
        const float gap = distance(eye, hips + kUp * height);
        nearest = std::min(nearest, gap);
        if (player.Iscamclose) nearest_in_close_up = std::min(nearest_in_close_up, gap);
        if (player.Iscamclose) foreground = foreground_share(*Camera::main(), hips);
        marker = std::max(marker, tallest_marker());
        return false;
    };
    ASSERT_TRUE(Bot(game()).play(300, filming));
    EXPECT_TRUE(close_up);
    EXPECT_TRUE(in_the_way.empty()) << obstacles();
    EXPECT_GT(nearest, 1.4f);
    EXPECT_GT(nearest_in_close_up, 2.5f);
    EXPECT_EQ(foreground, 0) << "the level stands in front of him where the close-up comes to rest";
    // The cover he ran from to the bomb has opened again, and his escape passes it.
    EXPECT_EQ(marker, 0) << "a move marker showed on the way out";
}

// On a run the camera trails the player by about four metres and a metre or so to one side, so a post or a train
// beside his way can catch it, and it passes close by the markers of covers beside his way. Up the station's platform
// he runs to two covers and the bomb.
using LayoutRunCameraTest = LayoutCameraTest;

TEST_P(LayoutRunCameraTest, KeepsClearOfTheLevelOnEveryRun) {
    int runs = 0;
    bool running = false;
    float tallest = 0;
    const auto filming = [&] {
        if (!Player::Mee || !Camera::main()) return false;
        runs += Player::Mee->Isrunning && !running;
        running = Player::Mee->Isrunning;
        if (running) look();
        if (running) tallest = std::max(tallest, tallest_marker());
        return false;
    };
    ASSERT_TRUE(Bot(game()).play(300, filming));
    EXPECT_GE(runs, 3);
    EXPECT_TRUE(in_the_way.empty()) << obstacles();
    EXPECT_LT(tallest, 0.2f) << "a move marker swept across the screen";
}

// The share of the ground between the camera and a fallen man, over the half of the way that lies nearer him, that the
// level hides from the camera: a cover that the camera looks over stands across the foot of its picture. The kerb at
// the foot of a parapet, which shots pass, counts: the parapet's planks stand over it. The fallen men's boots, on that
// layer too, do not.
float ground_hidden(Vec3 eye, Vec3 hips) {
    constexpr int kPoints = 8;
    constexpr float kAboveGround = 0.1f;
    const auto is_solid = [](const Collider& collider) {
        return !collider.trigger && collider.object().name != "Boot";
    };
    const auto ground = physics::raycast({hips + kUp, -kUp}, 3, LayerMask::of(Layer::Default));
    const Vec3 floor = ground ? ground->point : hips;
    const Vec3 under_eye{eye.x, floor.y, eye.z};
    int hidden = 0;
    for (int i = 0; i < kPoints; ++i) {
        const Vec3 spot = lerp(under_eye, floor, 0.5f + 0.5f * (i + 1) / kPoints) + kUp * kAboveGround;
        const auto hits = physics::raycast_all({eye, unit(spot - eye)}, distance(eye, spot) - 0.05f,
                                               LayerMask::of(Layer::Default, Layer::IgnoreRaycast), is_solid);
        hidden += !hits.empty();
    }
    return static_cast<float>(hidden) / kPoints;
}

// The replay of the last kill ends on a look down at the man where he fell, all of him in the picture. Once his cover
// hides him it closes in past that cover: stopped as soon as it saw him over the top, it had the cover across the foot
// of its last picture.
class LayoutReplayTest : public LayoutCameraTest {
protected:
    // Plays the level out, filming the replay of its last kill from the hit on.
    void film_last_kill() {
        const auto filming = [&] {
            if (!Player::Mee || !Player::Mee->Followbulletsetup->is_active() || !Disablebullet::Collisionobj)
                return false;
            const Object& man = Disablebullet::Collisionobj->root();
            last = man.name;
            const Camera& lens = *Player::Mee->Followbulletsetup->get_all_below<Camera>(true).at(0);
            const Vec3 hips = man.descendant("Hips")->position();
            hidden = ground_hidden(lens.object().position(), hips);
            const bool feet_in = in_picture(lens, man.descendant("FootL")->position()) &&
                                 in_picture(lens, man.descendant("FootR")->position());
            seen_whole |= in_picture(lens, hips) && feet_in;
            strayed += !in_picture(lens, hips) || (seen_whole && !feet_in);
            cut_off.clear();
            for (const char* part : {"Head", "FootL", "FootR"})
                if (const Vec3 place = man.descendant(part)->position(); !in_picture(lens, place))
                    cut_off += fmt::format(" {} at {}", part, to_text(lens.world_to_viewport(place)));
            return false;
        };
        Bot(game()).play(300, filming);
    }

    // Whether the lens shows that point, below the strip at the top where the result's banner comes down: its plate's
    // foot hangs 0.767 of the screen's height up, at any shape.
    static bool in_picture(const Camera& lens, Vec3 point) {
        constexpr float kEdge = 0.02f, kUnderBanner = 0.767f;
        const Vec3 at = lens.world_to_viewport(point);
        return at.z > 0 && at.x > kEdge && at.x < 1 - kEdge && at.y > kEdge && at.y < kUnderBanner;
    }

    float hidden = -1;
    std::string last, cut_off;
    // Frames in which his hips were out of the picture, or a foot once all of him had been in it.
    int strayed = 0;
    bool seen_whole = false;
};

TEST_P(LayoutReplayTest, ComesToRestOnAllOfTheFallenManWithNothingInFrontOfHim) {
    film_last_kill();
    ASSERT_GE(hidden, 0) << "no replay";
    EXPECT_EQ(hidden, 0) << "between the camera and " << last;
    EXPECT_EQ(cut_off, "") << "out of the last picture of " << last;
}

// At 4:3 the picture is at its narrowest. As the camera rises to look down on the man, he stays in it: turning no
// faster than it watched him fall, it lagged behind the climb, and he sank out of its foot for half a second. Still
// lagging a little as it set off, close to a man still on his feet, it had his legs below the picture for a quarter of
// a second, where the cover he fell behind no longer hid them.
class NarrowReplayTest : public LayoutReplayTest {
protected:
    void SetUp() override {
        setup.settings.width = 960;
        LayoutReplayTest::SetUp();
    }
};

TEST_P(NarrowReplayTest, KeepsTheFallingManInThePictureAsItLooksDownOnHim) {
    film_last_kill();
    ASSERT_GE(hidden, 0) << "no replay";
    EXPECT_EQ(strayed, 0) << "frames without the hips or feet of " << last;
    EXPECT_EQ(cut_off, "") << "out of the last picture of " << last;
}

// The HUD's buttons are colliders in the level's world, in front of a camera of their own.
using HudColumnTest = LayoutTest;

TEST_P(HudColumnTest, NothingOfTheLevelStandsAmongTheButtons) {
    const ObjectRef camera = scene::find("HUD Camera");
    const ObjectRef hud = scene::find("UIsetup");
    float deepest = camera->position().z;
    for (const Ref<Collider>& collider : hud->get_all_below<Collider>())
        deepest = std::max(deepest, collider->object().position().z);
    ASSERT_GT(deepest - camera->position().z, 10);
    // As wide as the view at 20:9, and a little higher.
    for (float x = -11; x <= 11; x += 0.5f)
        for (float y = -5.5f; y <= 5.5f; y += 0.5f)
            for (const physics::Hit& hit : physics::raycast_all({camera->position() + Vec3(x, y, 0), kForward},
                                                                deepest - camera->position().z + 1, LayerMask::all()))
                ASSERT_TRUE(hit.object->is_inside(*hud)) << hit.object->path() << " at " << to_text(hit.point);
}

// The HUD at a tablet's, a desktop's and a long phone's shape: every button and plate whole on the screen, none over
// another, and each button a finger high.
class HudFitTest : public GameTest, public testing::WithParamInterface<std::tuple<int, int>> {
protected:
    struct Piece {
        std::string name;
        Vec2 centre;
        // A button is a disc of that radius; a plate is a rectangle of that half size.
        Vec2 half;
        bool round;
    };

    void SetUp() override {
        setup.level = std::get<0>(GetParam());
        setup.settings.width = std::get<1>(GetParam());
        setup.settings.height = 720;
        ASSERT_TRUE(launch().until([] { return bool(scene::find_tagged("Player")); }, 10));
        game().wait(1);
    }

    static std::vector<Piece> pieces() {
        const Ref<Camera> camera = scene::find("HUD Camera")->get<Camera>();
        const float pixels_per_unit = screen::size().y / (2 * camera->size);
        std::vector<Piece> found;
        const auto place = [&](Object& object, Vec2 size, bool round) {
            const Vec2 centre(camera->world_to_screen(object.position()));
            found.push_back(
                {object.path(), centre, size * glm::abs(Vec2(object.world_scale())) * pixels_per_unit / 2.0f, round});
        };
        for (const Ref<HudButton>& button : scene::find("Controls")->get_all_below<HudButton>())
            if (const Ref<SpriteRenderer> face = button->object().get<SpriteRenderer>(); face->enabled())
                place(button->object(), face->size, true);
        for (const char* plate : {"Vitals", "Clock", "Kills", "Ammunition"})
            if (const ObjectRef object = scene::find(plate); object && object->is_active())
                place(*object, object->get<SpriteRenderer>()->size, false);
        return found;
    }

    static bool overlap(const Piece& a, const Piece& b) {
        if (a.round && b.round) return distance(a.centre, b.centre) < a.half.x + b.half.x;
        if (!a.round && !b.round)
            return std::abs(a.centre.x - b.centre.x) < a.half.x + b.half.x &&
                   std::abs(a.centre.y - b.centre.y) < a.half.y + b.half.y;
        const Piece& disc = a.round ? a : b;
        const Piece& box = a.round ? b : a;
        const Vec2 nearest = glm::clamp(disc.centre, box.centre - box.half, box.centre + box.half);
        return distance(nearest, disc.centre) < disc.half.x;
    }
};

TEST_P(HudFitTest, EveryControlIsWholeApartAndAFingerHighWithAndWithoutTheScope) {
    const Vec2 size = screen::size();
    ASSERT_TRUE(game().until([this] { return game().can_tap("Okbtn"); }, 20));
    game().tap("Okbtn");
    game().wait(1);
    for (const char* view : {"hip", "scope"}) {
        SCOPED_TRACE(view);
        if (view == std::string_view("scope")) {
            game().tap("Zoom");
            game().wait(1.5f);
            ASSERT_TRUE(UIcontrol::Mee->Iszoomclicked);
        }
        const std::vector<Piece> shown = pieces();
        ASSERT_GE(shown.size(), 8u);
        for (const Piece& piece : shown) {
            SCOPED_TRACE(piece.name);
            EXPECT_GE(piece.centre.x - piece.half.x, 0);
            EXPECT_GE(piece.centre.y - piece.half.y, 0);
            EXPECT_LE(piece.centre.x + piece.half.x, size.x);
            EXPECT_LE(piece.centre.y + piece.half.y, size.y);
            if (piece.round) {
                EXPECT_GE(2 * piece.half.y, kLeastShareOfHeight * size.y);
            }
        }
        for (std::size_t a = 0; a < shown.size(); ++a)
            for (std::size_t b = 0; b < a; ++b)
                EXPECT_FALSE(overlap(shown[a], shown[b])) << shown[a].name << " and " << shown[b].name;
    }
}

// At 4:3 the Swap button lies over the horizon at the right, where the marker of the cover beside the start stands in
// these layouts. The marker is drawn clear above the button and bobs there as it would anywhere, and a tap on it runs
// to its cover rather than swapping.
class MarkerUnderAButton : public GameTest, public testing::WithParamInterface<int> {};

TEST_P(MarkerUnderAButton, IsRaisedClearOfItWhereATapRunsToItsCover) {
    setup.level = GetParam();
    setup.settings.width = 960;
    setup.settings.height = 720;
    ASSERT_TRUE(launch().until([this] { return game().can_tap("Okbtn"); }, 20));
    game().tap("Okbtn");
    game().wait(1);
    const Camera& eye = *Camera::main();
    const Camera& overlay = *UIcontrol::Mee->Cam;
    const auto on_hud = [&](Vec3 place) { return holdover::on_hud(eye, overlay, place); };
    const Object& button = *scene::find("Swap");
    const Vec2 centre(button.position());
    const float radius = button.get<SphereCollider>()->radius() * button.world_scale().x;

    ObjectRef covered;
    for (const ObjectRef& marker : game().find("Arrow"))
        if (marker->is_active() && distance(on_hud(marker->position()), centre) < radius) covered = marker;
    ASSERT_TRUE(covered) << "no marker stands under the button";
    const SpriteRenderer& sprite = *covered->get<SpriteRenderer>();
    const Vec3 up = eye.object().up();
    const auto drawn_at = [&] {
        return covered->position() + up * ((0.5f - sprite.pivot.y) * sprite.size.y) +
               eye.object().right() * ((0.5f - sprite.pivot.x) * sprite.size.x);
    };
    // Through one whole bob, all of which shows above the button.
    float lowest = 1e9f, highest = -1e9f, low_bob = 1e9f, high_bob = -1e9f;
    for (int frame = 0; frame < 72; ++frame) {
        game().step();
        const Vec3 drawn = drawn_at();
        const float half = distance(on_hud(drawn + up * (sprite.size.y / 2)), on_hud(drawn));
        ASSERT_GE(distance(on_hud(drawn), centre), radius + half - 0.01f);
        lowest = std::min(lowest, on_hud(drawn).y);
        highest = std::max(highest, on_hud(drawn).y);
        low_bob = std::min(low_bob, on_hud(covered->position()).y);
        high_bob = std::max(high_bob, on_hud(covered->position()).y);
    }
    EXPECT_GT(highest - lowest, 0.9f * (high_bob - low_bob)) << "it bobbed only in part";
    const Vec3 drawn = drawn_at();

    const int held = Weaponmanager::Changedweaponnumber;
    game().tap(Vec2(eye.world_to_screen(drawn)));
    game().wait(0.5f);
    EXPECT_TRUE(Player::Mee->Isrunning);
    EXPECT_EQ(Weaponmanager::Changedweaponnumber, held);
}

INSTANTIATE_TEST_SUITE_P(Start, MarkerUnderAButton, testing::Values(10, 24));

// At the first cover on the ice the guard offered for a takedown stands in line with the marker of the next cover,
// which his dial's ring held inside it, so that a tap on the marker began the takedown. The dial stands aside, still at
// the man, clear of the marker through its whole bob, and a tap on the marker runs to its cover.
class MarkerUnderTheTakedownDial : public GameTest, public testing::WithParamInterface<int> {};

TEST_P(MarkerUnderTheTakedownDial, IsLeftClearWhereATapRunsToItsCover) {
    setup.level = 10;
    setup.settings.width = GetParam();
    setup.settings.height = 720;
    ASSERT_TRUE(launch().until([this] { return game().can_tap("Okbtn"); }, 20));
    game().tap("Okbtn");
    ASSERT_TRUE(game().until([this] { return game().can_tap("Melee"); }, 5));
    game().wait(0.5f);
    const Camera& eye = *Camera::main();
    const Camera& overlay = *UIcontrol::Mee->Cam;
    const auto on_hud = [&](Vec3 place) { return holdover::on_hud(eye, overlay, place); };
    const Object& dial = *scene::find("Melee");
    const float radius = dial.get<SphereCollider>()->radius() * dial.world_scale().x;
    const Vec2 man = on_hud(Opponentmelee::Meleeopponent->position());

    const auto across = [&](const ObjectRef& marker) { return std::abs(on_hud(marker->position()).x - man.x); };
    ObjectRef beyond;
    for (const ObjectRef& marker : game().find("Arrow"))
        if (marker->is_active() && (!beyond || across(marker) < across(beyond))) beyond = marker;
    ASSERT_TRUE(beyond);
    ASSERT_LT(across(beyond), radius / 2) << "no marker stands in line with the man";
    const SpriteRenderer& sprite = *beyond->get<SpriteRenderer>();
    const Vec3 up = eye.object().up(), right = eye.object().right();
    const auto drawn_at = [&] {
        return beyond->position() + up * ((0.5f - sprite.pivot.y) * sprite.size.y) +
               right * ((0.5f - sprite.pivot.x) * sprite.size.x);
    };
    for (int frame = 0; frame < 72; ++frame) {
        game().step();
        const Vec3 drawn = drawn_at();
        const Vec2 centre = on_hud(drawn);
        const Vec2 half(distance(on_hud(drawn + right * (sprite.size.x / 2)), centre),
                        distance(on_hud(drawn + up * (sprite.size.y / 2)), centre));
        const Vec2 ring(dial.position());
        ASSERT_GE(distance(glm::clamp(ring, centre - half, centre + half), ring), radius) << "at frame " << frame;
        ASSERT_LT(distance(ring, man), 2.5f * radius) << "the dial has left the man";
    }

    game().tap(Vec2(eye.world_to_screen(drawn_at())));
    game().wait(0.5f);
    EXPECT_TRUE(Player::Mee->Isrunning);
    EXPECT_FALSE(UIcontrol::Mee->Alphascreen->is_active()) << "the takedown began";
}

INSTANTIATE_TEST_SUITE_P(FromTabletToPhone, MarkerUnderTheTakedownDial, testing::Values(960, 1280, 1600));

// A marker that the view would cut at a side of the screen is drawn whole just inside it, no further across than its
// point's box reaches, so that a tap on what is drawn still runs to its cover. The view is turned until the marker of
// the leftmost cover at the start stands at the left edge, where part of it used to be cut off (Leviathan Slipway's
// and Container Row's, met at 4:3 in levels 66 and 75).
class MarkerAtTheEdge : public GameTest, public testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(MarkerAtTheEdge, IsDrawnWholeInsideItWhereATapRunsToItsCover) {
    setup.level = std::get<0>(GetParam());
    setup.settings.width = std::get<1>(GetParam());
    setup.settings.height = 720;
    ASSERT_TRUE(launch().until([this] { return game().can_tap("Okbtn"); }, 20));
    game().tap("Okbtn");
    game().wait(1);
    const Camera& eye = *Camera::main();
    const auto shown = [](const ObjectRef& marker) {
        return marker->is_active() && marker->get<SpriteRenderer>()->enabled();
    };
    ObjectRef marker;
    for (const ObjectRef& candidate : game().find("Arrow"))
        if (shown(candidate) &&
            (!marker || eye.world_to_screen(candidate->position()).x < eye.world_to_screen(marker->position()).x))
            marker = candidate;
    ASSERT_TRUE(marker) << "no marker shows";

    // Its place in the world a quarter of its width inside the edge, which would leave a quarter of it cut off.
    const SpriteRenderer& sprite = *marker->get<SpriteRenderer>();
    const auto across = [&](Vec3 place) { return eye.world_to_screen(place).x; };
    const auto width = [&] {
        return across(marker->position() + eye.object().right() * sprite.size.x) - across(marker->position());
    };
    // Low on the screen, on the player's own cover, where a short drag that is taken for a tap runs nowhere.
    const Vec2 start = screen::size() * Vec2(0.5f, 0.35f);
    // Long drags turn the view faster for each pixel; the last few are short ones, which turn it evenly.
    const auto turn = [&](float pixels) {
        game().drag(start, start + Vec2(pixels, 0), 0.1f);
        game().wait(0.2f);
    };
    const float sign = [&] {
        const float before = across(marker->position());
        turn(4);
        return across(marker->position()) < before ? 1.0f : -1.0f;
    }();
    for (int drag = 0; drag < 300; ++drag) {
        const float at = across(marker->position());
        if (at > 0 && at <= width() / 4) break;
        turn(at <= 0 ? -2 * sign : sign * (at > 4 * width() ? 20 : 2));
    }
    ASSERT_LE(across(marker->position()), width() / 4);
    ASSERT_GT(across(marker->position()), 0);
    game().wait(0.5f);
    ASSERT_TRUE(shown(marker));
    ASSERT_FALSE(Player::Mee->Isrunning);

    const Vec3 up = eye.object().up(), right = eye.object().right();
    const Vec3 drawn = marker->position() + up * ((0.5f - sprite.pivot.y) * sprite.size.y) +
                       right * ((0.5f - sprite.pivot.x) * sprite.size.x);
    const Vec2 centre(eye.world_to_screen(drawn));
    const float half = across(drawn + right * (sprite.size.x / 2)) - centre.x;
    EXPECT_GE(centre.x - half, 0);
    EXPECT_LE(centre.x + half, screen::size().x);

    game().tap(centre);
    game().wait(0.5f);
    EXPECT_TRUE(Player::Mee->Isrunning);
    // To that cover: the run ends a metre short of its point.
    const Vec3 goal = Player::Mee->object().get<NavAgent>()->destination();
    EXPECT_LT(distance(goal, marker->parent()->position()), 1.5f);
}

INSTANTIATE_TEST_SUITE_P(LeftmostCover, MarkerAtTheEdge,
                         testing::Combine(testing::Values(66, 75), testing::Values(960, 1280)));

INSTANTIATE_TEST_SUITE_P(City, LayoutTest, testing::Values(15, 17, 20, 23));
INSTANTIATE_TEST_SUITE_P(Desert, LayoutTest, testing::Values(3, 5, 19, 24));
INSTANTIATE_TEST_SUITE_P(Jungle, LayoutTest, testing::Values(12, 13, 14, 22));
INSTANTIATE_TEST_SUITE_P(Shipyard, LayoutTest, testing::Values(1, 2, 6, 16, 25));
INSTANTIATE_TEST_SUITE_P(Outpost, LayoutTest, testing::Values(7, 9, 10, 21));
INSTANTIATE_TEST_SUITE_P(Prisoners, HostageLayoutTest, testing::Values(7, 13));
INSTANTIATE_TEST_SUITE_P(Shipyard, LayoutEscapeCameraTest,
                         testing::Combine(testing::Values(16, 41, 66, 91), testing::Values(1, 2, 3)));
INSTANTIATE_TEST_SUITE_P(City, LayoutRunCameraTest,
                         testing::Combine(testing::Values(23, 48, 73, 98), testing::Values(1, 2, 3)));
INSTANTIATE_TEST_SUITE_P(LastKills, LayoutReplayTest,
                         testing::Combine(testing::Values(52, 74), testing::Values(1, 7, 21, 22, 41)));
INSTANTIATE_TEST_SUITE_P(OtherPlaces, LayoutReplayTest,
                         testing::Combine(testing::Values(1, 9, 21, 42, 60), testing::Values(7)));
INSTANTIATE_TEST_SUITE_P(BehindLowCover, LayoutReplayTest,
                         testing::Combine(testing::Values(30, 97), testing::Values(5)));
INSTANTIATE_TEST_SUITE_P(LastKills, NarrowReplayTest, testing::Combine(testing::Values(50), testing::Values(3, 7)));
INSTANTIATE_TEST_SUITE_P(Every, HudColumnTest, testing::Range(1, 26));
INSTANTIATE_TEST_SUITE_P(FromTabletToPhone, HudFitTest,
                         testing::Combine(testing::Values(1, 7, 15, 22), testing::Values(960, 1280, 1600)),
                         [](const auto& info) {
                             return fmt::format("Level{}At{}", std::get<0>(info.param), std::get<1>(info.param));
                         });

}  // namespace
}  // namespace holdover
