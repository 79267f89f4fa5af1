/*
 * Plays missions from their opening to their result in the running game, and checks what wins or
 * loses them, how long the outcome takes and what is on screen meanwhile. A test first calls
 * play(), which puts the level's data and number into static fields and opens the scene. After
 * that either a Bot clears the way or the test aims and fires by itself at a chosen moment. The
 * outcome is read from the static Showgroup, which holds "Level" while the mission is undecided;
 * seconds_to() times its change and expect_result_screen() reads it again once the result is up.
 */
#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/frame.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/ui/canvas.h"
#include "game/combat/bullet_camera.h"
#include "game/combat/range_test.h"
#include "game/missions/explosives.h"
#include "game/missions/finishinganim.h"
#include "game/missions/hostages.h"
#include "game/missions/instantiateplayers.h"
#include "game/missions/leveltarget.h"
#include "game/missions/move_ai.h"
#include "game/missions/moveaiplayers.h"
#include "game/missions/vans.h"
#include "playtest/bot.h"
#include "playtest/bot_tactics.h"

namespace holdover {
namespace {

// The layouts of scenes/MissionKinds.xml.
enum Kind {
    // play() stores the value as it stands in Selectedlevel, so a renumbered entry would open
    // another level. The gaps in the numbering are deliberate for that reason: the order in the
    // enum means nothing.
    Barrels = 2,
    Runner = 4,
    Taker = 7,
    Airborne = 8,
    Intel = 9,
    PickUp = 10,
    RoadBomb = 11,
    Squad = 12,
    Killer = 13,
    Plant = 16,
    Barrier = 18,
    Patrols = 19,
    Server = 21,
    Defuse = 23,
};

using Result = ChecklevelstatusState;

class MissionKindsTest : public RangeTest {
protected:
    // Returns when the controls are up.
    void play(Kind kind) {
        // The records and the level's number go into static fields before open(), so that they are
        // in place when the scene's objects start and look for them.
        std::ostringstream records;
        records << std::ifstream(HOLDOVER_TEST_ASSETS "/levels/mission_records.xml").rdbuf();
        Leveltarget::xmlDoc = LevelData::parse(records.str());
        LevelselectionState::Selectedlevel = kind;
        // These 6.5 s also run off the level's own clock. Tests that compare with that clock have
        // to subtract them, as ABombLeftAloneGoesOffWithTheClock does.
        open("MissionKinds").wait(6.5f);
    }

    // Gives the bot at most 60 s. The condition is asked once more after play() returns, so it has
    // to be one that still holds then. A failed ASSERT leaves only this helper: the calling test
    // records the failure and runs on.
    void let_bot_play_until(const std::function<bool()>& done) {
        Bot(game()).play(60, done);
        ASSERT_TRUE(done());
    }

    // The name has to be in the scene at the moment of the call, since the result is dereferenced
    // at once. Where an object may be absent, ask scene::find first, as reach() does.
    static Object& live(std::string_view name) { return *scene::find(name); }
    // Aims at the centre of the collider, since an object's position may lie at its foot or edge.
    // The object needs a Collider of its own.
    static Vec3 middle(std::string_view name) { return live(name).get<Collider>()->world_center(); }
    // The highest camera under the HUD's, leaving out the one that draws the guards' bars for it.
    static std::string camera_shown() {
        // The index below counts from the end of the list, where the HUD's camera stands, so [1]
        // is the next one down. Cameras that follow another are erased first, or one of them could
        // take that place. At least two cameras have to remain.
        std::vector<Ref<Camera>> cameras = Camera::all();
        std::erase_if(cameras, [](const Ref<Camera>& camera) { return static_cast<bool>(camera->follows); });
        return cameras.rbegin()[1]->object().name;
    }
    // Metres that the flagged van still has to drive to the charge.
    static float van_to_go() { return -Vehicle::Mee->object().position().x; }

    // Leaves the gun up and pointed without firing, so that a test can wait for the right moment
    // and then call hold_fire().
    void line_up(Vec3 point) {
        rise();
        aim_at(point);
    }

    // Beeps of the defusal level's bomb that begin within so many seconds.
    int beeps_within(float seconds) {
        // Counts the steps at which the speaker goes from silent to playing. A beep already
        // sounding at the call is not counted, and two beeps with no silent step between them
        // would count as one.
        const AudioSource& speaker = *live("Bombdiffuse").get<AudioSource>();
        int beeps = 0;
        bool was_playing = speaker.is_playing();
        // Relies on 60 steps to the second: beeps_within(5) makes 300 steps.
        for (int frame = 0; frame < seconds * 60; ++frame) {
            game().step();
            beeps += speaker.is_playing() && !was_playing;
            was_playing = speaker.is_playing();
        }
        return beeps;
    }

