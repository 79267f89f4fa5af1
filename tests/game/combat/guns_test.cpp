/*
 * Drives the guns through a running level with simulated taps, keys and single frames, then checks
 * rounds left, kills, sounds, marks, cameras and screen positions. A test first sets the static
 * values of the guns and the screen settings, and after that calls begin() or rise_with(), because
 * the level is built from what those values hold at that moment. From there the usual path is
 * rise, aim_at(), hold_fire() and a wait long enough for the effect to show. The parameterized
 * suites at the end repeat the same checks over guns, distances and screen widths.
 */
#include "game/combat/guns.h"

#include <fmt/format.h>

#include <tuple>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/audio/output.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "game/combat/range_test.h"
#include "game/missions/leveltarget.h"
#include "game/missions/move_ai.h"
#include "playtest/recording.h"

namespace holdover {
namespace {

using Guns = RangeTest;

// The tests that need a shot in the chest to kill set Powervalue to 1000. Here it is 1, and the
// hit on the eyes still has to kill.
TEST_F(Guns, ScopedHeadshotAtSixtyMetresKillsAndRaisesTheAlarm) {
    SniperState::Powervalue = 1;
    begin(guard("-3 0 60"));
    game().tap("Zoom");
    game().wait(1.2f);
    ASSERT_TRUE(hud().Crosshairimage->is_active());
    aim_at(enemy("Eyes"));
    hold_fire();
    game().wait(0.3f);
    EXPECT_EQ(kills(), 1);
    EXPECT_TRUE(game().shows("Headshot"));
    EXPECT_EQ(save::get_int("Totalheadshots"), 1);
    EXPECT_TRUE(MoveAI::Isattacking);
}

// A silent kill is heard as the muffled shot: the headshot's ring may follow it, but must not stand out of it.
TEST_F(Guns, ASilencedHeadshotSoundsNoLouderThanASilencedBodyShot) {
    SniperState::Silencevalue = 1;
    // Both shots have to kill for their sounds to be compared, the one in the chest too.
    SniperState::Powervalue = 1000;
    begin(guard("-8 0 60", 0) + guard("8 0 60", 0));
    game().tap("Zoom");
    game().wait(1.2f);
    // Each call records on a tape of its own, so the search for the first silenced shot cannot
    // find the one from the call before.
    const auto loudest_kill = [&](std::string_view part) {
        const Tape tape(game());
        aim_at(enemy(part));
        hold_fire();
        game().wait(0.8f);
        const auto shot = std::ranges::find(tape.cues(), "guns/silenced.ogg", &Tape::Cue::clip);
        EXPECT_NE(shot, tape.cues().end());
        // An ASSERT cannot stand in a lambda that returns a value, so a missing cue is reported
        // above and then left here before its time is read.
        if (shot == tape.cues().end()) return 0.0f;
        // The tape holds two values for each frame of sound. The cast comes before the doubling so
        // that the index is even and starts on a whole frame: at a rate of 48000, a cue at 0.25 s
        // is frame 12000 and value 24000.
        const auto from = tape.samples().begin() + 2 * static_cast<long>(shot->seconds * audio::kLoopbackRate);
        // The 0.8 s wait leaves more than the 0.6 s measured here, and the minimum keeps the range
        // on the tape if the cue came late.
        return peak_of({from, std::min(from + 2 * audio::kLoopbackRate * 6 / 10, tape.samples().end())});
    };
    const float body = loudest_kill("Chest");
    const float head = loudest_kill("Eyes");
    ASSERT_EQ(kills(), 2);
    // One headshot from two kills shows that the first shot did count as a body shot; otherwise
    // two headshots would be compared.
    EXPECT_EQ(ChecklevelstatusState::Noofheadshots, 1);
    // A floor, so that two nearly silent recordings do not pass the comparison below.
    EXPECT_GT(body, 0.05f);
    EXPECT_LT(head, body * 1.12f);  // 1 dB
}

// Hit, he cries out loud enough to be heard over the fight, yet under the crack of his own rifle: a cry as loud as the
// shot would make every hit sound like firing back.
TEST_F(Guns, ThePlayersCryWhenHitSitsUnderHisOwnSniperShot) {
    begin();
    // The loudest 0.6 s after the clip begins: its peak and the power of its loudest tenth of a second.
    const auto loudness = [&](const Tape& tape, std::string_view clip) {
        const auto cue = std::ranges::find(tape.cues(), clip, &Tape::Cue::clip);
        EXPECT_NE(cue, tape.cues().end()) << clip;
        if (cue == tape.cues().end()) return std::pair(0.0f, 0.0);
        const auto from = tape.samples().begin() + 2 * static_cast<long>(cue->seconds * audio::kLoopbackRate);
        const std::vector<float> heard(from, std::min(from + 2 * audio::kLoopbackRate * 6 / 10, tape.samples().end()));
        // A tenth of a second counted in values, two for each frame of sound.
        const long width = 2 * audio::kLoopbackRate / 10;
        double power = 0, loudest = 0;
        for (long i = 0; i < std::ssize(heard); ++i) {
            // A sliding sum of squares: each new value comes in, and the one that is now a full
            // width back goes out. With a width of 4, the value at index 4 pushes out the one at
            // index 0, so the sum covers indices 1 to 4.
            power += double(heard[i]) * heard[i] - (i >= width ? double(heard[i - width]) * heard[i - width] : 0);
            loudest = std::max(loudest, power);
        }
        return std::pair(peak_of(heard), std::sqrt(loudest / width));
    };
    // The tape lives inside the lambda, so the recording of the cry is over before the player
    // rises and shoots.
    const auto [cry_peak, cry_power] = [&] {
        const Tape tape(game());
        // The damage is dealt directly, so no enemy's shot is on the tape beside the cry.
        player().Checkhealth(1);
        game().wait(0.8f);
        return loudness(tape, "player/hurt.ogg");
    }();
    rise();
    const auto [shot_peak, shot_power] = [&] {
        const Tape tape(game());
        hold_fire();
        game().wait(0.8f);
        return loudness(tape, "guns/sniper_light.ogg");
    }();
    // Between 2 and 6 dB under the shot, by either measure.
    EXPECT_LT(cry_peak, shot_peak * 0.79f);
    EXPECT_GT(cry_peak, shot_peak * 0.5f);
    // The loudness is the square root of the mean power, an amplitude like the peak, so the same
    // factors stand for the same decibels. A shot measured at 0.4 allows a cry from 0.2 to 0.316.
    EXPECT_LT(cry_power, shot_power * 0.79);
    EXPECT_GT(cry_power, shot_power * 0.5);
}

TEST_F(Guns, TheScopeNarrowsToThePublishedViewAndSwaysTheSlowerTheNarrower) {
    SniperState::Scopevalue = 20;
    begin();
    const Camera& view = *player().Cameraweapon->get<Camera>();
    // Two cameras narrow together: the view from 40 to Scopevalue, and the one above it from 50 to
    // 40.
    const Camera& weapon_view = *player().Cameraweapon->parent()->get<Camera>();
    const Animator& sway = *player().Cameraweapon->get<Animator>();
    // The same button puts the scope on and takes it off, so the second pass checks that every
    // value returns.
    for (const bool scoped : {true, false}) {
        game().tap("Zoom");
        game().wait(1.2f);
        EXPECT_EQ(hud().Crosshairimage->is_active(), scoped);
        EXPECT_EQ(view.field_of_view, scoped ? 20 : 40);
        EXPECT_EQ(weapon_view.field_of_view, scoped ? 40 : 50);
        EXPECT_EQ(sway.enabled(), scoped);
        if (scoped) {
            // Half speed goes with half the angle here, 20 degrees against 40.
            EXPECT_EQ(sway.speed, 0.5f);
        }
    }
    // The sway must leave no offset behind, or the unscoped view would stay displaced.
    EXPECT_EQ(player().Cameraweapon->local_position(), Vec3());
}

TEST_F(Guns, TheRifleVanishesIntoItsScopeAtOnceAndComesOutWhenItIsShownAgain) {
    SniperState::Scopevalue = 20;
    begin();
    const auto model_shown = [] {
        const auto parts = gun().object().get_all_below<Renderer>(true);
        // all_of is true for an empty list, so without this a gun with no renderers would count as
        // shown.
        EXPECT_FALSE(parts.empty());
        return std::ranges::all_of(parts, [](const Ref<Renderer>& part) { return part->enabled(); });
    };
    // Not simply the opposite of model_shown: a gun with some of its parts hidden fails both.
    const auto model_hidden = [] {
        return std::ranges::none_of(gun().object().get_all_below<Renderer>(true),
                                    [](const Ref<Renderer>& part) { return part->enabled(); });
    };
    const Camera& view = *player().Cameraweapon->get<Camera>();
    game().tap("Zoom");
    // Stops at the first frame with the crosshair. The view is still wider than 20 degrees then,
    // which proves that the model goes before the zoom has finished.
    ASSERT_TRUE(game().until([] { return hud().Crosshairimage->is_active(); }, 1));
    EXPECT_TRUE(model_hidden());
    EXPECT_GT(view.field_of_view, 20);

    // He ducks while the view is still narrowing. Unlike a duck to reload, this one gives up the
    // scope, so he rises with the model back and the view at 40.
    game().tap("Dock");
    game().wait(1.5f);
    rise();
    EXPECT_TRUE(player().is_aiming());
    EXPECT_TRUE(model_shown());
    EXPECT_FALSE(hud().Crosshairimage->is_active());
    EXPECT_EQ(view.field_of_view, 40);
}

TEST_F(Guns, ASwapChangesTheGunInTheHandsAtOnceAndOnTheBodyHalfASecondLater) {
    SniperState::Silencevalue = 1;
    UpgradepageState::Selectedassaultgun = 5;
    begin();
    const int rifle = hud().Primaryweapon;
    // Reads the gun's own flag, which does not depend on whether the rack above it is active.
    const auto shown = [&](const char* rack, int gun) {
        return object(rack).child("Gun" + std::to_string(gun))->active_self();
    };
    // The silencer belongs to the rifle, so this flag has to follow the gun in the hands at each
    // swap.
    ASSERT_TRUE(UIcontrol::Issilentfire);
    game().tap("Swap");
    EXPECT_TRUE(gun().object().get<Shortgun>());
    EXPECT_FALSE(UIcontrol::Issilentfire);
    // The two waits of 0.3 s lie on either side of the half second: at 0.3 s the body still shows
    // the rifle in the hands, at 0.6 s the racks have changed over.
    game().wait(0.3f);
    EXPECT_TRUE(shown("Heldguns", rifle));
    EXPECT_FALSE(shown("Heldguns", 5));
    game().wait(0.3f);
    EXPECT_TRUE(shown("Heldguns", 5));
    EXPECT_FALSE(shown("Heldguns", rifle));
    EXPECT_TRUE(shown("Slungguns", rifle));
    EXPECT_FALSE(shown("Slungguns", 5));

    game().wait(1);
    game().tap("Swap");
    EXPECT_TRUE(gun().object().get<Sniper>());
    EXPECT_TRUE(UIcontrol::Issilentfire);
}

TEST_F(Guns, FireHeldInCoverRisesOnceAndShootsSilentlyWithASilencer) {
    SniperState::Silencevalue = 1;
    begin();
    // The press begins in cover, so part of the 1.3 s goes into rising, and a single round leaves
    // in what remains.
    hold_fire(1.3f);
    EXPECT_EQ(gun().bulletsLeft, gun().bulletsPerMag - 1);
    EXPECT_FALSE(MoveAI::Isattacking);
    game().wait(0.6f);
    game().tap("Dock");
    game().wait(2);
    EXPECT_FALSE(player().is_aiming());
}

TEST_F(Guns, BurstRunsToItsEndAndSurvivesBeingCutShort) {
    rise_with(2);
    const int full = gun().bulletsLeft;
    // A touch of about one frame, far shorter than the burst, so the other rounds have to come
    // without the finger.
    hold_fire(0.02f);
    game().wait(1);
    EXPECT_EQ(gun().bulletsLeft, full - 3);

    // The duck cuts this burst short. What it had fired is not checked; the count is taken afresh
    // after rising, and the next burst has to be a whole three again.
    hold_fire(0.02f);
    game().tap("Dock");
    game().wait(1.2f);
    rise();
    const int left = gun().bulletsLeft;
    hold_fire(0.02f);
    game().wait(1);
    EXPECT_EQ(gun().bulletsLeft, left - 3);
}

TEST_F(Guns, TheModeKeySwitchesToTheSecondModeAndBack) {
    rise_with(3);
    const auto rounds_of_a_tap = [&] {
        const int before = gun().bulletsLeft;
        hold_fire(0.02f);
        game().wait(1);
        return before - gun().bulletsLeft;
    };
    // The key is pressed after each check, so the passes see the first mode, the second and the
    // first again.
    for (const int rounds : {1, 3, 1}) {
        EXPECT_EQ(rounds_of_a_tap(), rounds);
        game().key(Key::X);
        game().wait(0.7f);
    }
}

TEST_F(Guns, LooseBulletsTopTheMagazineUpWithoutDucking) {
    rise_with(1);
    gun().object().get<Weaponscript>()->ammoMode = Weaponscript::Ammo::Bullets;
    // In this mode the field counts single bullets. The first pass fires 3 and takes 3 of the 5,
    // which leaves 2 and a full magazine; the second fires 3 and finds 2, which leaves none and a
    // magazine one short.
    gun().magazines = 5;
    for (const int pool_left : {2, 0}) {
        hold_fire(0.35f);
        game().wait(0.1f);
        ASSERT_EQ(gun().bulletsLeft, gun().bulletsPerMag - 3);
        game().key(Key::R);
        // Fire is held through the reload and must shoot nothing: the second pass finds the
        // magazine exactly 3 short after its own three shots, so it had started full.
        hold_fire(2.5f);
        EXPECT_TRUE(player().is_aiming());
        game().wait(0.6f);
        EXPECT_EQ(gun().magazines, pool_left);
    }
    EXPECT_EQ(gun().bulletsLeft, gun().bulletsPerMag - 1);
}

// The keys are read every frame, also over the pause panel: the magazine is full when play resumes.
TEST_F(Guns, TheReloadKeyReloadsWhilePaused) {
    rise_with(1);
    hold_fire(0.35f);
    game().wait(0.1f);
    ASSERT_LT(gun().bulletsLeft, gun().bulletsPerMag);
    game().tap("Pausebutton");
    ASSERT_EQ(game_time::scale(), 0);
    game().key(Key::R);
    // Game time stands still here, so the reload cannot run its usual length; one frame has to
    // fill the magazine.
    game().step();
    EXPECT_EQ(gun().bulletsLeft, gun().bulletsPerMag);
    game().tap("Resume");
    EXPECT_EQ(game_time::scale(), 1);
}

// The tube takes 2 s to reload; a pull during it launches nothing but keeps the next rocket a whole interval away.
TEST_F(Guns, APullDuringTheLaunchersReloadStillCountsTowardsTheInterval) {
    rise_with(6);
    // A reference, so each check below reads the current count, while the next line keeps a copy
    // of the first.
    const int& rockets = gun().object().get<Weaponscript>()->projectiles;
    const int full = rockets;
    hold_fire(0.02f);
    EXPECT_EQ(rockets, full - 1);
    game().wait(1.5f);
    hold_fire(0.02f);
    game().wait(0.6f);
    // About 2.1 s after the launch the tube is loaded again, but the pull at 1.5 s is only some
    // 0.6 s old. This refused pull does not restart the interval, since the one half a second
    // later launches.
    hold_fire(0.02f);
    EXPECT_EQ(rockets, full - 1) << "less than the interval after the pull during the reload";
    game().wait(0.5f);
    hold_fire(0.02f);
    EXPECT_EQ(rockets, full - 2);
}

TEST_F(Guns, AGunThatIsBeingDrawnDoesNotFire) {
    rise_with(1);
    gun().Deselect();
    gun().DrawWeapon();
    hold_fire(1.3f);
    EXPECT_EQ(gun().bulletsLeft, gun().bulletsPerMag);
    // The drawing is over by now. Without this second hold, a gun that stayed blocked for good
    // would pass.
    hold_fire(0.4f);
    EXPECT_LT(gun().bulletsLeft, gun().bulletsPerMag);
}

TEST_F(Guns, ReloadDucksAndComesBackScopedOnTheSameSpot) {
    // A single round in the magazine, so the one shot empties it and he ducks to reload without
    // the key.
    SniperState::Magazinesvalue = 1;
    begin();
    game().tap("Zoom");
    game().wait(1.2f);
    aim_at({12, 6, 70});
    const Vec3 aim = player().Cameraweapon->forward();
    hold_fire();
    EXPECT_TRUE(game().until([] { return !player().is_aiming(); }, 1.5f));
    game().wait(3.5f);
    EXPECT_TRUE(game().shows("1/1"));
    EXPECT_TRUE(hud().Crosshairimage->is_active());
    // Between two directions of length 1, a distance of 0.005 is about 0.3 degrees, which leaves
    // room for the sway of the scope.
    EXPECT_LT(distance(aim, player().Cameraweapon->forward()), 0.005f);
}

TEST_F(Guns, AGunWithNothingLeftDoesNotLockTheButtons) {
    // A magazine of two rounds, which the hold of one second empties; with no magazines left, the
    // reload key has nothing to load.
    WeaponscriptState::Magazinesvalue = 2;
    rise_with(1);
    gun().magazines = 0;
    hold_fire(1);
    game().key(Key::R);
    EXPECT_EQ(gun().bulletsLeft, 0);
    game().tap("Swap");
    EXPECT_TRUE(gun().object().get<Sniper>());
}

TEST_F(Guns, LongFireLeavesAMarkPerShotAndMovesOneHoleAlongAndTheAimWhereItWas) {
    // Sixty rounds let the fire run on without a reload, so the rounds used equal the shots, and
    // with fewer than 15 left there are more than 45 marks to count.
    WeaponscriptState::Magazinesvalue = 60;
    rise_with(4);
    const Vec3 aim = player().Cameraweapon->forward();
    const auto holes = [] {
        std::vector<ObjectRef> found;
        std::ranges::copy_if(scene::roots(), std::back_inserter(found),
                             [](const ObjectRef& root) { return root->name.starts_with("Hit"); });
        return found;
    };
    // Counted before the first shot: the hole is moved from mark to mark, so firing must add no
    // such object to the scene.
    const std::size_t made = holes().size();
    hold_fire(6);
    EXPECT_LT(gun().bulletsLeft, 15);
    EXPECT_EQ(game().find("Pit(Clone)").size(), static_cast<std::size_t>(60 - gun().bulletsLeft));
    EXPECT_EQ(holes().size(), made);
    EXPECT_EQ(std::ranges::count_if(holes(), [](const ObjectRef& hole) { return hole->is_active(); }), 1);
    // Gives the view time to settle back from the recoil before the aim is compared.
    game().wait(1);
    EXPECT_LT(distance(aim, player().Cameraweapon->forward()), 0.001f);
}

TEST_F(Guns, AMarkOnSomethingThatMovesGoesAlongWithIt) {
    rise_with(4, R"(<object name="Plate" tag="metal" position="0 2 14"><BoxCollider size="30 10 0.4"/></object>)");
    hold_fire(0.5f);
    const std::vector<ObjectRef> pits = game().find("Pit(Clone)");
    ASSERT_FALSE(pits.empty());
    std::vector<Vec3> left;
    for (const ObjectRef& pit : pits) left.push_back(pit->position());
    // Moved after the positions were noted: a mark that stayed in the world would now be 5 units
    // off.
    game().find("Plate").front()->translate({5, 0, 0});
    for (std::size_t i = 0; i < pits.size(); ++i)
        EXPECT_LT(distance(pits[i]->position(), left[i] + Vec3(5, 0, 0)), 1e-4f) << i;
}

TEST_F(Guns, RocketKillsWhereItLands) {
    rise_with(6, guard("-5 0 25") + guard("-2 0 26"), 2);
    // Aims between the two, 1.5 units from one and about 1.8 from the other, so the blast has to
    // reach both for the win.
    aim_at({-3.5f, 0, 25});
    hold_fire();
    EXPECT_TRUE(wins_within(6));
}

TEST_F(Guns, ShotgunReachesThroughAGuardsSensorAndWins) {
    rise_with(5, guard("-3 0 14"), 1);
    aim_at(enemy("Chest"));
    hold_fire();
    EXPECT_TRUE(wins_within(12));
}

TEST_F(Guns, EveryPelletOfAShotgunShotHitsTheManForOneRound) {
    rise_with(5, guard("-3 0 14"));
    MoveAI& man = *scene::find_first<MoveAI>();
    // Enough health to outlive the shot, so that the loss shows all ten pellets, each at full
    // damage, for the one round.
    man.Health = 1000;
    aim_at(enemy("Chest"));
    const int rounds = gun().bulletsLeft;
    hold_fire();
    game().wait(0.1f);
    EXPECT_EQ(man.Health, 1000 - 10 * gun().damage);
    EXPECT_EQ(gun().bulletsLeft, rounds - 1);
}

TEST_F(Guns, TheShotgunFlashesForTheFrameOfEachShotAlone) {
    rise_with(5);
    const Object& flash = *gun().object().child("Rig/Muzzle/Flash");
    const int rounds = gun().bulletsLeft;
    int frames_lit = 0;
    std::vector<Quat> turns;
    const auto look = [&] {
        if (!flash.active_self()) return;
        ++frames_lit;
        turns.push_back(flash.local_rotation());
    };
    // Pressing takes a frame of its own.
    game().down(0, Vec2(hud().Cam->world_to_screen(object("Fire").position())));
    look();
    for (int frame = 0; frame < 100; ++frame) {
        game().step();
        look();
    }
    game().up(0);
    const int shots = rounds - gun().bulletsLeft;
    ASSERT_GE(shots, 2);
    // Equal counts mean that each shot lights the flash for one frame; the check after it wants
    // the flash turned differently from one shot to the next.
    EXPECT_EQ(frames_lit, shots);
    EXPECT_NE(turns[0], turns[1]);
}

// Fire held as the window hides stops at once: the frame in which the finger is lost, when the next shot was due,
// shoots nothing.
TEST_F(Guns, FireHeldAsTheWindowHidesShootsNoMore) {
    rise_with(1);
    const int full = gun().bulletsLeft;
    game().down(0, Vec2(hud().Cam->world_to_screen(object("Fire").position())));
    // The press takes a frame and these are eight more. The gun shoots every ninth frame, so the
    // cancel falls on the frame in which the second shot was due.
    for (int frame = 1; frame < 9; ++frame) game().step();
    game().cancel(0);
    game().wait(1);
    EXPECT_EQ(gun().bulletsLeft, full - 1);
    hold_fire();
    game().wait(0.2f);
    EXPECT_EQ(gun().bulletsLeft, full - 2) << "the next touch does not fire";
}

// Only the assault gun (true) and the sniper rifle set a barrel off; the shotgun's pellets hurt nobody but soldiers.
class Barrel : public RangeTest, public testing::WithParamInterface<bool> {};

TEST_P(Barrel, GoesOffUnderEveryGunButTheShotgun) {
    const std::string barrel = R"(<use template="level/barrel" position="-2 0 10"/>)";
    if (GetParam())
        rise_with(1, barrel);
    else
        rise_with(5, barrel);
    aim_at(object("Fuelbarrel").position() + Vec3{0, 0.5f, 0});
    hold_fire();
    game().wait(0.5f);
    // Going off changes the tag to "Normalbarell"; a barrel that is still whole keeps
    // "Explosionbarell".
    EXPECT_EQ(object("Fuelbarrel").child("Barrel")->tag, GetParam() ? "Normalbarell" : "Explosionbarell");
}

INSTANTIATE_TEST_SUITE_P(Guns, Barrel, testing::Bool());

// At 60 frames a second, 0.14 s is 8.4 frames and gives 9, and 0.16 s is 9.6 frames and gives 10.
struct Cadence {
    int assault_gun;
    // Its interval in frames at 60 a second: the first frame that lies strictly later than the interval.
    int frames_apart;
};

// GoogleTest finds this by the argument's type and prints the gun's number for a case instead of
// its raw bytes.
void PrintTo(const Cadence& cadence, std::ostream* out) {
    *out << "gun " << cadence.assault_gun;
}

class HeldFire : public RangeTest, public testing::WithParamInterface<Cadence> {};

// The first shot leaves on the frame of the press and its round goes a frame later; time lost to the frames is never
// made up.
TEST_P(HeldFire, ShootsOnTheFirstFrameAfterEachInterval) {
    rise_with(GetParam().assault_gun);
    const int full = gun().bulletsLeft;
    game().down(0, Vec2(hud().Cam->world_to_screen(object("Fire").position())));
    std::vector<int> shot_frames;
    const int apart = GetParam().frames_apart;
    // The range ends just before a fifth shot: with 9 frames apart, shots fall on 1, 10, 19 and
    // 28, the next would be 37, and the loop stops at 36.
    for (int frame = 1, fired = 0; frame <= 4 * apart; ++frame) {
        game().step();
        if (full - gun().bulletsLeft > fired) shot_frames.push_back(frame), ++fired;
    }
    game().up(0);
    EXPECT_EQ(shot_frames, (std::vector<int>{1, 1 + apart, 1 + 2 * apart, 1 + 3 * apart}));
}

// An automatic at 0.14 s and a single-shot at 0.16 s.
INSTANTIATE_TEST_SUITE_P(Guns, HeldFire, testing::Values(Cadence{1, 9}, Cadence{3, 10}));

class BulletCamera : public RangeTest, public testing::WithParamInterface<int> {
protected:
    // The parameter is the guard's distance. He is the one kill that the level asks for, so the
    // shot that hits him is the last and starts the bullet's camera.
    void shoot_the_last_guard(std::string_view part = "Eyes") {
        begin(guard("-3 0 " + std::to_string(GetParam())), 1);
        game().tap("Zoom");
        game().wait(1.2f);
        aim_at(enemy(part));
        // He shifts his weight, which at close range is more than the width of his head.
        aim_at(enemy(part));
        hold_fire();
        ASSERT_TRUE(player().Followbulletsetup->is_active());
    }
};

TEST_P(BulletCamera, ShowsTheBulletArrivingWithinSeconds) {
    shoot_the_last_guard();
    // Taken while he still stands, since the head moves once he is hit.
    const Vec3 head = object("Eyes").position();
    // The flight runs at another time scale, so a scale of 1 marks its end, and the camera has to
    // be near the head by then.
    EXPECT_TRUE(game().until([] { return game_time::scale() == 1; }, 6));
    EXPECT_LT(distance(object("Bullet Camera").position(), head), 5);
    EXPECT_TRUE(wins_within(5));
    EXPECT_EQ(ChecklevelstatusState::Noofheadshots, 1);
}

TEST_P(BulletCamera, ABodyShotIsReplayedToTheWinAndCountsNoHeadshot) {
    // Lets the shot in the chest kill, which the replay and the win both need.
    SniperState::Powervalue = 1000;
    shoot_the_last_guard("Chest");
    EXPECT_TRUE(wins_within(15));
    EXPECT_EQ(ChecklevelstatusState::Noofheadshots, 0);
}

TEST_P(BulletCamera, TheFlightIsHeardUntilTheBulletStrikes) {
    shoot_the_last_guard();
    const auto voice = object("Bullet Camera").get<AudioSource>();
    // The clip at the start is the sound of the flight. The source changing to another one is
    // taken as the strike, and until then each frame has to find it playing.
    const Asset<AudioClip> flight = voice->clip;
    bool heard_throughout = true;
    ASSERT_TRUE(game().until(
        [&] {
            if (voice->clip != flight) return true;
            heard_throughout = heard_throughout && voice->is_playing();
            return false;
        },
        10));
    EXPECT_TRUE(heard_throughout);
}

TEST_P(BulletCamera, EndsTheLevelEvenIfTheBulletMisses) {
    shoot_the_last_guard();
    // Moves him aside with the bullet already on its way, so the level has to end without a hit.
    scene::find_first<MoveAI>()->object().translate({2, 0, 0});
    EXPECT_TRUE(wins_within(11));
}

TEST_P(BulletCamera, HandsBackTheControlsWhileAnObjectiveRemains) {
    shoot_the_last_guard();
    // Set after the shot, so the camera is already running when the level gains something still to
    // be done.
    Leveltarget::Mee->Helicopterenemy = scene::create("Extractionpoint");
    ASSERT_TRUE(game().until([&] { return game().can_tap("Fire"); }, 10));
    EXPECT_TRUE(player().Maincam->is_active());
    EXPECT_FALSE(Leveltarget::Mee->Stoptimer);
    // A button that can be tapped is not yet proof of control, so a shot has to leave as well.
    const int left = gun().bulletsLeft;
    hold_fire(0.2f);
    EXPECT_EQ(gun().bulletsLeft, left - 1);
}

TEST_P(BulletCamera, FireHeldWhileDuckingForTheNextRunDoesNotStrandThePlayer) {
    shoot_the_last_guard();
    Leveltarget::Mee->Helicopterenemy = scene::create("Extractionpoint");
    ASSERT_TRUE(game().until([&] { return game().can_tap("Fire"); }, 10));
    game().wait(1);
    game().tap("Ahead");
    // Fire is pressed 0.3 s after the order to run, while he is going down. The press must not
    // make him rise; four seconds later he has to be at the next cover, out of aim.
    game().wait(0.3f);
    hold_fire(0.1f);
    game().wait(4);
    EXPECT_FALSE(hud().Iscontrol);
    EXPECT_FALSE(player().is_aiming());
    EXPECT_GT(player().object().position().z, 9);
}

// The guns are posed for a 16:9 screen. On a wider one the buttons move out with its edges and the gun at the hip goes
// with them, its grip keeping the share of the screen's width that it has at 16:9, so that the COVER button lies over
// the same part of it; on a narrower one it is held as posed.
class HeldGunTest : public RangeTest, public testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(HeldGunTest, KeepsItsPlaceAmongTheButtonsOnWiderScreens) {
    // A gun number of 0 stands for the sniper rifle, which needs begin() and rise() in place of
    // rise_with().
    const auto [width, assault_gun] = GetParam();
    setup.settings.width = width;
    setup.settings.height = 720;
    if (assault_gun) {
        rise_with(assault_gun);
    } else {
        begin();
        rise();
    }
    ASSERT_TRUE(player().is_aiming());
    const Camera& eye = *gun().object().get_above<Camera>();
    const Object& grip = *gun().object().child("Rig");
    // Read from the grip's own local position, so the shift for wide screens has to be made
    // elsewhere, or the expected share would move with it.
    const float posed_slope = grip.local_position().x / grip.local_position().z;
    // The cap at 16:9 holds the expected share constant on wider screens. With a slope of 0.2 and
    // a view of 50 degrees, the half width is 0.466 * 1.78 = 0.83 and the share 0.5 + 0.2 / 0.83 /
    // 2 = 0.62; uncapped at 1680 by 720 it would be 0.59.
    const float half_width = std::tan(glm::radians(eye.field_of_view / 2)) * std::min(eye.aspect(), 16.0f / 9);
    const float share = eye.world_to_screen(grip.position()).x / screen::size().x;
    EXPECT_NEAR(share, 0.5f + posed_slope / half_width / 2, 0.005f);
}

// Four widths at a height of 720, from 4:3 to 21:9, with three guns each, make twelve cases.
INSTANTIATE_TEST_SUITE_P(
    FromTabletToPhone, HeldGunTest, testing::Combine(testing::Values(960, 1280, 1600, 1680), testing::Values(0, 1, 5)),
    [](const auto& info) {
        const int gun = std::get<1>(info.param);
        // Test names may hold letters and digits but no spaces or dashes, hence forms like
        // ShotgunAt1680.
        return fmt::format("{}At{}", gun == 0 ? "Rifle" : gun == 5 ? "Shotgun" : "Assault", std::get<0>(info.param));
    });

// Each test of the bullet's camera runs once at close range and once far away, so its time limits
// have to suit a short flight and a long one.
INSTANTIATE_TEST_SUITE_P(Metres, BulletCamera, testing::Values(8, 70));

}  // namespace
}  // namespace holdover
