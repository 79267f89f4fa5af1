/*
 * Checks how clips written as XML pose objects, both through a ClipPlayer and through an
 * Animator's state graph. The tests write clips, open a scene that uses them, run frames, and
 * compare poses, event totals and states with worked-out values. The fixture supplies a rig of a
 * box and two legs, and machine() adds a graph in which the box's x tells the state; the
 * far-figure test builds a scene of its own. Frames are a sixtieth of a second, so frame counts
 * and seconds can be set against each other.
 */
#include <array>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/clip_set.h"
#include "engine/anim/footing.h"
#include "engine/scene/registry.h"
#include "engine/support/engine_test.h"

namespace holdover {
namespace {

// A target for clip events. Adding different amounts lets one total tell them apart: 103 is three
// calls of Add(1) and one of Add(100).
struct Counter : Component {
    int total = 0;
    void add(int amount) { total += amount; }
    void describe(Fields& f) override { f.handler("Add", this, &Counter::add); }
};

class AnimationTest : public EngineTest {
protected:
    // A leg of two 0.5 bones, hanging from 1 above the animated object.
    template <class Player>
    Player& animate(const std::string& component, const std::string& clips) {
        registry::add<Counter>("Counter");
        write_asset("clips/test.xml", "<clips>" + clips + "</clips>");
        // The component's name becomes a tag of the scene, so it must name the same type as
        // Player, which is looked up below. The two legs come from one template: ThighL at x -0.2
        // and ThighR at 0.2, each with its foot at height 1 - 0.5 - 0.5 = 0.
        open("<object name='Top' position='5 0 0'><" + component + R"( clips='test'/><Counter/>
              <object name='Box' position='0 0 1'/>
              <object name='Body'>
                <each s='L; R' x='-0.2; 0.2'>
                  <object name='Thigh{s}' position='{x} 1 0'><object name='Shin{s}' position='0 -0.5 0'>
                    <object name='Foot{s}' position='0 -0.5 0'/></object></object>
                </each></object></object>)");
        return *named("Top").get<Player>();
    }
    ClipPlayer& player(const std::string& clips) { return animate<ClipPlayer>("ClipPlayer", clips); }

