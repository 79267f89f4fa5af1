/*
 * Plays out what particular enemies do in the yard: hostage takers and killers, helicopters with
 * their riders, and patrols. The scenes are put together from pieces of XML and started with play,
 * so a test takes over 6.5 s into the level. Wounds and deaths are sent as msg::Checkhealth
 * messages, small amounts for the one and a huge one for the other, and component fields, active
 * flags and positions are then watched as time passes. Times from until count from its call, so
 * the order of sends and waits is part of what a test measures.
 */
#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/missions/aishoot.h"
#include "game/missions/helicopters.h"
#include "game/missions/hostages.h"
#include "game/missions/instantiateplayers.h"
#include "game/missions/moveaiplayers.h"
#include "game/missions/yard_test.h"

namespace holdover {
namespace {

class RolesTest : public YardTest {
protected:
    // The 75 s put half-time at 37 whole seconds, which the killer's test counts on. Nine kills
    // are out of reach for the tests that kill one or two, so no win cuts them short.
    static constexpr const char* kRecord = R"(Enemiestokill="9" Timervalue="75" Statichealth="100")";
    // HostageCamera stands outside the hostage because the taker names it as well. The taker's
    // target, Aimpos, is also defined here, so kTaker needs kHostage beside it.
    static constexpr const char* kHostage = R"(
        <object name="HostageCamera"><Camera/></object>
        <use template="characters/hostage" name="Captive" tag="Hostage" position="10 0 30">
          <Hostagehit Cameraobj="HostageCamera"/>
          <CapsuleCollider radius="0.3" height="1.2" center="0 0.6 0"/>
          <object name="Hostagepos" position="0 0 3"/>
          <object name="Aimpos" position="0 0.8 0"/>
        </use>)";
    static constexpr const char* kTaker = R"(
        <use template="enemies/rifleman" position="10 0.88 32">
          <MoveAI Stayhere="true" Health="100"/>
          <HostageAI Playeranim="Model" Targetobject="Aimpos" Hostagecamera="HostageCamera"/>
        </use>)";

    // Looks the hostage up by name at each call, so his object must still be in the scene after
    // his death.
    bool hostage_lives() { return object("Captive").get<Hostagehit>()->Health > 0; }
};

TEST_F(RolesTest, AWoundedTakerExecutesHisHostageCountingFromTheFirstHit) {
    play(kRecord, std::string(kMission) + kHostage + kTaker);
    Object& taker = living()[0]->object();
    send(taker, msg::Checkhealth{10});
    game().wait(3);
    // The second hit must not restart the count. The execution comes 3 + 5.5 = 8.5 s after the
    // first hit; a restarted count would show up below as 8.5 instead of 5.5.
    send(taker, msg::Checkhealth{10});
    EXPECT_NEAR(game().until([&] { return !hostage_lives(); }, 10).value_or(0), 5.5f, 0.2f);
    EXPECT_TRUE(game().until(is_lost, 4));
}

TEST_F(RolesTest, KillingTheTakerInTimeSavesTheHostage) {
    play(kRecord, std::string(kMission) + kHostage + kTaker);
    send(living()[0]->object(), msg::Checkhealth{10});
    // 6 s is within the 8.5 s before the execution, and the 15 s of watching go well past the
    // moment at which the shot and the loss would have come.
    game().wait(6);
    kill(living()[0]->object());
    EXPECT_FALSE(game().until(is_lost, 15));
}

TEST_F(RolesTest, AKillerSetsOffAtHalfTimeAndShootsTheHostage) {
    play(kRecord, std::string(kMission) + kHostage + R"(
        <use template="enemies/rifleman" position="-10 0.88 40"><MoveAI Stayhere="true"/><HostageAI2/></use>)");
    const HostageAI2& killer = *living()[0]->object().get<HostageAI2>();
    // Half of 75 is taken as 37 whole seconds and play has used 6.5 of them, so he sets off 30.5 s
    // from here.
    EXPECT_NEAR(game().until([&] { return killer.Activenow; }, 40).value_or(0), 37 - 6.5f, 0.2f);
    ASSERT_TRUE(game().until([&] { return !hostage_lives(); }, 12));
    // A moment after the fatal shot he lowers his gun and stands at ease.
    const Object& tracers = *killer.object().descendant("Tracers");
    EXPECT_NEAR(game().until([&] { return !tracers.active_self(); }, 3).value_or(0), 1.5f, 0.05f);
    EXPECT_TRUE(living()[0]->Playeranim->is_in("AI_Idle_Stand1"));
    EXPECT_TRUE(game().until(is_lost, 12));
    EXPECT_FALSE(hostage_lives());
}

