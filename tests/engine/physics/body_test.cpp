/*
 * Runs small scenes written as markup and checks where rigid bodies come to rest, how fast they
 * move and when they sleep. A test opens a scene, finds objects by name, pushes or alters their
 * bodies, then lets time pass by frames, by seconds or by single fixed steps before it reads
 * positions. The two ragdoll tests share one soldier and one routine that poses him from a seed
 * and then hands his bones to the simulation. Expected heights follow from the markup: a floor's
 * top lies at y = 0, so a box rests at half its height.
 */
#include <fmt/core.h>

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/support/engine_test.h"
#include "engine/systems.h"

namespace holdover {
namespace {

// A soldier of 70 kg in a walking capsule, with a body on the model and a gun in each hand.
constexpr const char* kRange = R"(
<define name="limb">
  <object name="{name}" position="{at}">
    <CapsuleCollider radius="0.07" height="{long}" center="0 {-long / 2} 0"/>
    <Rigidbody mass="{mass}" kinematic="true"/><Joint low="{low}" high="{high}"/><slot/>
  </object>
</define>
<object position="0 -0.5 0" static="true"><BoxCollider size="600 1 600"/></object>
<object position="40 0.5 62" static="true"><BoxCollider size="2 1 1"/></object>
<object name="Soldier" position="40 0.9 60"><CapsuleCollider radius="0.35" height="1.8"/>
  <object name="Model" position="0 -0.9 0"><Rigidbody kinematic="true"/><BoxCollider size="0.2" center="0 0.1 0"/>
    <object name="Hips" position="0 0.98 0"><BoxCollider size="0.32 0.2 0.22"/><Rigidbody mass="12" kinematic="true"/>
      <object name="Chest" position="0 0.1 0"><BoxCollider size="0.36 0.44 0.24" center="0 0.22 0"/>
        <Rigidbody mass="20" kinematic="true"/><Joint low="-20 -25 -15" high="45 25 15"/>
        <object name="Head" position="0 0.48 0"><SphereCollider radius="0.12" center="0 0.12 0"/>
          <Rigidbody mass="5" kinematic="true"/><Joint/></object>
        <each side="-1; 1">
          <call macro="limb" name="Arm" at="{side * 0.24} 0.4 0" long="0.3" mass="2.5" low="-120 -40 -70" high="40 40 70">
            <call macro="limb" name="Forearm" at="0 -0.3 0" long="0.3" mass="1.5" low="-130 0 0" high="0">
              <object name="Gun" position="0 -0.3 0"><BoxCollider size="0.05 0.15 0.7"/><Rigidbody kinematic="true"/></object>
            </call>
          </call>
        </each>
      </object>
      <each side="-1; 1">
        <call macro="limb" name="Thigh" at="{side * 0.1} -0.08 0" long="0.45" mass="8" low="-100 -20 -30" high="20 20 30">
          <call macro="limb" name="Shin" at="0 -0.45 0" long="0.45" mass="4.5" low="0" high="130 0 0"/>
        </call>
      </each>
    </object>
  </object>
</object>)";

// One way to die. With the defaults the soldier drops from his upright pose, since a force of zero
// pushes nothing.
struct Death {
    const char* what;
    // Distance by which the model is lowered before it goes limp. The feet start at the floor's
    // top, so 0.3 puts them 0.3 inside the floor.
    float sunk = 0;
    // Distance by which the model is moved along z towards the crate. The crate's near face is at
    // z = 61.5 and the soldier stands at 60, so 1.5 puts his middle on that face, with half of
    // each leg inside.
    float into_crate = 0;
    // Degrees by which each joint may be turned at random, whatever its limits.
    float contortion = 0;
    const char* struck = "Chest";
    float force = 0;
};

class Bodies : public EngineTest {
protected:
    // Gives the world centres of the colliders on the model and below it. While the hierarchy
    // stays the same, two calls list them in the same order, so whole lists can be compared
    // element by element.
    static std::vector<Vec3> places() {
        std::vector<Vec3> found;
        for (const auto& collider : named("Model").get_all_below<Collider>()) found.push_back(collider->world_center());
        return found;
    }