    // Seconds until the level is reported as won or lost; -1 if it is not.
    float seconds_to(const char* outcome, float limit) {
        // The time runs from this call, not from the start of the level. When the limit passes
        // first, Showgroup is still "Level", so the check below fails as well as -1 being
        // returned.
        const auto took = game().until([] { return Result::Showgroup != "Level"; }, limit);
        EXPECT_EQ(Result::Showgroup, outcome);
        return took.value_or(-1);
    }
    // Reads the outcome once the result screen is up, which catches a second result that overwrote
    // the first after seconds_to() had returned.
    void expect_result_screen(const char* outcome) {
        ASSERT_TRUE(game().until("Levelcomplete", 12));
        EXPECT_EQ(Result::Showgroup, outcome);
    }

    // Clears the way and returns as the player enters the objective point.
    void reach(std::string_view objective) {
        // The objective may not be in the scene yet, so it is looked up before its tag is read.
        // The tag "CanmoveLeft" marks a point that is open to the player. The bot is stopped as
        // soon as the run there begins.
        let_bot_play_until(
            [&] { return scene::find(objective) && live(objective).tag == "CanmoveLeft" && player().Isrunning; });
        // The controls going away is the sign that the player has arrived, so times measured after
        // reach() count from that moment.
        ASSERT_TRUE(game().until([] { return !hud().controls_shown(); }, 6));
    }
};

class EveryKindTest : public MissionKindsTest, public testing::WithParamInterface<Kind> {};

TEST_P(EveryKindTest, IsWonByTheBot) {
    play(GetParam());
    ASSERT_TRUE(Bot(game()).play(80));
    EXPECT_EQ(Result::Showgroup, Result::kWon);
}

// The six kinds left out here are Barrels, Intel, PickUp, Plant, Server and Defuse. Each of them
// is brought to a win by a test of its own below, which also checks the course of its ending.
INSTANTIATE_TEST_SUITE_P(MissionKinds, EveryKindTest,
                         testing::Values(Runner, Taker, Airborne, RoadBomb, Squad, Killer, Barrier, Patrols));

TEST_F(MissionKindsTest, ABarrelKillsThoseAroundItAndHurtsOnlyAPlayerWhoIsNear) {
    play(Barrels);
    // An extra barrel beside the player, away from the guards: its blast has to cost him health
    // and raise the alarm without adding a kill.
    const ObjectRef near = scene::instantiate(Asset<Template>::named("level/barrel"), Vec3{4, 0, 8});
    line_up(near->position() + kUp * 0.9f);
    hold_fire();
    EXPECT_FLOAT_EQ(player().Health, 80);
    EXPECT_EQ(near->child("Barrel")->tag, "Normalbarell");
    EXPECT_TRUE(MoveAI::Isattacking);
    EXPECT_EQ(kills(), 0);
    const ObjectRef splinter = near->descendant("Splinter");
    game().wait(0.4f);
    EXPECT_TRUE(splinter->is_active());
    EXPECT_GT(splinter->position().y, 4);
    // The wall is put exactly where the splinter is in flight, so that the two touch in the next
    // steps. The splinter has to vanish on contact instead of flying on through.
    const ObjectRef wall = scene::create("Wall");
    wall->set_position(splinter->position());
    wall->add<BoxCollider>();
    game().wait(0.1f);
    EXPECT_FALSE(splinter->is_active());

    let_bot_play_until([] { return kills() > 0; });
    // The bot stopped at the first step with any kill, so a count of three means that they fell in
    // the same step, to one blast, and not one after another.
    EXPECT_EQ(kills(), 3);
    expect_result_screen(Result::kWon);
}

TEST_F(MissionKindsTest, ABarrelSparesThePatrolmenBesideIt) {
    play(Patrols);
    // The "Patrol" object is only the place where the man is created; the man himself, with his
    // health and position, is the object in Created.
    Object& patrolman = *game().find("Patrol").at(0)->get<Instantiateplayers>()->Created;
    const ObjectRef barrel = scene::instantiate(Asset<Template>::named("level/barrel"), patrolman.position() + kRight);
    line_up(barrel->position() + kUp * 0.9f);
    hold_fire();
    ASSERT_EQ(barrel->child("Barrel")->tag, "Normalbarell");
    // Makes sure that he is still within the blast's reach after the shot. Outside it he would
    // keep his health anyway, and the checks below would prove nothing.
    ASSERT_LT(distance(patrolman.position(), barrel->position()), Barellblast::kRadius);
    EXPECT_FLOAT_EQ(patrolman.get<Moveaiplayers>()->Health, 40);
    EXPECT_EQ(kills(), 0);
}

TEST_F(MissionKindsTest, PlantingEndsInASlowBlastBehindThePlayer) {
    play(Plant);
    reach("Bombplace");
    EXPECT_EQ(Result::Showgroup, "Level") << "the quota must not win";
    // The bomb is looked up only after this wait, and the time to the win is counted from its end,
    // 1.1 s after the player entered the point.
    game().wait(1.1f);
    const ObjectRef bomb = scene::find("Bomb");
    ASSERT_TRUE(bomb);
    EXPECT_NEAR(seconds_to(Result::kWon, 12), 4.9f + 4.15f, 0.2f);
    EXPECT_EQ(game_time::scale(), 0.5f);
    EXPECT_FALSE(bomb->is_active());
    EXPECT_GT(distance(player().object().position(), bomb->position()), 18);
    const Vec3 on_screen = Camera::main()->world_to_viewport(bomb->position());
    // A point behind the camera can also project into the unit square, so z has to be positive as
    // well before the blast counts as in the picture.
    EXPECT_TRUE(on_screen.z > 0 && Rect(0, 0, 1, 1).contains(Vec2(on_screen)));
    expect_result_screen(Result::kWon);
}

TEST_F(MissionKindsTest, ADefusalPlaysItsCutSceneAndWins) {
    play(Defuse);
    EXPECT_EQ(live("Bombdiffuse").tag, "Canmoveidle") << "closed until the guards are dead";
    reach("Bombdiffuse");
    EXPECT_NEAR(seconds_to(Result::kWon, 8), 6, 0.1f);
    EXPECT_EQ(camera_shown(), "Finishcamera");
    expect_result_screen(Result::kWon);
}

TEST_F(MissionKindsTest, ABombLeftAloneGoesOffWithTheClock) {
    play(Defuse);
    // The clock starts at 60 s and play() has used 6.5 s of it, so 53.5 s are left. The loss is
    // reported 3 s after the clock runs out, 56.5 s from here, which the limit of 60 s still
    // covers.
    EXPECT_NEAR(seconds_to(Result::kLost, 60), 60 - 6.5f + 3, 0.1f);
    EXPECT_EQ(camera_shown(), "Cutaway");
}

TEST_F(MissionKindsTest, TheBombBeepsThroughItsLastTwentySeconds) {
    play(Defuse);
    // Stops just short of the last twenty seconds, while the speaker is silent, so that the start
    // of the first beep falls inside the count.
    ASSERT_TRUE(game().until([] { return Leveltarget::Mee->targetseconds < 20.1f; }, 60));
    EXPECT_FALSE(live("Bombdiffuse").get<AudioSource>()->is_playing());
    EXPECT_EQ(beeps_within(5), 4);
}

TEST_F(MissionKindsTest, TheBombBeepsOnAfterTheReplayOfALastKillInItsLastTwentySeconds) {
    play(Defuse);
    let_bot_play_until([] { return kills() == 1; });
    Bot bot(game());
    // One guard is shot early, then the player waits in cover with others still alive. That pushes
    // the last kill, and its replay, into the final nineteen seconds of the clock.
    tactics::take_cover(bot);
    ASSERT_TRUE(game().until([] { return Leveltarget::Mee->targetseconds < 19; }, 60));
    const ObjectRef replay = player().Followbulletsetup;
    let_bot_play_until([&] { return replay->active_self(); });
    ASSERT_TRUE(game().until([&] { return !replay->active_self(); }, 10));
    // With more than 4 s on the clock, the 3 s of listening below end before the bomb goes off.
    ASSERT_GT(Leveltarget::Mee->targetseconds, 4) << "the replay came too late to hear the bomb after it";
    EXPECT_GE(beeps_within(3), 2);
}

TEST_F(MissionKindsTest, ADefusalThatTheBlastOvertakesStaysLost) {
    play(Defuse);
    let_bot_play_until([] { return live("Bombdiffuse").tag == "CanmoveLeft" && hud().controls_shown(); });
    Bot bot(game());
    tactics::take_cover(bot);
    // A defusal wins about 6 s after the player reaches the bomb. With less than 5 s on the clock
    // when he sets off, the blast has to come first, although the cut-scene has already begun.
    game().until([] { return Leveltarget::Mee->targetseconds < 5; }, 60);
    ASSERT_TRUE(tactics::run_to(bot, live("Bombdiffuse")));
    ASSERT_TRUE(game().until([] { return Finishinganim::Mee->Isshown; }, 4));
    seconds_to(Result::kLost, 8);
    // Asked again on the result screen, because the defusal's own win would fall due after the
    // loss and must not replace it.
    expect_result_screen(Result::kLost);
}

TEST_F(MissionKindsTest, AnExtractionWinsOnTheWayToThePickUp) {
    play(PickUp);
    reach("Extractionpoint");
    EXPECT_NEAR(seconds_to(Result::kWon, 4), 2, 0.1f);
    EXPECT_TRUE(player().Isrunning);
    expect_result_screen(Result::kWon);
}

// The replay of the kill that brings the extraction in hands the main camera back while the aim rig is still up.
TEST_F(MissionKindsTest, AfterTheReplayATapOnAPointLowersTheGunAndRunsThereNineTenthsOfASecondLater) {
    play(PickUp);
    const ObjectRef replay = player().Followbulletsetup;
    let_bot_play_until([&] { return replay->active_self(); });
    ASSERT_TRUE(game().until([&] { return !replay->active_self(); }, 10));
    ASSERT_TRUE(player().is_aiming() && player().Maincam->active_self());
    // The point opens only some time after the kill, and a tap before that would not send the
    // player there.
    ASSERT_TRUE(game().until([] { return live("Extractionpoint").tag == "CanmoveLeft"; }, 2));

    // The tap goes to where the arrow over the point appears in the main camera, which is why that
    // camera has to be back first.
    game().tap(Vec2(Camera::main()->world_to_screen(live("Extractionpoint").descendant("Arrow")->position())));
    const auto running = game().until([] { return player().Isrunning; }, 2);
    ASSERT_TRUE(running);
    EXPECT_NEAR(*running, 0.9f, 0.1f);
    EXPECT_FALSE(player().is_aiming());
    expect_result_screen(Result::kWon);
}

// The quota's last kill brings the bomb point in, and the replay of that kill watches the body fall while the point's
// text fades in. The text is read over the fall and on into play, for its whole time, not only the part of it that is
// left once play resumes.
TEST_F(MissionKindsTest, TheTextOfTheObjectiveThatAReplayedKillBringsInIsReadOverTheFallAndOnIntoPlay) {
    play(Plant);
    // Set after the level has started but before the quota is filled, so the panel shows a wording
    // that the test can look for.
    Leveltarget::Mee->Leveltext2 = "Plant the bomb.";
    const ObjectRef replay = player().Followbulletsetup;
    let_bot_play_until([&] { return replay->active_self(); });
    float in_replay = 0, in_play = 0;
    ASSERT_TRUE(game().until(
        [&] {
            // While the text is not shown this ends the wait only if it has already been seen in
            // play. Before it fades in, in_play is still 0 and the wait goes on.
            if (!game().shows("Plant the bomb.")) return in_play > 0;
            (replay->active_self() ? in_replay : in_play) += Driver::kFrameSeconds;
            return false;
        },
        15));
    // Play resumes 3 s after the hit; the text is in from 2 s and fades out from 4.5 s to 5 s after it.
    EXPECT_NEAR(in_replay, 1, 0.2f);
    EXPECT_NEAR(in_play, 2, 0.2f);
}

class ObjectiveOverTheFall : public MissionKindsTest, public testing::WithParamInterface<int> {};

// The text that the quota's last kill brings in comes up while the replay still watches the man fall, in the middle of
// its picture. Its panel stands clear of him: none of his body lies under it while it shows, at 4:3 as on a wide phone.
TEST_P(ObjectiveOverTheFall, ThePanelOfTheTextLeavesTheFallenManInSight) {
    // The screen's size has to be set before play() opens the game.
    setup.settings.width = GetParam();
    setup.settings.height = 720;
    play(Plant);
    Leveltarget::Mee->Leveltext2 = "Plant the bomb.";
    const ObjectRef replay = player().Followbulletsetup;
    let_bot_play_until([&] { return replay->active_self(); });
    ASSERT_TRUE(game().until([] { return Disablebullet::Collisionobj != nullptr; }, 10));
    // The bullet hits a single part of the body. Climbing to the ancestor that holds MoveAI gives
    // the whole man, so that all his colliders can be collected.
    ObjectRef man = Disablebullet::Collisionobj;
    while (!man->get<MoveAI>()) man = man->parent();
    const std::vector<Ref<Collider>> body = man->get_all_below<Collider>();
    // The man is drawn by the replay's camera and the panel by the HUD's. Each is projected
    // through its own camera, and the two are compared in screen pixels.
    const Camera& lens = *replay->descendant("Bullet Camera")->get<Camera>();
    const Camera& hud = *live("HUD Camera").get<Camera>();
    const Object& panel = *live("Initialtext").child("Panel");
    int shown = 0, hidden = 0;
    game().until(
        [&] {
            if (!replay->active_self()) return true;
            if (!game().shows("Plant the bomb.")) return false;
            ++shown;
            // Half the panel's extent after scaling; subtracted from and added to its centre it
            // gives the lower left and upper right corners.
            const Vec2 half = panel.get<SpriteRenderer>()->size * Vec2(panel.world_scale()) / 2.0f;
            const Vec3 low = hud.world_to_screen(panel.position() - Vec3(half, 0));
            const Vec3 high = hud.world_to_screen(panel.position() + Vec3(half, 0));
            // Tests the centre of each body part, so a part counts as hidden once its middle is
            // under the panel. The sum runs over every step in which the text is up, and one hit
            // in one step is enough to fail.
            hidden += std::ranges::count_if(body, [&](const Ref<Collider>& part) {
                const Vec3 at = lens.world_to_screen(part->world_center());
                return at.x > low.x && at.x < high.x && at.y > low.y && at.y < high.y;
            });
            return false;
        },
        10);
    // Without this the count of hidden parts would be 0 simply because the text never showed
    // during the replay.
    EXPECT_GT(shown, 30) << "the text did not come in over the fall";
    EXPECT_EQ(hidden, 0);
}

// At a height of 720 these widths give 4:3 and 20:9.
INSTANTIATE_TEST_SUITE_P(Widths, ObjectiveOverTheFall, testing::Values(960, 1600));

// The replay fades the level's sounds out; the theme's ambience comes back with the music as play resumes.
TEST_F(MissionKindsTest, TheAmbienceComesBackWithTheMusicAfterTheReplayOfAKillThatLetsPlayGoOn) {
    play(Plant);
    const AudioSource& ambience = *live("Layouts").get<AudioSource>();
    const AudioSource& music = *live("Music").get<AudioSource>();
    ASSERT_TRUE(ambience.is_playing());
    const ObjectRef replay = player().Followbulletsetup;
    let_bot_play_until([&] { return replay->active_self(); });
    // Seeing the volume reach 0 first proves that the replay did silence the ambience; otherwise
    // the check for 1 at the end would pass without any fade.
    ASSERT_TRUE(game().until([&] { return ambience.volume == 0; }, 10));
    ASSERT_TRUE(game().until([&] { return !replay->active_self(); }, 10));
    game().wait(1.1f);
    EXPECT_EQ(music.volume, 1);
    EXPECT_EQ(ambience.volume, 1);
    EXPECT_TRUE(ambience.is_playing());
}

TEST_F(MissionKindsTest, AnExtractionWithoutPickUpWinsAfterItsCutScene) {
    play(Server);
    reach("Extractionpoint");
    // The cut-scene begins one second after the player arrives and then runs for its Duration. The
    // next test counts from the moment it is shown, so it expects the Duration alone.
    EXPECT_NEAR(seconds_to(Result::kWon, 9), 1 + Finishinganim::Mee->Duration, 0.1f);
    EXPECT_NEAR(live("Bar").local_scale().x, 1, 0.05f);
    expect_result_screen(Result::kWon);
}

TEST_F(MissionKindsTest, TheTargetsDeathLeadsToTheFirstCutScene) {
    play(Intel);
    let_bot_play_until([] { return Finishinganim::Mee->Isshown; });
    EXPECT_NEAR(seconds_to(Result::kWon, 6), Finishinganim::Mee->Duration, 0.1f);
    EXPECT_TRUE(game().shows("INTEL RECOVERED"));
    expect_result_screen(Result::kWon);
}

class CutSceneKindTest : public MissionKindsTest, public testing::WithParamInterface<Kind> {};

// The win is announced while the cut-scene still holds the screen, so its banner comes down just below the black band,
// with no strip of the picture between them, on a screen of any shape.
class CutSceneBannerTest : public MissionKindsTest, public testing::WithParamInterface<std::tuple<Kind, int>> {};

TEST_P(CutSceneBannerTest, TheWinsBannerHangsFromTheLetterbox) {
    setup.settings.width = std::get<1>(GetParam());
    setup.settings.height = 720;
    play(std::get<0>(GetParam()));
    const Object& banner = hud().Levelcompletetext->object();
    let_bot_play_until([&] { return banner.is_active(); });
    ASSERT_TRUE(Finishinganim::Mee->Isshown);
    // Screen y grows upwards, so this starts at the upper edge. Only a visible band that reaches
    // that edge lowers it to the band's foot; with no such band it stays, and the assertion below
    // stops the test.
    float letterbox_bottom = screen::size().y;
    for (const ObjectRef& band : live("Letterbox").children())
        if (const auto shown = ui::visible_rect(*band); shown && shown->y + shown->height >= screen::size().y)
            letterbox_bottom = shown->y;
    ASSERT_LT(letterbox_bottom, screen::size().y) << "no band at the top";
    const Camera& hud_camera = *live("HUD Camera").get<Camera>();
    const Object& plate = *banner.child("Band");
    // The HUD camera shows 2 * size world units over the screen's height, which gives the pixels
    // per unit. With a size of 5 and 720 pixels that is 72, so a plate 2 units high would add 72
    // pixels to its centre's y.
    const float plate_top = hud_camera.world_to_screen(plate.position()).y +
                            plate.get<SpriteRenderer>()->size.y / 2 * screen::size().y / (2 * hud_camera.size);
    EXPECT_NEAR(plate_top, letterbox_bottom, 1) << "the banner's top, the band's foot";
}

// Three kinds at three widths make nine runs; at a height of 720 the widths stand for 4:3, 16:9
// and 20:9.
INSTANTIATE_TEST_SUITE_P(MissionKinds, CutSceneBannerTest,
                         testing::Combine(testing::Values(Intel, Server, Defuse), testing::Values(960, 1280, 1600)));

// The dimmer comes on with the cut to the cut-scene; it must already be dark when the cut-scene is first seen, so that
// the cut is hidden, and then clear, where a dip begun there darkened the cut-scene that had just been shown.
TEST_P(CutSceneKindTest, OpensOnADarkScreenThatClears) {
    play(GetParam());
    const Object& dimmer = *hud().Alphascreen;
    let_bot_play_until([] { return Finishinganim::Mee->Isshown; });
    ASSERT_TRUE(dimmer.is_active());
    EXPECT_GT(dimmer.get<SpriteRenderer>()->color.a, 0.95f);
    // The dimmer counts as cleared when its object is switched off, so one that had faded out but
    // was left active would fail here.
    const auto cleared = game().until([&] { return !dimmer.is_active(); }, 2);
    ASSERT_TRUE(cleared);
    EXPECT_NEAR(*cleared, 0.55f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(MissionKinds, CutSceneKindTest, testing::Values(Intel, Server, Defuse));

TEST_F(MissionKindsTest, AMissedRunnerDrivesAway) {
    play(Runner);
    const Vec3 parked = live("Base").position();
    // The gun is raised and fired without line_up(), so the shot is not meant for the runner; it
    // has to set him running for the van.
    rise();
    hold_fire();
    // The runner leaves the scene when he gets into the van. The van must still be standing at
    // that moment and drive off only during the 4 s before the loss.
    ASSERT_TRUE(game().until([] { return !scene::find("Marek"); }, 15));
    EXPECT_LT(distance(live("Base").position(), parked), 0.1f);
    EXPECT_NEAR(seconds_to(Result::kLost, 6), 4, 0.1f);
    EXPECT_GT(distance(live("Base").position(), parked), 20);
}

// The get-away is the mission's picture, not the player's: the guards who still shoot him while it runs leave no red
// over it, and the low-health glow that he had is not drawn over it either.
TEST_F(MissionKindsTest, ARunnersGetAwayIsShownWithoutThePlayersWounds) {
    play(Runner);
    rise();
    hold_fire();
    ASSERT_TRUE(game().until([] { return camera_shown() == "Cutaway"; }, 15));
    game().open_display();
    // Averages over the picture how far red exceeds the mean of green and blue, with negative
    // values taken as 0. A pixel of 200, 100, 60 adds 120, while a grey one adds nothing. The step
    // draws a frame, so that there is a new picture to capture.
    const auto redness = [&] {
        game().step(true);
        const frame::Picture picture = frame::capture();
        double excess = 0;
        for (std::size_t i = 0; i < picture.rgba.size(); i += 4)
            excess += std::max(0, picture.rgba[i] - (picture.rgba[i + 1] + picture.rgba[i + 2]) / 2);
        return excess / (picture.width * picture.height);
    };
    const double before = redness();
    player().Checkhealth(75);
    game().wait(0.2f);
    // Confirms that the wound landed and brought his health low; an unhurt player would leave the
    // picture free of red in any case.
    ASSERT_LT(player().Health, 30);
    // The get-away moves on between the two pictures, so their colours differ a little even
    // without a wound; the 2 allows for that.
    EXPECT_LT(redness(), before + 2);
}

TEST_F(MissionKindsTest, ARunnerShotAtTheVansDoorHasNotEscaped) {
    play(Runner);
    rise();
    hold_fire();
    Object& runner = live("Marek");
    ASSERT_TRUE(game().until([&] { return distance(runner.position(), middle("Backdoors")) < 2.2f; }, 15));
    hud().Isgunfire = false;
    send(runner, msg::Checkhealth{1000});
    // Brings the doors onto the body, so that they touch a runner who is already dead. Reaching
    // the van must then no longer count as an escape.
    live("Backdoors").set_position(runner.position() - kUp);
    expect_result_screen(Result::kWon);
}

struct VanShot {
    const char* name;
    // Compared with van_to_go(), so it is positive before the charge and negative beyond it: a van
    // at x = 12 has -12 m to go.
    float metres_to_go;
    const char* outcome;
};

class RoadBombTest : public MissionKindsTest, public testing::WithParamInterface<VanShot> {};

TEST_P(RoadBombTest, IsJudgedByWhereTheVanWas) {
    play(RoadBomb);
    line_up(middle("Explosionbomb"));
    // The gun is already on the charge, so the shot falls in the first step in which the van is
    // nearer than the given distance.
    ASSERT_TRUE(game().until([] { return van_to_go() < GetParam().metres_to_go; }, 40));
    hold_fire();
    ASSERT_TRUE(game().until([] { return Vehicle::Isstop; }, 10));
    EXPECT_NEAR(seconds_to(GetParam().outcome, 7), 5.5f, 0.1f);
    const bool wrecked = Vehicle::Mee->object().parent()->child("Wreck")->is_active();
    // The wreck has to show exactly when the level is won, so a blast that comes too early or too
    // late must leave the van whole.
    EXPECT_EQ(wrecked, Result::Showgroup == Result::kWon);
}

// The charge wins with the van 12 m short of it or 12 m past it, and loses at 45 m before or 22 m
// after. The name in each entry becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(MissionKinds, RoadBombTest,
                         testing::Values(VanShot{"Early", 45, Result::kLost}, VanShot{"Arriving", 12, Result::kWon},
                                         VanShot{"Leaving", -12, Result::kWon}, VanShot{"Late", -22, Result::kLost}),
                         [](const auto& test) { return test.param.name; });

TEST_F(MissionKindsTest, TheReplaysBulletIsPutAwayAQuarterOfASecondAfterItSetsTheChargeOff) {
    play(RoadBomb);
    line_up(middle("Explosionbomb"));
    hold_fire();
    const Object& bullet = *player().Followbulletsetup->child("Flight");
    ASSERT_TRUE(bullet.is_active());
    ASSERT_TRUE(game().until([] { return Vehicle::Isstop; }, 10));
    EXPECT_FALSE(player().Followbulletsetup->child("Bullet Camera")->is_active());
    EXPECT_TRUE(game().until([&] { return !bullet.is_active(); }, 0.3f));
}

// The badges over the charge and the flagged van are for play: the cover view draws them, the replay of the shot at
// the charge leaves them out.
TEST_F(MissionKindsTest, TheReplayOfTheShotAtTheChargeLeavesOutTheMissionsBadges) {
    play(RoadBomb);
    std::vector<Ref<SpriteRenderer>> badges;
    // The HUD's buttons have badges of their own.
    for (const ObjectRef& badge : game().find("Badge"))
        if (badge->is_active() && !badge->is_inside(live("UIsetup")))
            std::ranges::copy(badge->get_all_below<SpriteRenderer>(), std::back_inserter(badges));
    ASSERT_EQ(badges.size(), 4u) << "a disc and an icon over the charge and over the flagged van";
    // A camera draws an object only if its culling mask holds the object's layer, so the mask
    // answers the question without a picture.
    const auto drawn_by = [&](const Camera& camera) {
        return std::ranges::count_if(badges,
                                     [&](const auto& badge) { return camera.culling.has(badge->object().layer); });
    };
    // Shows that the badges are visible in play, so that the 0 for the replay's camera below comes
    // from that camera's mask.
    EXPECT_EQ(drawn_by(*Camera::main()), 4);
    line_up(middle("Explosionbomb"));
    hold_fire();
    ASSERT_TRUE(player().Followbulletsetup->is_active());
    EXPECT_EQ(drawn_by(*player().Followbulletsetup->child("Bullet Camera")->get<Camera>()), 0);
}

TEST_F(MissionKindsTest, OnlyTheFlaggedVanLosesTheLevelByGettingThrough) {
    play(RoadBomb);
    EXPECT_EQ(std::ranges::count_if(game().find("Flag"), &Object::is_active), 1);
    seconds_to(Result::kLost, 40);
    // Read in the step in which the loss is reported: the flagged van is then about 44 m past the
    // charge.
    EXPECT_NEAR(van_to_go(), -44, 1);
}

TEST_F(MissionKindsTest, AChargeShotWhileTheVansStandStaysArmed) {
    play(RoadBomb);
    // Stops the vans by hand, the state that an explosion otherwise brings about. The shot must
    // then change nothing: play goes on, and the charge keeps its collider and can still be hit.
    Vehicle::Isstop = true;
    line_up(middle("Explosionbomb"));
    hold_fire();
    game().wait(2);
    EXPECT_TRUE(hud().controls_shown());
    EXPECT_TRUE(live("Explosionbomb").get<Collider>()->enabled());
}

TEST_F(MissionKindsTest, AMastThatFallsTooLateLetsTheVanThrough) {
    play(Barrier);
    line_up(middle("Explosionbomb_Save"));
    ASSERT_TRUE(game().until([] { return van_to_go() < 20; }, 30));
    hold_fire();
    EXPECT_EQ(camera_shown(), "Cutaway");
    seconds_to(Result::kLost, 12);
}

TEST_F(MissionKindsTest, AMastFelledEarlyIsNotWatchedForLong) {
    play(Barrier);
    line_up(middle("Explosionbomb_Save"));
    // The flagged van has to be far off when the mast falls, or a short wait for the win would say
    // nothing about an early shot.
    ASSERT_GT(van_to_go(), 80);
    hold_fire();
    // A level that never ended would give -1, which is also under 7; the check of the outcome
    // inside seconds_to() is what fails such a run.
    EXPECT_LT(seconds_to(Result::kWon, 20), 7);
}

TEST_F(MissionKindsTest, ShootingTheHostageLoses) {
    play(Taker);
    line_up(middle("Hostage"));
    hold_fire();
    EXPECT_EQ(camera_shown(), "Hostagecamera");
    EXPECT_NEAR(seconds_to(Result::kLost, 5), 3, 0.15f);
}

TEST_F(MissionKindsTest, AWoundedTakerShootsTheHostage) {
    play(Taker);
    Object& taker = *live("Taker").get<Instantiateplayers>()->Created;
    // Enough health for the taker to survive the hit, since his death would end the threat to the
    // hostage.
    taker.get<MoveAI>()->Health = 500;
    line_up(taker.descendant("Chest")->position() + Vec3{0.1f, 0.1f, 0});
    hold_fire();
    game().wait(1);
    game().tap("Dock");
    // He must not shoot at once: more than 9 s pass after the player taps "Dock". The hostage's
    // health of 0 then shows that the level was lost through his death.
    EXPECT_GT(seconds_to(Result::kLost, 12), 9);
    EXPECT_EQ(live("Hostage").get<Hostagehit>()->Health, 0);
}

TEST_F(MissionKindsTest, TheZoneShowsTheHostageAndTheKillerThenReachesHim) {
    play(Killer);
    Bot bot(game());
    ASSERT_TRUE(tactics::run_to(bot, live("Movepoint")));
    ASSERT_TRUE(game().until([] { return camera_shown() == "Hostagecam"; }, 4));
    // The zone holds the view for about 3 s. If the controls never came back, the 0 would fall
    // outside the tolerance and fail the check.
    EXPECT_NEAR(game().until([] { return hud().controls_shown(); }, 4).value_or(0), 3, 0.1f);
    EXPECT_EQ(camera_shown(), "Main Camera");
    EXPECT_TRUE(hud().Bloodimage->is_active() && hud().Bloodlevellow->is_active()) << "his wounds show again in play";
    seconds_to(Result::kLost, 50);
    EXPECT_EQ(camera_shown(), "Hostagecamera");
}

TEST_F(MissionKindsTest, AHostageKilledWhileTheZoneShowsHimKeepsTheControlsHiddenUntilTheResult) {
    play(Killer);
    Bot bot(game());
    ASSERT_TRUE(tactics::run_to(bot, live("Movepoint")));
    ASSERT_TRUE(game().until([] { return camera_shown() == "Hostagecam"; }, 4));
    game().wait(1);
    // Kills the hostage directly, 1 s into the 3 s for which the zone shows him, so its return to
    // play is still pending.
    send(live("Hostage"), msg::Death{});
    // The zone would hand the view back about 2 s from here, well inside the 2.8 s watched. Either
    // the controls or the main camera coming up counts as handing back, and an empty result is the
    // pass.
    const auto handed_back =
        game().until([] { return hud().controls_shown() || player().Maincam->active_self(); }, 2.8f);
    EXPECT_FALSE(handed_back) << "the zone gave the view back " << handed_back.value_or(0) << " s after the death";
    EXPECT_EQ(camera_shown(), "Hostagecamera");
    expect_result_screen(Result::kLost);
}

}  // namespace
}  // namespace holdover
