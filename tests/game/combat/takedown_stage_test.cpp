/*
 * Plays the close-up takedown on the range and checks its staging, its kill count and the way back
 * to the cover. A test picks a numbered set, opens the range and taps Melee when the dial shows
 * the wanted count; Meleesetup is then active for as long as the close-up lasts, and the tests
 * sample the scene frame by frame or at short intervals until it ends. Set 0 is the blow that
 * misses, and sets 1 to 6 kill.
 */
#include <algorithm>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/combat/melee.h"
#include "game/combat/range_test.h"
#include "game/missions/move_ai.h"
#include "game/state/layers.h"

namespace holdover {
namespace {

class TakedownStage : public RangeTest {
protected:
    void attack(int set, const std::string& objects) {
        MeleepageState::Meleecountselected = set;
        begin(objects);
        // The dial's count at the tap decides the blow: 0 for the miss of set 0, 1 for the others.
        // The wait below needs the button and the count to be right at the same moment, and the
        // tap follows at once, before the count can change.
        const int wanted = set == 0 ? 0 : 1;
        const auto dial = hud().Rotateparent->get<Meleeclick>();
        ASSERT_TRUE(game().until([&] { return game().can_tap("Melee") && dial->Hitcount == wanted; }, 20));
        game().tap("Melee");
        ASSERT_TRUE(game().until([] { return player().Meleesetup->is_active(); }, 1));
    }

    static bool scenery_near(Vec3 point, float radius) {
        return !physics::overlap_sphere(point, radius, LayerMask::of(Layer::Default)).empty();
    }
};

class EverySet : public TakedownStage, public testing::WithParamInterface<int> {};

// The guard stands just beyond the player's cover, facing a wall, with another at his weapon side.
TEST_P(EverySet, KeepsClearOfWallsAndInTheCamerasView) {
    attack(GetParam(), guard("0.5 0 3.6", 0) + R"(<use template="props/container" position="0 0 5.8" rotation="0 90 0"/>
                                                  <use template="props/container" position="3.2 0 2"/>)");
    const ObjectRef set = player().Meleesetup->child("Set" + std::to_string(GetParam()));
    // Without this the loop below would pass without a single look if the set had never started.
    ASSERT_TRUE(set->is_active());
    for (; set->is_active(); game().wait(0.1f)) {
        for (const char* figure : {"Attacker", "Victim"}) {
            const Vec3 head = set->child(figure)->descendant("Skull")->position();
            // Only the head's place across the ground is used. At a height of 0.6 with a radius of
            // 0.25 the sphere spans 0.35 to 0.85, so it finds walls beside the body without
            // touching the ground at 0.
            ASSERT_FALSE(scenery_near({head.x, 0.6f, head.z}, 0.25f)) << figure;
            const Vec3 eye = set->child("Melee Camera")->position();
            ASSERT_FALSE(physics::linecast(eye, {head.x, 1.2f, head.z}, LayerMask::of(Layer::Default))) << figure;
        }
    }
    EXPECT_EQ(kills(), GetParam() == 0 ? 0 : 1);
    EXPECT_TRUE(hud().controls_shown());
}

INSTANTIATE_TEST_SUITE_P(TakedownStage, EverySet, testing::Range(0, 7));

TEST_F(TakedownStage, TheVictimLooksLikeTheEnemy) {
    attack(1,
           R"(<use template="level/enemy" kind="heavy" position="1 0 4" rotation="0 0 0" role="post" guard="true"/>)");
    const auto look_of = [](Object& figure) { return figure.descendant("Chest")->get<MeshRenderer>(); };
    const auto victim = look_of(*player().Meleesetup->child("Set1/Victim"));
    const auto original = look_of(*Opponentmelee::Meleeopponent);
    EXPECT_FALSE(original->is_running());
    EXPECT_TRUE(victim->model == original->model && victim->skin == original->skin);
}

// The stand-in falls with a rifle of his own. The guard's is out of sight with him throughout: gone with him after a
// blow that kills, back in his hands after one that misses.
class HisRifle : public TakedownStage, public testing::WithParamInterface<int> {};

TEST_P(HisRifle, IsSeenOnlyInHisHands) {
    attack(GetParam(), guard("1 0 4", 0));
    const ObjectRef enemy = Opponentmelee::Meleeopponent;
    const ObjectRef rifle = enemy->get<MoveAI>()->Gunobject;
    // Noted while the close-up plays, to be compared with the rifle's parent afterwards.
    const ObjectRef hands = rifle->parent();
    for (; player().Meleesetup->is_active(); game().wait(0.05f)) ASSERT_FALSE(rifle->is_active());
    game().wait(0.5f);
    if (GetParam() == 0) {
        EXPECT_TRUE(rifle->is_active());
        EXPECT_EQ(rifle->parent(), hands);
    } else {
        // The reference is empty if the rifle was destroyed with its owner, which counts as gone
        // just as being inactive does.
        EXPECT_FALSE(rifle && rifle->is_active());
    }
}

INSTANTIATE_TEST_SUITE_P(TakedownStage, HisRifle, testing::Values(0, 1));

// Both cuts, into the close-up and back to the cover, are made while the dimmer is dark, and it never blacks the
// screen out: held black across a cut, it showed whole frames of nothing.
TEST_F(TakedownStage, DarkensBothCutsWithoutAWhollyBlackFrame) {
    MeleepageState::Meleecountselected = 1;
    // The steps of attack are repeated here because attack returns only after the close-up has
    // begun, when the first cut is already past. Sampling has to start right at the tap.
    begin(guard("1 0 4", 0));
    const auto dial = hud().Rotateparent->get<Meleeclick>();
    ASSERT_TRUE(game().until([&] { return game().can_tap("Melee") && dial->Hitcount == 1; }, 20));
    const Object& dimmer = *hud().Alphascreen;
    const auto darkness = [&] { return dimmer.is_active() ? dimmer.get<SpriteRenderer>()->color.a : 0.0f; };
    game().tap("Melee");
    std::vector<float> at_cuts;
    float darkest = 0;
    bool close_up = false;
    for (int frame = 0; frame < 10 * 60; ++frame, game().step()) {
        darkest = std::max(darkest, darkness());
        // Each change of Meleesetup is one cut: the first turns close_up on, the second turns it
        // off, so a full takedown leaves two entries.
        if (player().Meleesetup->is_active() != close_up) {
            close_up = !close_up;
            at_cuts.push_back(darkness());
        }
        // The loop runs on after the second cut until the dimmer is off, so that darkest covers
        // the whole fade.
        if (at_cuts.size() == 2 && !dimmer.is_active()) break;
    }
    ASSERT_EQ(at_cuts.size(), 2u) << "no way into the close-up and back";
    // Together with the limit below, this holds both cuts between 0.8 and 0.95: an alpha of 0.9
    // passes, 1 fails as a black frame.
    for (const float dark : at_cuts) EXPECT_GT(dark, 0.8f);
    EXPECT_LT(darkest, 0.95f);
    EXPECT_EQ(kills(), 1);
}

TEST_F(TakedownStage, LosingTheLevelBreaksItOff) {
    attack(1, guard("1 0 4", 0));
    // The close-up is under way when attack returns. No frame is stepped before the next two
    // checks, so the call itself must end it and bring the main camera back.
    player().Playerspotted();
    EXPECT_FALSE(player().Meleesetup->is_active());
    EXPECT_TRUE(player().Maincam->is_active());
    EXPECT_TRUE(game().until("Levelcomplete", 6));
}

}  // namespace
}  // namespace holdover
