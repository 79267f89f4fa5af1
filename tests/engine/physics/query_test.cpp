/*
 * Checks what rays, sphere overlaps, scenery searches and character moves find in a scene. Many
 * tests change an object and ask at once, without a frame between, because queries have to see a
 * change immediately; where frames are run first, it is to let figures settle in or count as
 * moving things. Two tests with random scenes compare one answer with another way of getting it:
 * the nearest hit with the full list of hits, and an overlap with a plain test of each collider. A
 * few look into the physics space itself, which has to be brought up to date before its records
 * are read.
 */
#include <fmt/core.h>

#include "engine/anim/clip_player.h"
#include "engine/core/game_time.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/space.h"
#include "engine/support/engine_test.h"

namespace holdover {
namespace {

using Queries = EngineTest;

// Gives the name of the first object hit, or an empty string when the ray meets nothing.
std::string name_hit(Ray ray, LayerMask mask = kDefaultRayMask) {
    const auto hit = physics::raycast(ray, physics::kUnlimited, mask);
    return hit ? hit->object->name : "";
}

TEST_F(Queries, RaysAreExactAtLongRange) {
    open(R"(<object name="Head" position="0 0 300"><SphereCollider radius="0.12"/></object>
            <object name="Arm" position="0 10 300"><CapsuleCollider radius="0.12" height="1" axis="y"/></object>
            <object name="Post" position="0 20 300" rotation="0 90 0"><BoxCollider size="1 1 0.24"/></object>)");
    for (const std::string name : {"Head", "Arm", "Post"}) {
        const Vec3 centre = named(name).position();
        // Half the width is 0.12 for all three, so these rays pass 2 millimetres inside and
        // outside the edge. The post is turned by 90 degrees to show its thin side of 0.24 across
        // x.
        EXPECT_EQ(name_hit({{}, centre + kRight * 0.118f}), name);
        EXPECT_EQ(name_hit({{}, centre + kRight * 0.122f}), "");
    }
    const auto hit = physics::raycast({{}, kForward});
    ASSERT_TRUE(hit);
    // The front of the head is at 300 - 0.12. The line below ends at 299, short of it, and must
    // find nothing.
    EXPECT_NEAR(hit->distance, 299.88f, 1e-3f);
    EXPECT_TRUE(is_near(hit->normal, -kForward));
    EXPECT_FALSE(physics::linecast({}, {0, 0, 299}));
}

// The cheap test may say yes where a ray misses, but never no where it hits; it too sees every change at once.
TEST_F(Queries, AColliderThatARayMeetsMayBeReached) {
    open(R"(<object name="Body" position="0 1 10"><CapsuleCollider radius="0.5" height="2"/></object>)");
    Collider& body = *named("Body").get<Collider>();
    // True unless the ray hits and the cheap test denies it. A yes for a ray that misses is
    // accepted here.
    const auto agrees = [&](Ray ray, float range) {
        const auto hit = physics::raycast(ray, range);
        const bool met = hit && hit->object->name == "Body";
        return !met || physics::may_reach(body, ray, range);
    };
    // Crosses the body's whole width, a little beyond both edges, from the front and from behind.
    // The front is at z = 9.5, so the first two ranges end right at the surface and just within
    // it.
    for (float x = -0.6f; x <= 0.6f; x += 0.01f) {
        for (const float range : {9.5f, 9.51f, 20.0f}) EXPECT_TRUE(agrees({{x, 1, 0}, kForward}, range)) << x;
        EXPECT_TRUE(agrees({{x, 1, 20}, -kForward}, 20)) << x;
    }
    // Cases where the cheap test must say no, or it would be of no use: a ray 2 to the side, a
    // range of 9 that stops before the front at 9.5, a ray facing away, and one that starts above
    // the top at y = 2 and goes up.
    const std::pair<Ray, float> far_off[] = {
        {{{2, 1, 0}, kForward}, 20}, {{{0, 1, 0}, kForward}, 9}, {{{0, 1, 0}, -kForward}, 20}, {{{0, 3, 10}, kUp}, 20}};
    for (const auto& [ray, range] : far_off) EXPECT_FALSE(physics::may_reach(body, ray, range)) << to_text(ray.origin);
    EXPECT_TRUE(physics::may_reach(body, {{0, 1, 0}, kForward}, 20));

    named("Body").set_position({5, 1, 10});
    EXPECT_FALSE(physics::may_reach(body, {{0, 1, 0}, kForward}, 20));
    EXPECT_TRUE(physics::may_reach(body, {{5, 1, 0}, kForward}, 20));
    // A disabled collider cannot be reached, even by the ray that has just been told yes.
    body.set_enabled(false);
    EXPECT_FALSE(physics::may_reach(body, {{5, 1, 0}, kForward}, 20));
}

TEST_F(Queries, SeeEveryChangeAtOnce) {
    open(R"(<object name="Page"><object name="Button" position="0 0 5"><BoxCollider size="2 1 0"/></object></object>)");
    Object& page = named("Page");
    // The ray runs at x = 0.9 and the button reaches to 1, so half the width puts it out of the
    // way. A mirrored button still counts. One without height is gone, while one without depth is
    // hit, as it is flat to begin with.
    const std::pair<Vec3, const char*> scales[] = {{{1, 1, 1}, "Button"}, {{0, 0, 0}, ""}, {{-1, 1, 1}, "Button"},
                                                   {{0.5f, 1, 1}, ""},    {{1, 0, 1}, ""}, {{1, 1, 0}, "Button"}};
    // Starts at z = -1 because a depth scale of zero pulls the button from z = 5 to z = 0, which
    // still has to lie ahead.
    const Ray ray{{0.9f, 0, -1}, kForward};
    for (const auto& [scale, expected] : scales) {
        page.set_local_scale(scale);
        EXPECT_EQ(name_hit(ray), expected) << to_text(scale);
    }
    page.set_position({3, 0, 0});
    EXPECT_EQ(name_hit(ray), "");
    page.set_active(false);
    // Moved while inactive: on its return the button must be found at the new place and not where
    // it was switched off.
    page.set_position({});
    EXPECT_EQ(name_hit(ray), "");
    page.set_active(true);
    EXPECT_EQ(name_hit(ray), "Button");
}

TEST_F(Queries, SkipWhatHoldsTheOriginOrIsMaskedAndBreakTiesByAge) {
    open(R"(<object name="Self"><CapsuleCollider/><BoxCollider/></object>
            <object name="Ghost" layer="2" position="0 0 2"><BoxCollider/></object>
            <object name="Old" position="0 0 4"><BoxCollider/></object>
            <object name="New" position="0 0 4"><BoxCollider trigger="true"/></object>)");
    // The ray starts inside both colliders of Self, which are skipped. Old and New are hit at the
    // same distance, and the younger one wins although it is a trigger. Ghost is nearer but needs
    // a mask with its layer.
    EXPECT_EQ(name_hit({}), "New");
    EXPECT_EQ(name_hit({}, LayerMask::all()), "Ghost");
    EXPECT_EQ(physics::raycast_all({}).size(), 2u);
    // The nearest edge of the two boxes is at (0.5, 0.5), about 0.707 from the centre, so 0.72
    // touches them and 0.69 does not. A test by bounding boxes alone would find them both times.
    EXPECT_EQ(physics::overlap_sphere({1, 1, 4}, 0.72f).size(), 2u);
    EXPECT_EQ(physics::overlap_sphere({1, 1, 4}, 0.69f).size(), 0u);
}

TEST_F(Queries, FindTheBodyAgainWhenAnAncestorChangesParent) {
    open(R"(<object name="Rig"><Rigidbody kinematic="true"/></object>
            <object name="Arm"><object name="Hand"><SphereCollider/></object></object>)");
    const Collider& hand = *named("Hand").get<Collider>();
    // The record of a collider is read directly here, so waiting changes have to be flushed into
    // it first; ordinary queries need no such call.
    const auto body_of_hand = [&] {
        physics::Space::get().flush();
        return physics::Space::proxy_of(hand)->body.get();
    };
    EXPECT_EQ(body_of_hand(), nullptr);
    // Hand's own parent does not change, just the one above it, yet its body has to be looked up
    // anew.
    named("Arm").set_parent(named("Rig"));
    EXPECT_EQ(body_of_hand(), named("Rig").get<Rigidbody>().get());
    named("Arm").set_parent({});
    EXPECT_EQ(body_of_hand(), nullptr);
}

// Every collider of an object follows it, however many it has had; one that is gone is no longer told.
TEST_F(Queries, EveryColliderOfAnObjectFollowsItsMoves) {
    open(R"(<object name="Crate"><SphereCollider radius="0.4"/></object>)");
    Object& crate = named("Crate");
    const auto found_at = [](Vec3 centre) { return physics::overlap_sphere(centre, 0.1f).size(); };
    crate.add<BoxCollider>();
    crate.set_position({5, 0, 0});
    EXPECT_EQ(found_at({5, 0, 0}), 2u);
    EXPECT_EQ(found_at({}), 0u);

    // Takes away one collider at a time, from two to one to none, and moves the crate after each.
    // The components left are all colliders, so their number is the number to be found.
    for (const Vec3& place : {Vec3{0, 5, 0}, Vec3{0, 0, 5}}) {
        crate.components().front()->destroy();
        run_frames();
        crate.set_position(place);
        EXPECT_EQ(found_at(place), crate.components().size());
    }
    // After the last one has gone, a new collider has to be told of moves again.
    crate.add<CapsuleCollider>();
    crate.set_position({-5, 0, 0});
    EXPECT_EQ(found_at({-5, 0, 0}), 1u);
    EXPECT_EQ(found_at({0, 0, 5}), 0u);
    crate.get<CapsuleCollider>()->destroy();
    run_frames();
    crate.set_position({});
    EXPECT_EQ(found_at({}), 0u);
}

// What moves is kept in a box for each root; a collider is found wherever its root takes it, and goes with it when
// it changes roots or stops.
TEST_F(Queries, FindMovingCollidersWhereverTheirFiguresAre) {
    open(R"(<object name="A"><object name="A1"><SphereCollider radius="0.2"/></object>
              <object name="A2" position="3 0 0"><SphereCollider radius="0.2"/></object></object>
            <object name="B" position="0 0 10"><object name="B1"><SphereCollider radius="0.2"/></object></object>)");
    const auto names_at = [](Vec3 centre) {
        std::vector<std::string> names;
        for (const auto& collider : physics::overlap_sphere(centre, 0.5f)) names.push_back(collider->object().name);
        std::ranges::sort(names);
        return names;
    };
    using Names = std::vector<std::string>;
    run_frames(4);
    // Repeated moves with frames between them make both figures things that move, not things that
    // stand still.
    for (int i = 1; i <= 3; ++i) {
        named("A").set_position({0, float(i), 0});
        named("B").set_position({0, float(i), 10});
        run_frames(4);
    }
    EXPECT_EQ(names_at({0, 3, 0}), Names{"A1"});
    EXPECT_EQ(names_at({3, 3, 0}), Names{"A2"});

    // It keeps its place in the world as it changes parents.
    named("A2").set_parent(named("B"));
    // A2 stood at (3, 3, 0) when it joined B at (0, 3, 10), so it now hangs at (3, 0, -10) from B
    // and rises with it to (3, 40, 0).
    named("B").set_position({0, 40, 10});
    run_frames(4);
    EXPECT_EQ(names_at({3, 3, 0}), Names{});
    EXPECT_EQ(names_at({3, 40, 0}), Names{"A2"});
    // Asked without a frame between: A1 has to be found beside B1 in the same query, though they
    // belong to different roots.
    named("A").set_position({0, 40, 10});
    EXPECT_EQ(names_at({0, 40, 10}), (Names{"A1", "B1"}));

    named("A1").set_active(false);
    named("B").set_active(false);
    run_frames(4);
    EXPECT_EQ(names_at({0, 40, 10}), Names{});
    // A2 is B's child by now and comes back with it, while A1 stays off.
    named("B").set_active(true);
    EXPECT_EQ(names_at({0, 40, 10}), Names{"B1"});
    EXPECT_EQ(names_at({3, 40, 0}), Names{"A2"});
}

// A bone that moves a little within its figure is found where it is now, both by what grazes the figure's edge and
// by what only meets the bone's new place, a step at a time and at once after many steps.
TEST_F(Queries, FindABoneWhereverItMovesWithinItsFigure) {
    open(R"(<object name="A"><object name="Hand"><SphereCollider radius="0.2"/></object>
              <object name="Foot" position="1 0 0"><SphereCollider radius="0.2"/></object></object>)");
    for (const float z : {1.0f, 2.0f}) {
        named("A").set_position({0, 0, z});
        run_frames(2);
    }
    // The points lie 0.195 from the centre of a hand of radius 0.2, so they just graze it. Both
    // the small sphere and a ray along x must find Hand there and not Foot.
    const auto meets_hand = [](Vec3 point) {
        const auto found = physics::overlap_sphere(point, 0.01f);
        const auto hit = physics::raycast({point - kRight, kRight}, 1.5f);
        return found.size() == 1 && found.front()->object().name == "Hand" && hit && hit->object->name == "Hand";
    };
    Object& hand = named("Hand");
    for (int step = 1; step <= 5; ++step) {
        // Asked before the frame runs, so the hand must be found by its new place even if a box
        // around the figure still fits the old one.
        hand.set_local_position({0, 0.05f * float(step), 0});
        EXPECT_TRUE(meets_hand({0, 0.05f * float(step) + 0.195f, 2})) << step;
        run_frames(1);
    }
    for (const Vec3& place : {Vec3{-0.1f, 0.1f, 0.1f}, Vec3{0.1f, -0.2f, -0.1f}, Vec3{0.6f, 0.5f, 0}}) {
        // Larger moves, each followed by several frames, so that whatever is kept about the figure
        // has had time to be renewed.
        hand.set_local_position(place);
        run_frames(3);
        EXPECT_TRUE(meets_hand(place + Vec3{0, -0.195f, 2})) << to_text(place);
        EXPECT_TRUE(meets_hand(place + Vec3{0, 0.195f, 2})) << to_text(place);
    }
}

// The nearest hit is the first of all the hits that the mask lets through, however a ray crosses the ranks of a crowd
// and the scenery around it, and also where two colliders are hit at the same distance.
TEST_F(Queries, TheNearestHitIsTheFirstOfAllHits) {
    // Three ranks of four men. Arm and Twin are the same box at the same place in different
    // layers, which gives hits at equal distance. Each rank has a row of static crates 1.3 in
    // front of it, and every third crate is in layer 2.
    std::string objects;
    for (int i = 0; i < 12; ++i) {
        objects += fmt::format(
            R"(<object name="Man{0}" position="{1} 0 {2}">
                 <object name="Head{0}" position="0 1.6 0"><SphereCollider radius="0.15"/></object>
                 <object name="Chest{0}" layer="9" position="0 1.2 0"><CapsuleCollider radius="0.2" height="0.7"/></object>
                 <object name="Arm{0}" position="0.3 1.2 0"><BoxCollider size="0.1 0.6 0.1"/></object>
                 <object name="Twin{0}" layer="9" position="0.3 1.2 0"><BoxCollider size="0.1 0.6 0.1"/></object>
               </object>
               <object name="Crate{0}" static="true" layer="{3}" position="{1} 0.4 {4}"><BoxCollider/></object>)",
            i, 2.4f * float(i % 4), 2.6f * float(i / 4), i % 3 == 0 ? 2 : 0, 2.6f * float(i / 4) - 1.3f);
    }
    open(objects);
    run_frames();
    // Lifts each man by 0.1 after the first frame, so the men have moved while the crates have
    // not.
    for (int i = 0; i < 12; ++i)
        named("Man" + std::to_string(i)).set_position({2.4f * float(i % 4), 0.1f, 2.6f * float(i / 4)});
    run_frames();
    random::Stream stream(7);
    // No object here is in layer 15, so the last mask covers the case in which nothing can be hit.
    const LayerMask masks[] = {kDefaultRayMask, LayerMask::of(9), LayerMask::all(), LayerMask::of(2, 9),
                               LayerMask::of(15)};
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        // One arm slides up or down just before the rays are cast, so each round also asks about a
        // fresh change. Its sides stay in line with its twin's, and a ray can still meet both at
        // the same distance.
        named("Arm" + std::to_string(i % 12)).set_local_position({0.3f, 1.2f + stream.real(-0.2f, 0.2f), 0});
        const Vec3 origin{stream.real(-3, 10), stream.real(0, 2.5f), stream.real(-6, 12)};
        const Vec3 target{stream.real(0, 7.2f), stream.real(0, 2), stream.real(0, 5.2f)};
        const Ray ray{origin, target - origin};
        for (const LayerMask mask : masks) {
            for (const float range : {physics::kUnlimited, stream.real(1, 8)}) {
                const auto nearest = physics::raycast(ray, range, mask);
                const auto all = physics::raycast_all(ray, range, mask);
                ASSERT_EQ(nearest.has_value(), !all.empty()) << i;
                if (!nearest) continue;
                ++hits;
                EXPECT_EQ(nearest->object->name, all.front().object->name) << i;
                // Exact equality is meant: the quick search and the full one have to arrive at the
                // same hit and not just at a close one.
                EXPECT_EQ(nearest->distance, all.front().distance) << i;
            }
        }
    }
    // Guards against a test that passes because hardly anything was hit; 4000 queries are made.
    EXPECT_GT(hits, 500);
}

