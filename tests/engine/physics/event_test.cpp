/*
 * Records the trigger, collision and pointer events that components are told of and compares them,
 * order included, with what each test expects. Ears append lines to one list shared by the whole
 * program, and a Bell can add an Ear to another object while events are still being handed out.
 * Most tests work through a helper that moves one object, empties the list, runs one fixed step
 * and returns what that step reported. The first such step in a test often just sets the place
 * from which the next one sweeps.
 */
#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "engine/support/engine_test.h"
#include "engine/systems.h"

namespace holdover {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Lines stand in the order in which the events were delivered, such as "Zone enter Man": who heard
// it, what happened, and the other object. Being global, it outlives a test and is emptied in
// SetUp.
std::vector<std::string> heard;

class Ear : public Component {
public:
    // When set, the object switches itself off on its first entry, in the middle of a step that
    // may hold more entries for it.
    bool spent_by_entry = false;

    void describe(Fields& f) override { f("spent_by_entry", spent_by_entry); }
    void on_trigger_enter(Collider& other) override {
        note("enter " + other.object().name);
        // The entry is noted before this, so the list still shows what ended the object.
        if (spent_by_entry) object().set_active(false);
    }
    void on_trigger_stay(Collider& other) override { note("stay " + other.object().name); }
    void on_trigger_exit(Collider& other) override { note("exit " + other.object().name); }
    void on_collision_enter(Collider& other) override { note("hit " + other.object().name); }
    void on_press() override { note("press"); }
    void on_release() override { note("release"); }
    void on_click() override { note("click"); }

private:
    void note(const std::string& event) { heard.push_back(object().name + " " + event); }
};

// On entry, or on its first stay, gives an object that ignored stays a component that hears them.
class Bell : public Component {
public:
    // Name of the object that gets the Ear; it must be in the scene when the bell rings. Empty
    // means there is nothing left to do.
    std::string wakes;
    bool rings_on_stay = false;

    void describe(Fields& f) override {
        f("wakes", wakes);
        f("rings_on_stay", rings_on_stay);
    }
    void on_trigger_enter(Collider& /*other*/) override {
        if (!rings_on_stay) ring();
    }
    void on_trigger_stay(Collider& /*other*/) override {
        if (rings_on_stay) ring();
    }

private:
    // Rings once, because the name is cleared afterwards. Otherwise each further stay would add
    // another Ear, and each event would be noted several times.
    void ring() {
        if (!wakes.empty()) scene::find(wakes)->add<Ear>();
        wakes.clear();
    }
};

class PhysicsEvents : public EngineTest {
protected:
    // The two components are registered before a test opens its scene, because the markup refers
    // to them by these names.
    void SetUp() override {
        EngineTest::SetUp();
        registry::add<Ear>("Ear");
        registry::add<Bell>("Bell");
        heard.clear();
    }