TEST_F(RolesTest, AHelicopterCarriesItsRiderStopsAtHisDeathAndThenLeaves) {
    play(kRecord, std::string(kMission) + R"(
        <object name="Hover" position="8 9 30"/>
        <object name="Exit" position="60 30 90"/>
        <object name="Helicopter" position="-20 20 60">
          <Helimove Helienemyobj="Rider" Finalpoint="Exit" Movepoints="Hover" Helixtop="Rotor"/>
          <object name="Rotor"><Heliwing Axisname="Y"/></object>
          <use template="level/enemy" name="Rider" role="rider" active="false">
            <Helienemy Enemypos="Seat" Helicopterobject="Helicopter"/>
          </use>
          <object name="Seat" position="0 0 -1"/>
        </object>)");
    // An ObjectRef tests false once its object is destroyed, which the last check needs; a plain
    // reference would dangle by then.
    const ObjectRef helicopter = object("Helicopter");
    Object& rider = living().at(0)->object();
    // During play the helicopter has flown from (-20, 20, 60) to Hover, and the seat at z -1 in
    // its frame puts the rider at z 29.
    EXPECT_LT(distance(rider.position(), Vec3(8, 9, 29)), 0.5f);
    MoveAI::Isattacking = true;
    game().tap("Dock");
    game().wait(5);
    EXPECT_LT(Player::Mee->Health, 100);

    kill(rider);
    game().wait(4.5f);
    // For 4.5 s after the death it still holds its place; 5 s later it is almost at Exit, z 90,
    // and within another second it is gone.
    EXPECT_LT(distance(helicopter->position(), Vec3(8, 9, 30)), 0.5f);
    game().wait(5);
    EXPECT_GT(helicopter->position().z, 89);
    game().wait(1);
    EXPECT_FALSE(helicopter);
}

// A rider's rifle that falls on the cabin's floor lies on its slats, not through them. Nine gunships hover over the
// yard; where each rifle comes to rest, out of the door or on the floor, is the fall's own.
TEST_F(RolesTest, ARidersRifleThatStaysInTheCabinLiesOnTheFloorsSlats) {
    // Measured in the helicopter's own frame: the height of the slats' upper faces and half the
    // floor's extent each way. kAtRest is the speed up to which a rifle counts as lying still.
    constexpr float kSlatTops = 0.81f, kFloorHalfWidth = 1.3f, kFloorHalfLength = 1.4f, kAtRest = 0.05f;
    std::string squad;
    // Three rows of three, 16 apart, with every second helicopter 1 higher. Number 5 hovers at
    // (16, 10, 42), from 5 % 3 = 2, 5 % 2 = 1 and 5 / 3 = 1, and enters from (16, 13, 36).
    for (int i = 0; i < 9; ++i)
        squad += fmt::format(R"(<use template="level/helicopter" position="{0} {1} {2}" entry="{0} {3} {4}"/>)",
                             i % 3 * 16 - 16, 9 + i % 2, 26 + i / 3 * 16, 12 + i % 2, 20 + i / 3 * 16);
    play(kRecord, std::string(kMission) + squad);
    game().wait(6);
    // Taken before the kills, because living() leaves out the dead and their rifles are found
    // through them below.
    const auto riders = living();
    ASSERT_EQ(riders.size(), 9u);
    for (const Ref<MoveAI>& rider : riders) {
        kill(rider->object());
        send(rider->object(), msg::Dieanim{});
    }
    game().wait(3);
    int on_the_floor = 0;
    for (const Ref<MoveAI>& rider : riders) {
        const Object& gun = *rider->object().descendant("Gun");
        const BoxCollider& box = *gun.get<BoxCollider>();
        const auto seat = rider->object().get<Helienemy>();
        ASSERT_TRUE(seat && seat->Helicopterobject);
        const ObjectRef helicopter = seat->Helicopterobject;
        // Takes a point from the rifle's frame to the world and on into the helicopter's, so
        // heights compare with kSlatTops wherever the helicopter hovers and however it is turned.
        const Mat4 into_cabin = glm::inverse(helicopter->to_world()) * gun.to_world();
        // One still falling may be passing the sill, and one at rest across it hangs down outside: only the corners
        // of a rifle at rest that lie over the floor tell.
        if (glm::length(gun.get<Rigidbody>()->velocity()) > kAtRest) continue;
        bool over_the_floor = false;
        // The three bits of corner pick the sign on each axis: 5 is 101 in binary, so +x, -y, +z.
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 half = box.size() / 2.0f;
            const Vec3 local = box.center() + Vec3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                                   corner & 4 ? half.z : -half.z);
            const Vec3 at = into_cabin * Vec4(local, 1);
            // Corners beyond the floor's edge or below the helicopter's origin say nothing about
            // the slats. A corner that passes with a height of 0.78 is reported as 0.03 into them.
            if (std::abs(at.x) > kFloorHalfWidth || std::abs(at.z) > kFloorHalfLength || at.y < 0) continue;
            over_the_floor = true;
            EXPECT_GE(at.y, kSlatTops) << "a rifle on the floor lies " << kSlatTops - at.y << " into the slats";
        }
        // Adds 1 for a rifle, however many of its corners lie over the floor.
        on_the_floor += over_the_floor;
    }
    // Without this the test would pass with every rifle out of the door and nothing measured.
    EXPECT_GE(on_the_floor, 2) << "too few rifles stayed in their cabins to show how they lie";
}