// A ray that wants only some colliders sees those where they are now, and never the rest, which wait where they were
// for the next query that wants them. Which it wants follows their tags as they change.
TEST_F(Queries, ARayThatPassesOverSomeCollidersLeavesThemForTheNext) {
    open(R"(<object name="Guard"><object name="Body" tag="Enemy"><BoxCollider/></object>
              <object name="Shield" position="0 0 -1"><BoxCollider size="1 1 0.1"/></object></object>)");
    // Passes over whatever is tagged as an enemy. At first that is Body, while Shield stands in
    // front of it and is wanted.
    const physics::Wanted no_enemies = [](const Collider& collider) { return collider.object().tag != "Enemy"; };
    const auto names_along = [](float x, const physics::Wanted& wanted) {
        std::vector<std::string> names;
        for (const auto& hit :
             physics::raycast_all({{x, 0, 0}, kForward}, physics::kUnlimited, kDefaultRayMask, wanted))
            names.push_back(hit.object->name);
        return names;
    };
    using Names = std::vector<std::string>;
    for (const float x : {1.0f, 2.0f, 3.0f}) {
        named("Guard").set_position({x, 0, 5});
        run_frames(4);
    }
    // A jump from 3 to 6 with no frame after it, so it is the queries that have to bring the
    // colliders up to date.
    named("Guard").set_position({6, 0, 5});
    // Shield is wanted and must no longer be seen at 3. Body may still be kept there, but it is
    // not wanted and must not show up.
    EXPECT_EQ(names_along(3, no_enemies), Names{});
    EXPECT_EQ(names_along(6, no_enemies), Names{"Shield"});
    // An empty condition wants everything. Body, passed over until now, has to be found at its new
    // place, behind Shield.
    EXPECT_EQ(names_along(6, {}), (Names{"Shield", "Body"}));
    EXPECT_EQ(names_along(3, {}), Names{});

    // What it said of each collider holds only until a tag changes.
    named("Guard").set_position({3, 0, 5});
    EXPECT_EQ(names_along(3, no_enemies), Names{"Shield"});
    named("Body").tag = "Untagged";
    named("Shield").tag = "Enemy";
    // Nothing has moved since the last query; just the tags have been swapped. An answer
    // remembered for each collider would give Shield again.
    EXPECT_EQ(names_along(3, no_enemies), Names{"Body"});
}