    static std::vector<std::string> step_with(std::string_view name, Vec3 position) {
        named(name).set_position(position);
        // Emptied after the move and just before the step, so events from earlier frames or steps
        // do not get into the result. A copy is returned, which later steps leave alone.
        heard.clear();
        physics::step(game_time::kFixedStep);
        return heard;
    }
};

// Whichever trigger goes, the others go on hearing.
TEST_F(PhysicsEvents, TheTriggersLeftHearOnWhenOthersGo) {
    open(R"(<object name="A"><BoxCollider size="2" trigger="true"/><Ear/></object>
            <object name="B"><BoxCollider size="2" trigger="true"/><Ear/></object>
            <object name="C"><BoxCollider size="2" trigger="true"/><Ear/></object>
            <object name="Man" position="5 0 0"><CapsuleCollider/><Rigidbody kinematic="true"/></object>)");
    named("A").destroy();
    run_frames();
    EXPECT_THAT(step_with("Man", {}), ElementsAre("B enter Man", "C enter Man"));
    // Man is inside C at this moment. C, once switched off, hears no exit when he leaves in the
    // next step.
    named("C").set_active(false);
    EXPECT_THAT(step_with("Man", {5, 0, 0}), ElementsAre("B exit Man"));
    EXPECT_THAT(step_with("Man", {}), ElementsAre("B enter Man"));
    named("C").set_active(true);
    // C comes back around a man who is already there and gets an entry, while B, which never lost
    // him, gets a stay. The entry is told first although B stands before C in the scene.
    EXPECT_THAT(step_with("Man", {0, 0.1f, 0}), ElementsAre("C enter Man", "B stay Man"));
}

TEST_F(PhysicsEvents, BothSidesHearEnterStayAndExitButNoExitOnDeactivation) {
    open(R"(<object name="Zone"><BoxCollider size="2" trigger="true"/><Ear/>
              <object name="Own"><SphereCollider/><Rigidbody kinematic="true"/></object></object>
            <object name="Floor" static="true"><BoxCollider/></object>
            <object name="Man" position="3 0 0"><CapsuleCollider/><Ear/></object>)");
    // Own lies inside Zone but is its child, and Floor overlaps Zone without moving; neither is
    // reported.
    EXPECT_THAT(step_with("Man", {3, 0, 0}), IsEmpty());
    EXPECT_THAT(step_with("Man", {1, 0, 0}), ElementsAre("Zone enter Man", "Man enter Zone"));
    EXPECT_THAT(step_with("Man", {1, 0, 0}), ElementsAre("Zone stay Man", "Man stay Zone"));
    EXPECT_THAT(step_with("Man", {0, 200, 0}), ElementsAre("Zone exit Man", "Man exit Zone"));
    // Going from y = 200 to -200 leads straight through Zone, yet it counts as a jump and meets
    // nothing.
    EXPECT_THAT(step_with("Man", {0, -200, 0}), IsEmpty()) << "a jump is not swept";
    EXPECT_THAT(step_with("Man", {}), ElementsAre("Zone enter Man", "Man enter Zone"));
    named("Man").set_active(false);
    EXPECT_THAT(step_with("Man", {}), IsEmpty());
    named("Man").set_active(true);
    // The result of the step right after the reactivation is not looked at; the entry has to come
    // in the following one, in which Man moves by 0.1.
    step_with("Man", {});
    EXPECT_THAT(step_with("Man", {0.1f, 0, 0}), ElementsAre("Zone enter Man", "Man enter Zone"));
}

// Objects whose components have shown that they ignore stays are no longer told, until one that listens comes.
TEST_F(PhysicsEvents, AnEarAddedToAnObjectThatIgnoredStaysHearsThem) {
    open(R"(<object name="Zone"><BoxCollider size="2" trigger="true"/></object>
            <object name="Man" position="1 0 0"><CapsuleCollider/><Rigidbody kinematic="true"/></object>)");
    // Uses up the entry, which no component here listens to, so the steps that follow consist of
    // stays.
    step_with("Man", {1, 0, 0});
    EXPECT_THAT(step_with("Man", {1, 0, 0}), IsEmpty());
    const Ref<Ear> ear = named("Zone").add<Ear>();
    run_frames();
    EXPECT_THAT(step_with("Man", {1, 0, 0}), ElementsAre("Zone stay Man"));
    ear->destroy();
    run_frames();
    EXPECT_THAT(step_with("Man", {1, 0, 0}), IsEmpty());
    // A second Ear after the first has gone: the pair has fallen silent twice by now and must be
    // woken again.
    named("Zone").add<Ear>();
    run_frames();
    EXPECT_THAT(step_with("Man", {1, 0, 0}), ElementsAre("Zone stay Man"));
}

// The stays of a step come after its entries, whose handlers may give a quiet pair an ear, or a body that has one.
TEST_F(PhysicsEvents, AnEarGainedByAnEntryHearsTheStaysOfTheSameStep) {
    open(R"(<object name="Zone"><BoxCollider size="2" trigger="true"/></object>
            <object name="Bell" position="3 0 0"><BoxCollider size="2" trigger="true"/><Bell wakes="Zone"/></object>
            <object name="Man" position="1 0 0"><CapsuleCollider/><Rigidbody kinematic="true"/></object>)");
    step_with("Man", {1, 0, 0});
    EXPECT_THAT(step_with("Man", {1, 0, 0}), IsEmpty());
    // At 1.5 Man still touches Zone, which ends at x = 1, and newly reaches Bell, which begins at
    // x = 2. That entry gives Zone its Ear, in time for the stay that follows in the same step.
    EXPECT_THAT(step_with("Man", {1.5f, 0, 0}), ElementsAre("Zone stay Man"));
    EXPECT_THAT(step_with("Man", {1.5f, 0, 0}), ElementsAre("Zone stay Man"));
}

// The same when an earlier stay of the step gives it.
TEST_F(PhysicsEvents, AnEarGainedByAnEarlierStayHearsTheLaterOnes) {
    // Bell is written before Zone so that its stay is told first; the other way round, Zone's stay
    // would already be past when it got its Ear.
    open(
        R"(<object name="Bell" position="3 0 0"><BoxCollider size="2" trigger="true"/><Bell wakes="Zone" rings_on_stay="true"/></object>
            <object name="Zone"><BoxCollider size="2" trigger="true"/></object>
            <object name="Man" position="1 0 0"><CapsuleCollider/><Rigidbody kinematic="true"/></object>)");
    step_with("Man", {1, 0, 0});
    EXPECT_THAT(step_with("Man", {1, 0, 0}), IsEmpty());
    // This step brings Bell's entry, on which it does not ring. Its first stay comes one step
    // later, and Zone hears its own stay in that same step.
    EXPECT_THAT(step_with("Man", {1.5f, 0, 0}), IsEmpty());
    EXPECT_THAT(step_with("Man", {1.5f, 0, 0}), ElementsAre("Zone stay Man"));
}

TEST_F(PhysicsEvents, AFastKnifeMeetsEverythingOnItsWayInOrder) {
    open(R"(<object name="Pane" position="0 0 2"><BoxCollider size="1 1 0"/></object>
            <object name="Head" position="0.1 0 1"><SphereCollider radius="0.12"/></object>
            <object name="Missed" position="0.15 0 1.5"><SphereCollider radius="0.12"/></object>
            <object name="Ignored" layer="14" position="0 0 1"><BoxCollider/></object>
            <object name="Knife" layer="8"><BoxCollider size="0.02 0.02 0.1" trigger="true"/><Ear/></object>)");
    physics::ignore_collisions(8, 14);
    // Puts the start of the sweep at the origin.
    step_with("Knife", {});
    // The knife is 0.02 wide. Head reaches across to x = -0.02 and is hit; Missed begins at x =
    // 0.03 and leaves a gap of 0.02. Ignored stands right in the way, but its layer is paired off
    // against the knife's. The order follows the way travelled, not the scene.
    EXPECT_THAT(step_with("Knife", {0, 0, 3}), ElementsAre("Knife enter Head", "Knife enter Pane"));
    EXPECT_THAT(step_with("Knife", {0, 0, 3}), ElementsAre("Knife exit Pane", "Knife exit Head"));
    named("Knife").get<Ear>()->spent_by_entry = true;
    // On the way back Pane comes first and switches the knife off, so Head, further along the same
    // sweep, is not told.
    EXPECT_THAT(step_with("Knife", {}), ElementsAre("Knife enter Pane"));
}

// Each step sweeps a figure's bone from where it stood at the end of the step before, whatever was near it then.
TEST_F(PhysicsEvents, AFiguresBoneIsSweptFromWhereItStoodAtTheLastStep) {
    write_asset("clips/reach.xml",
                R"(<clips><clip name="Reach" length="1"><key><Arm rotation="0 0 90"/></key></clip></clips>)");
    open(R"(<object name="Knife" position="0 0 100"><BoxCollider size="0.1" trigger="true"/><Ear/></object>
            <object name="Guard"><ClipPlayer clips="reach"/>
              <object name="Arm" position="-2 0 0"><object name="Hand"><SphereCollider radius="0.1"/></object></object>
            </object>)");
    // Both places are set before the step, so the hand and the knife change theirs within the same
    // one.
    const auto moves = [](Vec3 arm, Vec3 knife) {
        named("Arm").set_local_position(arm);
        return step_with("Knife", knife);
    };
    const Vec3 far{0, 0, 100}, left{-2, 0, 0}, right{2, 0, 0};
    EXPECT_THAT(moves(left, far), IsEmpty());
    EXPECT_THAT(moves(right, far), IsEmpty());
    EXPECT_THAT(moves(right, {}), IsEmpty()) << "the hand had crossed while the knife was away";
    // The hand crosses the origin in the step in which the knife leaves it. It is tested against
    // the place where the knife ends up, so they do not meet.
    EXPECT_THAT(moves(left, far), IsEmpty());
    EXPECT_THAT(moves(right, {}), ElementsAre("Knife enter Hand")) << "the hand passed the knife's new place";
}

TEST_F(PhysicsEvents, AFallingBodyIsSensedAndReportsItsLandingOnce) {
    // The collider sits on a nameless child while the Ear is on the body's object, so events of a
    // body's collider have to reach the body and carry its name.
    open(R"(<object name="Floor" position="0 -0.5 0" static="true"><BoxCollider size="600 1 600"/></object>
            <object name="Sensor" position="0 2 0"><BoxCollider size="2 0 2" trigger="true"/></object>
            <object name="Crate" position="0 3 0"><Rigidbody/><Ear/><object><BoxCollider size="0.4"/></object></object>)");
    run_seconds(3);
    // How many stays there are depends on how many steps the crate takes to pass the sensor, so
    // they are dropped before the comparison.
    std::erase(heard, "Crate stay Sensor");
    EXPECT_THAT(heard, ElementsAre("Crate enter Sensor", "Crate exit Sensor", "Crate hit Floor"));
    EXPECT_NEAR(named("Crate").position().y, 0.2f, 0.02f);
}

// Hud has the greater depth and shows just layer 10, where the button is. The wall is nearer, at z
// = 2 against 5, but belongs to View, so it gets the pointer where Hud finds nothing.
TEST_F(PhysicsEvents, ThePointerGoesThroughTheTopmostCameraThatShowsSomething) {
    open(R"(<object name="Hud"><Camera orthographic="true" depth="1" culling="10"/></object>
            <object name="View"><Camera orthographic="true" culling="0"/></object>
            <object name="Wall" position="0 0 2"><BoxCollider size="9 9 1"/><Ear/></object>
            <object name="Button" layer="10" position="0 0 5"><BoxCollider size="1 1 0"/><Ear/></object>)");
    // The press gets a frame of its own, so it is handled at the first point before the finger
    // moves. Lifted chooses between a proper lift and a cancelled touch.
    const auto drag = [](Vec3 from, Vec3 to, bool lifted = true) {
        const auto camera = named("Hud").get<Camera>();
        heard.clear();
        input::press_finger(0, camera->world_to_screen(from));
        run_frames();
        input::move_finger(0, camera->world_to_screen(to));
        lifted ? input::lift_finger(0) : input::cancel_finger(0);
        run_frames(2);
        return heard;
    };
    const Vec3 on{0, 0, 5}, beside{2, 0, 5};
    EXPECT_THAT(drag(on, on), ElementsAre("Button press", "Button click", "Button release"));
    // The button ends at x = 0.5 and the finger is lifted at x = 2: it is released without a
    // click. The wall under that point hears nothing, since the press did not begin on it.
    EXPECT_THAT(drag(on, beside), ElementsAre("Button press", "Button release"));
    EXPECT_THAT(drag(beside, beside), ElementsAre("Wall press", "Wall click", "Wall release"));
    // A finger lost without a lift, as when the window hides under it, lets go and clicks nothing.
    EXPECT_THAT(drag(on, on, false), ElementsAre("Button press", "Button release"));
    // A cancelled touch leaves nothing behind: the same finger can press and click again.
    EXPECT_THAT(drag(on, on), ElementsAre("Button press", "Button click", "Button release"));
}

}  // namespace
}  // namespace holdover