    // Poses first and frees last: the bones are moved while they are still kinematic, so the
    // simulation starts from the finished pose, overlaps and broken joint limits included. The
    // same death and seed give the same start.
    void die(const Death& death, int seed) {
        open(kRange);
        run_frames();
        random::Stream dice(seed);
        named("Model").translate({0, -death.sunk, death.into_crate});
        // Turns add up down the limbs, because a child bone is carried by its parent's turn. The
        // braces draw the three numbers from left to right, as the language demands, so a seed
        // fixes which axis gets which number.
        for (const auto& joint : named("Hips").get_all_below<Joint>())
            joint->object().rotate(Vec3{dice.real(-1, 1), dice.real(-1, 1), dice.real(-1, 1)} * death.contortion);
        // Takes in the body on the model itself and the guns, not just the jointed bones.
        for (const auto& body : named("Model").get_all_below<Rigidbody>()) body->set_kinematic(false);
        // The point is far outside the body, as the bullet camera's is.
        named(death.struck).get<Rigidbody>()->add_force_at(-kForward * death.force, kForward);
    }
};

TEST_F(Bodies, RagdollsFallInOnePieceAndSleep) {
    // Seeds run from 1 in the order of this list, so a death put in the middle changes the poses
    // of those after it.
    const Death deaths[] = {{.what = "standing"},
                            {.what = "in the floor", .sunk = 0.3f, .contortion = 20},
                            {.what = "in a crate", .into_crate = 1.5f, .contortion = 20},
                            {.what = "outside the limits", .contortion = 80},
                            {.what = "shot in the head", .contortion = 10, .struck = "Head", .force = 2000},
                            {.what = "blasted on an arm", .contortion = 10, .struck = "Forearm", .force = 4000}};
    int seed = 0;
    for (const Death& death : deaths) {
        SCOPED_TRACE(death.what);
        die(death, ++seed);
        const auto joints = named("Hips").get_all_below<Joint>();
        // Where each bone hangs in its parent. A sound joint lets a bone turn but keeps this
        // point, so the distance from it tells how far the joint has been pulled apart. The random
        // turns of the pose do not alter it.
        std::vector<Vec3> sockets;
        for (const auto& joint : joints) sockets.push_back(joint->object().local_position());

        float fastest = 0, stretch = 0;
        const long still = physics::steps_in_motion();
        // Eight seconds at 60 frames each. Speed and stretch are looked at after every frame, so
        // one wild frame fails the test even if the body lies quietly at the end.
        for (int frame = 0; frame < 8 * 60; ++frame) {
            run_frames();
            for (std::size_t i = 0; i < joints.size(); ++i) {
                stretch = std::max(stretch, distance(joints[i]->object().local_position(), sockets[i]));
                fastest = std::max(fastest, length(joints[i]->object().get<Rigidbody>()->velocity()));
            }
        }
        // Under ordinary gravity a head falling freely from 1.56 would land at about 5.5 per
        // second. A limit of 9 leaves room for a shot but catches bones flung out of the floor or
        // the crate.
        EXPECT_LT(fastest, 9);
        EXPECT_LT(stretch, 0.07f);
        const std::vector<Vec3> rest = places();
        for (const Vec3& place : rest) {
            EXPECT_GT(place.y, 0);
            // Measured from the spot on the floor where the soldier stood.
            EXPECT_LT(distance(place, {40, 0, 60}), 3.5f);
        }
        // The hips start at 0.98, so this tells a body that has collapsed from one that still
        // stands.
        EXPECT_LT(named("Hips").position().y, 0.6f);
        // The shin's joint allows 0 to 130 degrees about x; five degrees of give are accepted
        // below zero.
        EXPECT_GT(signed_angle(named("Shin").local_euler().x), -5) << "knees bend one way";
        // Once every bone sleeps, Bullet is not run at all.
        const long in_motion = physics::steps_in_motion();
        // Shows that the counter did run during the fall. Without this, the equality below would
        // also hold for a counter that never moves.
        EXPECT_GT(in_motion, still);
        run_frames(10);
        // Compared exactly: a sleeping bone may not creep by even the last bit.
        EXPECT_EQ(places(), rest);
        EXPECT_EQ(physics::steps_in_motion(), in_motion);
    }
}

// Into water, say, where there is no bottom: it would fall for seconds to the abyss, unseen.
TEST_F(Bodies, WhatFallsPastTheLowestSceneryStopsJustBelowIt) {
    // The crate starts at x = 40, well beside the floor, which ends at x = 10 and whose underside
    // is at y = -1. A free fall of three seconds would take it some 44 down, yet it has to be
    // found between -2.5 and -2, without speed, and at exactly the same place a second later.
    open(R"(<object position="0 -0.5 0" static="true"><BoxCollider size="20 1 20"/></object>
            <object name="Crate" position="40 3 0"><BoxCollider size="0.4"/><Rigidbody/></object>)");
    const auto crate = named("Crate").get<Rigidbody>();
    run_seconds(3);
    const Vec3 sunk = named("Crate").position();
    EXPECT_LT(sunk.y, -2);
    EXPECT_GT(sunk.y, -2.5f);
    EXPECT_EQ(crate->velocity(), Vec3());
    run_seconds(1);
    EXPECT_EQ(named("Crate").position(), sunk);
}

TEST_F(Bodies, TheSameDeathEndsInTheSamePlace) {
    const auto fall = [&] {
        die({.into_crate = 1.5f, .contortion = 40, .force = 1000}, 7);
        // Fixed steps are called directly, so both runs take exactly 100 of them, and the results
        // are compared bit for bit.
        for (int step = 0; step < 100; ++step) physics::step(game_time::kFixedStep);
        return places();
    };
    EXPECT_EQ(fall(), fall());
}

// A body nested in another is part of its figure and passes through it; one of its own lands on it.
TEST_F(Bodies, OnlyBodiesOfDifferentFiguresCollide) {
    // Inner starts wholly within Lower, so the two would be driven apart if they collided. Both
    // are 0.6 high and settle with their centres at 0.3. Upper lands on Lower's top at 0.6, which
    // puts its own centre at 0.9; its shift of 0.1 is too small to tip it off.
    open(R"(<object position="0 -0.5 0" static="true"><BoxCollider size="40 1 40"/></object>
            <object name="Lower" position="0 0.35 0"><BoxCollider size="0.6"/><Rigidbody/>
              <object name="Inner"><BoxCollider size="0.4 0.6 0.4"/><Rigidbody/></object></object>
            <object name="Upper" position="0.1 1.3 0"><BoxCollider size="0.6"/><Rigidbody/></object>)");
    run_seconds(2);
    EXPECT_NEAR(named("Lower").position().y, 0.3f, 0.03f);
    EXPECT_LT(distance(named("Inner").position(), named("Lower").position()), 0.03f);
    EXPECT_NEAR(named("Upper").position().y, 0.9f, 0.03f);
}

// Two colliders told to ignore each other pass through each other until they are told to heed each other again.
TEST_F(Bodies, ABoxThatHeedsAShelfAgainLandsOnIt) {
    open(R"(<object position="0 -0.5 0" static="true"><BoxCollider size="40 1 40"/></object>
            <object name="Shelf" position="0 1 0" static="true"><BoxCollider size="4 0.1 4"/></object>
            <each name="Heeding; Ignoring" x="-1; 1">
              <object name="{name}" position="{x} 2.5 0"><BoxCollider size="0.4"/><Rigidbody/></object>
            </each>)");
    Collider& shelf = *named("Shelf").get<Collider>();
    for (const char* name : {"Heeding", "Ignoring"}) physics::ignore_collisions(*named(name).get<Collider>(), shelf);
    // In 0.3 seconds a box falls about 0.44, from 2.5 to 2.06, and is still above the shelf, whose
    // top is at 1.05. Heeding therefore has to begin before the two meet.
    run_seconds(0.3f);
    // The pair is named in the other order than when it was ignored, so the order of the two
    // colliders must not matter.
    physics::heed_collisions(shelf, *named("Heeding").get<Collider>());
    run_seconds(2);
    // The shelf's top at 1.05 plus half a box gives 1.25; the box that still ignores the shelf
    // ends on the floor at 0.2.
    EXPECT_NEAR(named("Heeding").position().y, 1.25f, 0.03f);
    EXPECT_NEAR(named("Ignoring").position().y, 0.2f, 0.03f);
}

// A body of several colliders meets others with each of them on its own: the part told to ignore a shelf sinks through
// it, while the rest of the body comes to rest on it.
TEST_F(Bodies, APartThatIgnoresAShelfSinksThroughItWhileTheRestLands) {
    open(R"(<object position="0 -0.5 0" static="true"><BoxCollider size="40 1 40"/></object>
            <object name="Shelf" position="0 1 0" static="true"><BoxCollider size="4 0.1 4"/></object>
            <object name="Post" position="0 2.5 0"><BoxCollider size="0.4"/><Rigidbody/>
              <object name="Peg" position="0 -0.35 0"><BoxCollider size="0.1 0.3 0.1"/></object>
            </object>)");
    physics::ignore_collisions(*named("Peg").get<Collider>(), *named("Shelf").get<Collider>());
    run_seconds(2);
    // The three possible outcomes have different heights. With the peg hanging through the shelf,
    // the post's box rests at 1.05 + 0.2 = 1.25. A peg that met the shelf would hold the post at
    // 1.55, and a whole body that ignored it would stand on its peg on the floor at 0.5.
    EXPECT_NEAR(named("Post").position().y, 1.25f, 0.03f);
    EXPECT_LT(glm::length(named("Post").get<Rigidbody>()->velocity()), 0.01f);
}

// A body of one collider collides with that collider's own shape, wherever it lies and however it is turned.
TEST_F(Bodies, ABodyOfOneColliderLandsOnItsShape) {
    open(R"(<object position="0 -0.5 0" static="true"><BoxCollider size="40 1 40"/></object>
            <object name="Centred" position="0 0.5 0"><BoxCollider size="0.4"/><Rigidbody/></object>
            <object name="Offset" position="3 0.5 0"><BoxCollider size="0.4" center="0 0.6 0"/><Rigidbody/></object>
            <object name="Upright" position="6 0.5 0"><Rigidbody/>
              <object position="0 1 0" rotation="0 0 90"><BoxCollider size="2 0.6 0.6"/></object></object>)");
    run_seconds(2);
    // Heights of the collider's centre, not of the object. Offset's box lies 0.6 above its object,
    // so the object itself sinks to -0.4 when the box rests at 0.2. Upright's box is 2 long and
    // turned on end, so its centre rests at 1.
    const struct {
        const char* name;
        float centre_height;
    } landings[] = {{"Centred", 0.2f}, {"Offset", 0.2f}, {"Upright", 1}};
    for (const auto& [name, centre_height] : landings)
        EXPECT_NEAR(named(name).get_all_below<Collider>().front()->world_center().y, centre_height, 0.03f) << name;
}

// Moves a parent and a bullet by code in every frame. The head, a weightless body, has to keep its
// local position exactly, while the bullet must advance evenly although its object is turned all
// the time.
TEST_F(Bodies, AWeightlessBodyStaysWithItsParentAndABulletFliesSmoothlyInSlowMotion) {
    open(R"(<object name="Neck"><object name="Head"><SphereCollider/><Rigidbody use_gravity="false"/></object></object>
            <object name="Bullet"><SphereCollider radius="0.01" trigger="true"/><Rigidbody use_gravity="false"/></object>)");
    Object& bullet = named("Bullet");
    game_time::set_scale(0.25f);
    for (int frame = 0; frame < 60; ++frame) {
        named("Neck").translate(kUp * 0.1f);
        bullet.get<Rigidbody>()->set_velocity(kRight * 24.0f);
        bullet.rotate({10, 0, 0});
        const Vec3 before = bullet.position();
        run_frames();
        if (frame < 10) continue;
        // At a quarter of normal speed a frame is 1/240 of a second of game time, so 24 per second
        // gives 0.1 a frame. A bullet shown at whole fixed steps alone could stand still in one
        // frame and jump in the next. The first ten frames are left to settle.
        EXPECT_TRUE(is_near(bullet.position() - before, kRight * 0.1f)) << frame;
    }
    EXPECT_EQ(named("Head").local_position(), Vec3());

    // The bullet keeps its speed through the jump: ten frames of 0.1 take it from x = 0 to about
    // 1. The wide tolerance allows for the lag between the body and what is shown.
    bullet.set_position({0, 50, 0});
    run_frames(10);
    EXPECT_TRUE(is_near(bullet.position(), {1, 50, 0}, 0.6f));
    bullet.get<Rigidbody>()->set_kinematic(true);
    const Vec3 stopped = bullet.position();
    run_frames(10);
    EXPECT_EQ(bullet.position(), stopped);
}

// The ten quiet frames come first, so each kind of push has to set going a body that has done
// nothing yet. Held gets its push while kinematic and is freed ten frames later; it must then stay
// at exactly 5.
TEST_F(Bodies, AWeightlessBodyWaitsForItsFirstPushAndOneGivenWhileKinematicIsForgotten) {
    open(R"(<each name="Forced; Aimed; Sped; Held" x="0; 2; 4; 6">
              <object name="{name}" position="{x} 5 0"><SphereCollider radius="0.2"/><Rigidbody use_gravity="false"/>
              </object></each>)");
    const auto body = [](const char* name) { return named(name).get<Rigidbody>(); };
    body("Held")->set_kinematic(true);
    run_frames(10);
    for (const char* name : {"Forced", "Aimed", "Sped", "Held"}) EXPECT_EQ(named(name).position().y, 5) << name;

    body("Forced")->add_force(kUp * 300.0f);
    body("Aimed")->add_force_at(kUp * 300.0f, named("Aimed").position() + kRight * 0.1f);
    body("Sped")->set_velocity(kUp * 5.0f);
    body("Held")->add_force(kUp * 300.0f);
    run_frames(10);
    body("Held")->set_kinematic(false);
    run_frames(10);
    for (const char* name : {"Forced", "Aimed", "Sped"}) EXPECT_GT(named(name).position().y, 5.5f) << name;
    EXPECT_EQ(named("Held").position().y, 5);
}

TEST_F(Bodies, AnExplosionPushesLessWithDistanceAndThrowsUpward) {
    open(R"(<each x="0; 1; 3; 6"><object name="Crate{x}" position="{x} 0 0"><BoxCollider size="0.2"/>
              <Rigidbody use_gravity="false"/></object></each>)");
    run_frames();
    constexpr float kForce = 100, kRadius = 5, kLift = 1;
    for (const char* name : {"Crate0", "Crate1", "Crate3", "Crate6"})
        named(name).get<Rigidbody>()->add_explosion_force(kForce, {}, kRadius, kLift);
    // A single step, so the force acts once and each velocity can be worked out by hand.
    physics::step(game_time::kFixedStep);

    // One step of the force on a body of 1 kg, along the way from a centre one unit lower.
    const auto pushed = [&](float x) {
        // Distance to the true centre sets the strength, while the lift changes just the
        // direction. At x = 1 the strength is 100 * 0.8 = 80, at 3 it is 40, and at 6, beyond the
        // radius of 5, it is cut off at zero instead of turning into a pull. At x = 0 the push is
        // straight up.
        return unit(Vec3(x, kLift, 0)) * (kForce * game_time::kFixedStep * std::max(0.0f, 1 - x / kRadius));
    };
    for (const float x : {0, 1, 3, 6}) {
        SCOPED_TRACE(x);
        // The float has to print as 3 and not 3.0 for the name to match the one made by the
        // markup.
        EXPECT_TRUE(is_near(named(fmt::format("Crate{}", x)).get<Rigidbody>()->velocity(), pushed(x), 0.01f));
    }
}

}  // namespace
}  // namespace holdover