// Only static colliders without a body are scenery, and they are found where they are at the moment of asking.
TEST_F(Queries, FindTheSceneryAsItStandsNow) {
    open(R"(<object name="Deck" static="true" position="0 1 0"><BoxCollider size="4 0.2 4"/></object>
            <object name="Crate" position="0 2 0"><BoxCollider/></object>)");
    physics::Space& space = physics::Space::get();
    // Searches a box from y = 0 to 3, in which Crate lies as well; it is left out for not being
    // static. The records are turned into names at once and not kept.
    const auto scenery = [&] {
        physics::Space::Found found;
        space.find_scenery_near({{-1, 0, -1}, {1, 3, 1}}, found);
        std::vector<std::string> names;
        for (const physics::Proxy* proxy : found) names.push_back(proxy->collider->object().name);
        return names;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(scenery(), Names{"Deck"});
    const std::uint64_t version = space.scenery_version();
    named("Crate").set_position({0, 1.5f, 0});
    named("Deck").set_position({0, 5, 0});
    EXPECT_EQ(scenery(), Names{});
    // A change of this number tells its users that what they remember of the scenery may be out of
    // date.
    EXPECT_NE(space.scenery_version(), version);
    // Back in its old place first, so that the body added next is the one reason for the deck not
    // to be found.
    named("Deck").set_position({0, 1, 0});
    named("Deck").add<Rigidbody>();
    EXPECT_EQ(scenery(), Names{});
}

// A figure's bones stand wherever its clip or the code last put them, however far from where the rig would have them,
// and with the game paused as well.
TEST_F(Queries, SeeAFiguresBonesWhereverTheClipOrTheCodePutsThem) {
    write_asset("clips/wave.xml",
                R"(<clips><clip name="Wave" length="1"><key><Arm rotation="0 0 180"/></key></clip></clips>)");
    open(R"(<object name="Guard" position="0 0 5"><ClipPlayer clips="wave"/>
              <object name="Body"><object name="Arm" position="0 1.5 0"><Rigidbody kinematic="true"/>
                <object name="Hand" position="0 -0.5 0"><SphereCollider radius="0.1"/></object></object></object>
            </object>)");
    // Time stands still from here on, yet both the clip's pose and the moves made by code have to
    // reach the colliders.
    game_time::set_scale(0);
    const auto hits_hand = [](float x, float y) { return name_hit({{x, y, 0}, kForward}) == "Hand"; };
    ASSERT_TRUE(hits_hand(0, 1));

    named("Guard").get<ClipPlayer>()->play("Wave");
    run_frames();
    EXPECT_FALSE(hits_hand(0, 1));
    // The hand hangs 0.5 below an arm at 1.5, at y = 1. Half a turn of the arm puts it as far
    // above, at y = 2.
    EXPECT_TRUE(hits_hand(0, 2));

    named("Body").set_local_position({0, 10, 0});
    EXPECT_TRUE(hits_hand(0, 12));
    named("Guard").set_position({4, 0, 5});
    EXPECT_TRUE(hits_hand(4, 12));
    named("Arm").set_local_scale(Vec3(3));
    // The arm is at 11.5 and the hand 3 * 0.5 above it, at 13, with a radius of 0.3. The ray
    // passes 0.25 above that centre and would miss a hand that had kept its size.
    EXPECT_TRUE(hits_hand(4, 13.25f)) << "three times as far from the shoulder, and three times as thick";
    EXPECT_EQ(physics::overlap_sphere({4, 13.4f, 5}, 0.15f).size(), 1u);

    named("Body").set_active(false);
    EXPECT_FALSE(hits_hand(4, 13));
    // Switched back on with no frame in between, the hand must stand where the clip and the code
    // had left it.
    named("Body").set_active(true);
    EXPECT_TRUE(hits_hand(4, 13));
}

// However the scenery and the figures change between two queries, whether they move, switch off and on, come new or
// make the still tree rebalance itself, a query finds just those colliders whose shapes it touches, as each stands now.
TEST_F(Queries, FindJustWhatTouchesThroughAnyRunOfChanges) {
    std::string objects;
    for (int i = 0; i < 8; ++i) {
        objects += fmt::format(R"(<object name="Crate{0}" static="true" position="{1} 0.5 {2}"><BoxCollider/></object>
                                  <object name="Man{0}" position="{1} 0 {3}">
                                    <object name="Head{0}" position="0 1.6 0"><SphereCollider radius="0.15"/></object>
                                    <object name="Leg{0}" position="0 0.5 0"><CapsuleCollider radius="0.1"/></object>
                                  </object>)",
                               i, 2.0f * float(i % 4), 3.0f * float(i / 4), 3.0f * float(i / 4) + 1.5f);
    }
    open(objects);
    // Everything that a query could find, so that the expected answer can be worked out by trying
    // each in turn. Spheres added later are put in here too.
    std::vector<Ref<Collider>> colliders;
    for (int i = 0; i < 8; ++i)
        for (const char* part : {"Crate", "Head", "Leg"})
            colliders.push_back(named(part + std::to_string(i)).get<Collider>());

    random::Stream stream(11);
    const auto below = [&](int count) { return static_cast<int>(stream.next() % count); };
    const auto somewhere = [&] { return Vec3{stream.real(-1, 7), stream.real(0, 2), stream.real(-1, 6)}; };
    int found = 0;
    for (int round = 0; round < 600; ++round) {
        const std::string i = std::to_string(below(8));
        const bool crate = below(2);
        Object& changed = named((crate ? "Crate" : "Head") + i);
        switch (below(5)) {
            // A crate is kept at height zero, while a man may be put at any height up to 2.
            case 0: named((crate ? "Crate" : "Man") + i).set_position(somewhere() * Vec3{1, !crate, 1}); break;
            case 1: named("Head" + i).set_local_position({stream.real(-0.5f, 0.5f), 1.6f, 0}); break;
            // Off in one case out of three, so that most things stay in play.
            case 2: named((crate ? "Crate" : "Man") + i).set_active(below(3) > 0); break;
            // The new collider sits on the man's root, so it shares an object that has none of its
            // own at the start.
            case 3: colliders.push_back(named("Man" + i).add<SphereCollider>()); break;
            default: run_frames(1);
        }
        // Every other one where something has just changed, or had been before the change.
        const Vec3 centre = below(2) ? somewhere() : changed.position() + somewhere() * 0.2f;
        const float radius = stream.real(0.1f, 1.5f);
        std::vector<const Collider*> expected, actual;
        // The query has to come before the loop below: it brings the records up to date, and that
        // loop reads them without a flush.
        for (const auto& collider : physics::overlap_sphere(centre, radius)) actual.push_back(collider.get());
        for (const auto& collider : colliders) {
            const physics::Proxy* proxy = physics::Space::proxy_of(*collider);
            const physics::Shape sphere{.centre = centre, .radius = radius};
            // A collider without a record is not in play. A gap of zero counts as touching.
            if (proxy && physics::gap_between(sphere, proxy->shape).width <= 0) expected.push_back(collider.get());
        }
        // The order of the results is not part of the promise tested here, so both lists are
        // sorted by address before they are compared.
        std::ranges::sort(expected);
        std::ranges::sort(actual);
        ASSERT_EQ(actual, expected) << round;
        found += static_cast<int>(actual.size());
    }
    // Makes sure that the rounds did not agree merely by finding nothing.
    EXPECT_GT(found, 300);
}

TEST_F(Queries, ACharacterSlidesAlongAThinWall) {
    open(R"(<object position="0 -0.5 0"><BoxCollider size="50 1 50"/></object>
            <object position="0 1 2"><BoxCollider size="50 4 0"/></object>
            <object name="Walker" position="0 1.2 0"><CharacterController/></object>)");
    const auto controller = named("Walker").get<CharacterController>();
    // A single move of 6 towards a wall without thickness at z = 2, which would be jumped if just
    // the end were tested. The walker keeps the whole 3 along x, sinks from 1.2 to 1 until the
    // floor holds it, and stops 0.5 before the wall.
    controller->move({3, -1, 6});
    EXPECT_TRUE(is_near(named("Walker").position(), {3, 1, 1.5f}, 0.01f));
    EXPECT_TRUE(controller->is_grounded());
    controller->move(kUp);
    // The answer belongs to the latest move: going up ends the contact at once, without a frame.
    EXPECT_FALSE(controller->is_grounded());
}

}  // namespace
}  // namespace holdover