TEST_F(RolesTest, SimplePatrolsWalkUntilOneIsHitAndADeathCountsOnce) {
    play(kRecord, R"(
        <use template="level/mission"><at path="Waypoints"><object name="Cube" position="10 0 40"/></at></use>
        <object name="Simple" position="-10 0 30"><NavAgent/><Moveaiplayers Health="30" Gunobject="Gun"/><object name="Gun"/></object>)");
    Object& soldier = object("Simple");
    // Having started at x -10, he has covered more than 8 m toward the waypoint during play.
    EXPECT_GT(soldier.position().x, -2);
    // 10 of his 30 health only wounds him, so his state can leave Walk while he is alive.
    send(soldier, msg::Checkhealth{10});
    EXPECT_TRUE(game().until([&] { return soldier.get<Moveaiplayers>()->State != Moveaiplayers::Activity::Walk; }, 30));
    // The second message reaches a man who is already dead and must not raise the count.
    kill(soldier);
    kill(soldier);
    EXPECT_EQ(Leveltarget::Mee->Enemieskilled, 1);
}

// Taking cover is only a run to another place: once he has opened fire his gun stays on through every later action.
TEST_F(RolesTest, APatrolmanWhoHasOpenedFireKeepsFiringAsHeRunsForCover) {
    play(R"(Enemiestokill="9" Timervalue="300")", R"(
        <use template="level/mission"><at path="Waypoints">
          <object name="Cube" position="10 0 40"/><object name="Cube" position="-10 0 40"/>
        </at></use>
        <use template="level/patrol" position="-10 0 30"/>)");
    // The patrol object only brings the man in: Instantiateplayers creates him and keeps him in
    // Created, so he can be fetched once play has run.
    Object& patrolman = *object("Patrol").get<Instantiateplayers>()->Created;
    const Moveaiplayers& soldier = *patrolman.get<Moveaiplayers>();
    const ObjectRef tracers = patrolman.get<AIshoot>()->Bulletefftct;
    send(patrolman, msg::Checkhealth{1});
    ASSERT_TRUE(game().until([&] { return soldier.State == Moveaiplayers::Activity::Fire; }, 20));
    // The gun is checked every 0.1 s for 30 s, as a gap in the fire between two actions would slip
    // past a single check at the end. took_cover shows that a run for cover fell within that time;
    // without one the loop would prove nothing.
    bool took_cover = false;
    for (int step = 0; step < 300; ++step) {
        game().wait(0.1f);
        took_cover |= soldier.State == Moveaiplayers::Activity::Hide;
        ASSERT_TRUE(tracers->active_self()) << "after " << step / 10.0f << " s";
    }
    EXPECT_TRUE(took_cover);
}

// The alert that his own death raises, and the fight of his comrades, leave his gun silent.
TEST_F(RolesTest, APatrolmanKilledBeforeTheAlertNeverOpensFire) {
    play(kRecord, R"(
        <use template="level/mission"><at path="Waypoints"><object name="Cube" position="10 0 40"/></at></use>
        <use template="level/patrol" name="A" position="-10 0 30"/><use template="level/patrol" name="B" position="8 0 30"/>)");
    Object& first = *object("A").get<Instantiateplayers>()->Created;
    Object& second = *object("B").get<Instantiateplayers>()->Created;
    kill(first);
    // B opening fire shows that the alert has gone out, so A would be firing by now if the dead
    // could answer it.
    ASSERT_TRUE(game().until([&] { return second.get<AIshoot>()->Bulletefftct->active_self(); }, 30));
    send(second, msg::Checkhealth{1e6f});
    game().wait(12);
    EXPECT_FALSE(first.get<AIshoot>()->Bulletefftct->active_self());
    EXPECT_FALSE(second.get<AIshoot>()->Bulletefftct->active_self());
    EXPECT_EQ(Leveltarget::Mee->Enemieskilled, 2);
}

TEST_F(RolesTest, AShotPatrolmanFallsAllTheWayToTheGround) {
    play(kRecord, R"(
        <use template="level/mission"><at path="Waypoints"><object name="Cube" position="10 0 40"/></at></use>
        <use template="level/patrol" position="-10 0 30"/>)");
    Object& patrolman = *object("Patrol").get<Instantiateplayers>()->Created;
    kill(patrolman);
    game().wait(4);
    // Checks from chest to shin, so that a body left partly raised is caught as well; a height
    // above 0 rules out sinking through the ground.
    for (const char* bone : {"Hips", "Chest", "ThighL", "ShinR"}) {
        SCOPED_TRACE(bone);
        const Vec3 place = patrolman.descendant(bone)->position();
        EXPECT_GT(place.y, 0);
        EXPECT_LT(place.y, 0.45f) << "he lies on the ground, not hanging from where his hips were";
    }
}

}  // namespace
}  // namespace holdover