    // Each state holds the box at its own x.
    Animator& machine() {
        // Transitions directly under the graph apply in any state: Count at 1 leads to Run, and
        // above 4 to Hurt. The one inside Run applies there alone. Hurt makes requests wait for
        // 0.5 seconds, goes on to Idle when its clip ends, and reports its progress in Done. Idle
        // and Sit have no state element and are reached by the names of their clips.
        Animator& animator = animate<Animator>("Animator", R"(
            <each name='Idle; Run; Sit; Hurt' x='0; 1; 2; 3' loop='true; true; true; false'>
              <clip name='{name}' length='1' loop='{loop}'><key><Box position='{x} 0 0'/></key></clip>
            </each>
            <graph blend='0.2'>
              <parameters Count='0' Tired='false' Done='0'/>
              <transition to='Run' Count='1'/>
              <transition to='Hurt' Count='>4'/>
              <state name='Run'><transition to='Sit' Tired='true'/></state>
              <state name='Hurt' hold='0.5' next='Idle' progress='Done'/>
            </graph>)");
        // Used by the test of disabling, which lowers Top and looks at the height of Body.
        named("Body").add<Footing>();
        return animator;
    }
    // Local, so the 5 at which Top stands does not come into it.
    static float box_x() { return named("Box").local_position().x; }
};

// Two equal keys followed by a lower one are where a smooth curve could swing above 2, so every
// frame is checked. The 70 frames outlast the clip of one second.
TEST_F(AnimationTest, KeysOffsetTheRestPoseAndNeverOvershoot) {
    ClipPlayer& clips = player(R"(
        <pose name='Out'><Box position='2 0 0' scale='3'/></pose>
        <clip name='Slide' length='1'>
          <key time='0.1' pose='Out'/><key time='0.5' pose='Out'/><key time='1' pose='Out'><Box move='-1 0 0'/></key>
        </clip>)");
    named("Box").set_local_euler({0, 30, 0});
    clips.play("Slide");
    for (int frame = 0; frame < 70; ++frame) {
        run_frames();
        EXPECT_LE(box_x(), 2.0001f);
    }
    EXPECT_FALSE(clips.is_playing("Slide"));
    // The pose adds 2 to the resting x of 0 and the last key's move takes 1 off, while z keeps its
    // resting 1.
    EXPECT_TRUE(is_near(named("Box").local_position(), {1, 0, 1}));
    EXPECT_TRUE(is_near(named("Box").local_scale(), Vec3(3)));
    EXPECT_NEAR(named("Box").local_euler().y, 30, 0.01f) << "no clip mentions the rotation";

    // Stopping gives the box its rest pose back, not the clip's last frame.
    clips.stop();
    run_seconds(0.1f);
    EXPECT_TRUE(is_near(named("Box").local_position(), {0, 0, 1}));
}

// The left foot is held at a point in the box's space, and the mirrored pose must put the right
// foot at the same point with x negated, and turn its yaw of -20 into 20.
TEST_F(AnimationTest, LimbsFollowWhatTheyHoldAndMirror) {
    player(R"(
        <limb end='FootL'/><limb end='FootR'/>
        <pose name='Left'><FootL reach='-0.1 0.3 -0.8' in='Box' rotation='0 -20 0'/></pose>
        <pose name='Right' from='Left' mirror='true'/>
        <clip name='Carry' length='1' pose='Left Right'><key time='1'><Box position='0 0.3 0.2'/></key></clip>)")
        .play("Carry");
    // Five steps of 11 frames end at 55, within the clip's 60, so the box is checked while it is
    // still being carried.
    for (int i = 0; i < 5; ++i) {
        run_frames(11);
        EXPECT_TRUE(is_near(named("FootL").position(), named("Box").point_to_world({-0.1f, 0.3f, -0.8f})));
        EXPECT_TRUE(is_near(named("FootR").position(), named("Box").point_to_world({0.1f, 0.3f, -0.8f})));
        // With the box at rest, the held point is about 0.73 from the hip and the leg is 1 long,
        // so the knee has to bend, and the sign of z shows which way.
        EXPECT_GT(named("ShinL").position().z, named("FootL").position().z) << "the knee points forward";
    }
    EXPECT_NEAR(named("FootR").euler().y, 20, 0.1f);
}

// Each bone keeps its own channels through a blend, all at the same share, and a blend begun during another starts
// from where that one had got to.
TEST_F(AnimationTest, BlendsMixEachBoneOnItsOwnAndStartFromWhereTheyAre) {
    ClipPlayer& clips = player(R"(
        <each name='A; B' x='1; 3' s='2; 4' z='0.5; 1.5' yaw='90; 0'>
          <clip name='{name}' length='1' loop='true'><key>
            <Box position='{x} 0 0' rotation='0 {yaw} 0' scale='{s}'/>
            <ThighL rotation='0 {yaw} 0'/><ShinR position='0 -0.5 {z}'/>
          </key></clip>
        </each>)");
    // Scales each channel to run from 0 in clip A to 1 in clip B: the box's x of 1 to 3, its scale
    // of 2 to 4 and the shin's z of 0.5 to 1.5. Equal shares then mean an equal blend.
    const auto shares = [] {
        const float box = named("Box").local_position().x - 1, scale = named("Box").local_scale().y - 2;
        return std::array{box / 2, scale / 2, named("ShinR").local_position().z - 0.5f};
    };
    clips.play("A");
    run_frames();
    EXPECT_NEAR(named("ThighL").local_euler().y, 90, 0.01f);

    clips.cross_fade("B", 1);
    run_seconds(0.5f);
    const auto halfway = shares();
    // The limits are wide because the shape of the blend's curve is not at issue here; that the
    // three shares agree is.
    EXPECT_GT(halfway[0], 0.2f);
    EXPECT_LT(halfway[0], 0.8f);
    for (const float share : halfway) EXPECT_NEAR(share, halfway[0], 1e-4f);
    const float yaw = named("ThighL").local_euler().y;
    EXPECT_NEAR(named("Box").local_euler().y, yaw, 0.01f);
    EXPECT_GT(yaw, 10);
    EXPECT_LT(yaw, 80);

    // One frame into the new blend the shares must still be near the halfway ones. A blend that
    // started from either clip would show them near 0 or 1.
    clips.cross_fade("A", 1);
    run_frames();
    for (const float share : shares()) EXPECT_NEAR(share, halfway[0], 0.05f) << "no jump to either clip";
    EXPECT_NEAR(named("ThighL").local_euler().y, yaw, 5);
    // Outlasts the blend of one second, so that only A is left, at a share of 0.
    run_seconds(1.1f);
    for (const float share : shares()) EXPECT_NEAR(share, 0, 1e-5f);
    EXPECT_NEAR(named("ThighL").local_euler().y, 90, 0.01f);
    EXPECT_TRUE(is_near(named("ShinL").local_position(), {0, -0.5f, 0})) << "no clip mentions it";
}

TEST_F(AnimationTest, EventsComeOnceALapAtTheClipsSpeed) {
    ClipPlayer& clips = player(R"xml(
        <clip name='Loop' length='1' loop='true'><event time='0' call='Counter.Add(1)'/></clip>
        <clip name='Once' length='0.5'><event time='0.5' call='Counter.Add(100)'/></clip>)xml");
    clips.set_speed("Loop", 2);
    clips.play("Loop");
    // At double speed a lap takes 0.5 seconds, so the event at time 0 comes at 0, 0.5 and 1.
    run_seconds(1.2f);
    EXPECT_EQ(named("Top").get<Counter>()->total, 3);
    // The total grows by 100 alone: Once sends its event although it is still blending in at 0.5
    // seconds, and Loop sends none while it fades out, though it would have begun more laps.
    clips.cross_fade("Once", 1);
    run_seconds(2);
    EXPECT_EQ(named("Top").get<Counter>()->total, 103);
}

// A figure too small on screen to show each frame is posed every other one, yet keeps time with one up close: its
// events come as often, and a clip that runs out leaves both on its last frame.
TEST_F(AnimationTest, AFarFigureIsPosedEveryOtherFrameAndKeepsTime) {
    registry::add<Counter>("Counter");
    write_asset("clips/test.xml", R"xml(<clips>
        <clip name='Slide' length='1' loop='true'>
          <key time='0'><Box position='0 0 0'/></key><key time='1'><Box position='1 0 0'/></key>
          <event time='0.5' call='Counter.Add(1)'/></clip>
        <clip name='Once' length='0.5'><key time='0.5'><Box position='0 0.2 0'/></key></clip></clips>)xml");
    open(R"(<object name='Eye' tag='MainCamera'><Camera/></object>
            <each name='Near; Far' z='4; 400'>
              <object name='{name}' position='0 0 {z}'><ClipPlayer clips='test' play='Slide'/><Counter/>
                <object name='Box' position='0 1.8 0'/></object>
            </each>)");
    const auto box = [](std::string_view figure) -> Object& { return *named(figure).child("Box"); };
    // Gets both figures into their first pose before the counting starts.
    run_frames();
    int near_moves = 0, far_moves = 0;
    // These 40 frames stay within the first lap of 60, where x keeps rising, so each posing shows
    // as a change.
    for (int frame = 0; frame < 40; ++frame) {
        const float near = box("Near").local_position().x, far = box("Far").local_position().x;
        run_frames();
        near_moves += box("Near").local_position().x != near;
        far_moves += box("Far").local_position().x != far;
    }
    EXPECT_EQ(near_moves, 40);
    EXPECT_EQ(far_moves, 20);

    // About 2.2 seconds have now passed, which takes in the events at 0.5 and 1.5 but not the one
    // at 2.5.
    run_seconds(1.5f);
    EXPECT_EQ(named("Far").get<Counter>()->total, 2);
    EXPECT_EQ(named("Near").get<Counter>()->total, 2);
    for (const std::string_view name : {"Near", "Far"}) named(name).get<ClipPlayer>()->play("Once");
    // Once ends after 0.5 seconds. Its last key lifts the box by 0.2 from its resting 1.8, and x
    // is back at 0 because this clip leaves it alone.
    run_seconds(0.6f);
    for (const std::string_view figure : {"Near", "Far"})
        EXPECT_TRUE(is_near(box(figure).local_position(), {0, 2, 0})) << figure;
}

// Were the blend begun anew by each call, the box would not settle at 2, nor would the clip's
// progress reach one half after 30 frames.
TEST_F(AnimationTest, ACrossFadeRepeatedEveryFrameBlendsOnceAndPlaysOn) {
    Animator& animator = machine();
    run_frames();
    for (int frame = 0; frame < 30; ++frame) {
        const float before = box_x();
        animator.cross_fade("Sit");
        run_frames();
        // The blend of 0.2 seconds covers a distance of 2 in 12 frames, about 0.17 each; the limit
        // leaves room for a curve but not for a jump.
        EXPECT_LT(box_x() - before, 0.3f);
    }
    EXPECT_FLOAT_EQ(box_x(), 2);
    EXPECT_NEAR(animator.state_progress(), 0.5f, 0.01f);
    EXPECT_TRUE(animator.is_in("Base Layer.Sit"));
}

TEST_F(AnimationTest, OnlyAChangedParameterLeavesAnyState) {
    Animator& animator = machine();
    animator.set_int("Count", 1);
    run_frames();
    EXPECT_TRUE(animator.is_in("Run"));

    animator.cross_fade("Idle");
    // Count is 1 already, so setting it again is no change and Run is not entered a second time.
    // Tired is tested in Run alone and does nothing in Idle.
    animator.set_int("Count", 1);
    animator.set_bool("Tired", true);
    run_frames(5);
    EXPECT_TRUE(animator.is_in("Idle"));

    // Count above 4 asks for Hurt, and the cross-fade that follows replaces that request. Tired is
    // still true from before, so Run passes on to Sit within the same frame.
    animator.set_int("Count", 5);
    animator.cross_fade("Run");
    run_frames();
    EXPECT_TRUE(animator.is_in("Sit")) << "the later cross-fade wins, and Run's own transition needs no change";
}

TEST_F(AnimationTest, AHeldStateMakesRequestsWaitAndOtherwiseRunsOut) {
    Animator& animator = machine();
    // 5 is above 4, so this enters Hurt, whose hold then keeps the request for Sit waiting until
    // 0.5 seconds have passed.
    animator.set_int("Count", 5);
    run_frames();
    animator.cross_fade("Sit");
    run_seconds(0.4f);
    EXPECT_TRUE(animator.is_in("Hurt"));
    run_seconds(0.2f);
    EXPECT_TRUE(animator.is_in("Sit"));

    animator.play("Hurt");
    // Outlasts Hurt's clip of one second. With no request waiting, its `next` leads to Idle, and
    // Done keeps the full progress of 1.
    run_seconds(1.1f);
    EXPECT_TRUE(animator.is_in("Idle"));
    EXPECT_EQ(animator.get_float("Done"), 1);
}

TEST_F(AnimationTest, DisablingFreezesAndReactivatingStartsOver) {
    Animator& animator = machine();
    animator.play("Sit");
    // Top sinks by 0.5 and the footing lifts Body by as much, which keeps it at height 0.
    named("Top").set_local_position({5, -0.5f, 0});
    run_frames();
    EXPECT_FLOAT_EQ(box_x(), 2) << "the first state needs no blend";
    EXPECT_FLOAT_EQ(named("Body").position().y, 0);

    animator.play("Run");
    // Disabled before a frame has run, so the box stays at Sit's 2 and does not move to Run's 1.
    animator.set_enabled(false);
    named("Top").set_local_position({5, -2.5f, 0});
    run_frames(30);
    EXPECT_FLOAT_EQ(box_x(), 2);
    // The earlier lift of 0.5 remains but is no longer adjusted: -2.5 + 0.5 = -2.
    EXPECT_FLOAT_EQ(named("Body").position().y, -2) << "the footing lets go";

    animator.set_enabled(true);
    named("Top").set_active(false);
    // Activation alone restarts the graph and poses the box. No frame is run before the checks,
    // and the request for Run is forgotten.
    named("Top").set_active(true);
    EXPECT_TRUE(animator.is_in("Idle"));
    EXPECT_FLOAT_EQ(box_x(), 0);
}

TEST_F(AnimationTest, MistakesAreFaults) {
    Animator& animator = machine();
    // No clip or state is called Fly, and the graph declares no parameter Height.
    EXPECT_THROW(animator.play("Fly"), Fault);
    EXPECT_THROW(animator.set_int("Height", 1), Fault);

    int file = 0;
    // In turn: a pose that is not there, a key after the clip's end, a misspelt attribute, a reach
    // for an object that ends no limb, a state without a clip, and a condition on an undeclared
    // parameter.
    for (const std::string broken : {
             "<clip name='A' pose='Missing'/>",
             "<clip name='A' length='1'><key time='2'/></clip>",
             "<clip name='A'><key><Box positon='1'/></key></clip>",
             "<clip name='A'><key><Box reach='1'/></key></clip>",
             "<clip name='A'/><graph><state name='B'/></graph>",
             "<clip name='A'/><graph><transition to='A' Count='1'/></graph>",
         }) {
        // A new name for each piece, so that no load can be answered with an earlier file.
        const std::string name = "broken" + std::to_string(++file);
        write_asset("clips/" + name + ".xml", "<clips>" + broken + "</clips>");
        EXPECT_THROW(anim::ClipSet::load(name), Fault) << broken;
    }
}

}  // namespace
}  // namespace holdover
