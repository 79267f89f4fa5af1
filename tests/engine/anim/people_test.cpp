/*
 * Runs the characters' animations and a ragdoll fall in small scenes and checks joint heights
 * against ground at y = 0. The shared sampler advances the scene itself, so its checks also play
 * the animation, and whatever a test reads afterwards belongs to the pose at the end of that time.
 */
#include "engine/anim/animator.h"
#include "engine/anim/clip_set.h"
#include "engine/physics/rigidbody.h"
#include "engine/support/engine_test.h"

namespace holdover {
namespace {

// The game's own figures and their clips.
class PeopleTest : public EngineTest {
protected:
    static float lowest_joint(Object& figure) {
        float lowest = figure.descendant("Hips")->position().y;
        for (const char* joint : {"Skull", "ShinL", "ShinR", "FootL", "FootR", "HandL", "HandR"})
            lowest = std::min(lowest, figure.descendant(joint)->position().y);
        return lowest;
    }

    // Only the lowest joint has to stay within the band, so a raised foot passes while another
    // joint is near the ground. A failed ASSERT leaves this function alone; the calling test
    // carries on.
    static void expect_on_the_ground(Object& figure, float seconds) {
        constexpr float kDeepest = -0.06f, kHighest = 0.35f, kInterval = 0.05f;
        for (float time = 0; time < seconds; time += kInterval) {
            run_seconds(kInterval);
            ASSERT_GT(lowest_joint(figure), kDeepest) << figure.path() << " at " << time;
            ASSERT_LT(lowest_joint(figure), kHighest) << figure.path() << " at " << time;
        }
    }
};

TEST_F(PeopleTest, NoStateSinksOrFloats) {
    for (const std::string figure : {"soldier", "player", "hostage"}) {
        open("<use template='characters/" + figure + "'/>");
        Animator& animator = *named("Model").get<Animator>();
        for (const anim::State& state : animator.clips->graph.states) {
            SCOPED_TRACE(figure + " " + state.name);
            named("Model").set_active(false);
            named("Model").set_active(true);
            animator.play(state.name);
            expect_on_the_ground(named("Model"), animator.state_length());
        }
    }
}

TEST_F(PeopleTest, EveryTakedownEndsInTimeWithTheLoserDown) {
    int set = 0;
    // The position in this list is the set number, so set 4 runs for 7 seconds.
    for (const float seconds : {4.0f, 4.5f, 4.0f, 4.0f, 7.0f, 6.5f, 5.0f}) {
        SCOPED_TRACE(set);
        open("<use template='characters/takedown_pair' set='" + std::to_string(set) + "'/>");
        // In set 0 the roles are reversed: the attacker is the one who ends up down.
        Object& loser = named(set == 0 ? "Attacker" : "Victim");
        Object& winner = named(set == 0 ? "Victim" : "Attacker");
        expect_on_the_ground(loser, seconds);
        EXPECT_LT(loser.descendant("Hips")->position().y, 0.2f);
        EXPECT_GT(winner.descendant("Hips")->position().y, 0.8f);
        ++set;
    }
}

TEST_F(PeopleTest, ACrouchedSoldiersHeadJustShowsOverCover) {
    open("<object name='Root' position='0 0.88 0'><use template='characters/soldier' position='0 -0.88 0'/></object>");
    named("Model").get<Animator>()->play("AI_Sit");
    named("Model").set_local_position({0, -1.4f, 0});
    expect_on_the_ground(named("Model"), 1);
    EXPECT_NEAR(named("Skull").position().y, 1.05f, 0.07f);
}

TEST_F(PeopleTest, TheRagdollFallsInOnePieceFromAnyStance) {
    for (const std::string state : {"AI_Stand", "AI_Sit", "AI_Run"}) {
        SCOPED_TRACE(state);
        // The box is 2 high and centred at -1, which puts its top at y = 0.
        open(
            "<object name='Ground' static='true'><BoxCollider size='40 2 40' center='0 -1 0'/></object>"
            "<use template='characters/soldier' state='" +
            state + "'/>");
        run_seconds(0.3f);
        // The animator goes off before the bodies are let go, so that it does not pose joints that
        // physics now moves.
        named("Model").get<Animator>()->set_enabled(false);
        // The speed grows with height: a body at 1.6 m gets 2.4 m/s backwards, one at the ground
        // almost none, so the figure topples rather than slides.
        for (const auto& body : named("Model").get_all_below<Rigidbody>()) {
            body->set_kinematic(false);
            // The shove of a kill.
            body->set_velocity(kForward * (-1.5f * body->object().position().y));
        }
        run_seconds(4);
        EXPECT_LT(named("Skull").position().y, 0.5f);
        EXPECT_GT(lowest_joint(named("Model")), -0.05f);
        // Thigh and shin still 0.40 to 0.46 apart means the leg has held together.
        EXPECT_NEAR(distance(named("ThighL").position(), named("ShinL").position()), 0.43f, 0.03f);
        EXPECT_LT(distance(named("Hips").position(), {}), 2);
    }
}

}  // namespace
}  // namespace holdover
