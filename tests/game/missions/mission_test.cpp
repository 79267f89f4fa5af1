/*
 * Plays levels in a small yard through the Driver and checks what a level record makes of them:
 * briefing and clock, waves and bosses, objective, win or loss. The record goes into the static
 * Leveltarget::xmlDoc, and a chosen level into LevelselectionState::Selectedlevel, before the
 * scene opens, because the level is set up from them at its start. After that Leveltarget::Mee and
 * Player::Mee give the state to compare, while wait and until move the game's time on. The
 * spawning tests send kills as messages and need no shooting; the last three let a Bot play.
 */
#include <set>

#include "engine/render/text.h"
#include "game/combat/ui_control.h"
#include "game/missions/yard_test.h"
#include "playtest/bot.h"

namespace holdover {
namespace {

class MissionTest : public YardTest {
protected:
    // Used in place of kMission, since both place the mission template. The three spawn points
    // answer to different rules: with the player at the origin, Ahead serves a level toward +z,
    // Behind one toward -z, and TooFar, at z 55, neither.
    static std::string mission(const std::string& attributes) {
        return R"(<use template="level/mission" )" + attributes + R"(>
                    <at path="Spawnpoints">
                      <object name="Behind" position="0 0 -10"/>
                      <object name="Ahead" position="10 0 30"/>
                      <object name="TooFar" position="0 0 55"/>
                    </at>
                  </use>)";
    }
    // The row begins at x -12 and each further guard stands 8 more to that side, so guards(2)
    // gives x -12 and -20, well away from where Ahead brings recruits in.
    static std::string guards(int count) {
        return enemy(fmt::format(R"(position="-12 0 40" guard="true" repeat="{}" step="-8 0 0")", count));
    }
    // Returns how many came in his place.
    int kill_one() {
        // The dead man drops out of living() by his Stopnow, and the 1 added back makes up for
        // him: from 1 living, a wave of 3 leaves 3, and 3 - 1 + 1 = 3. Somebody must be alive at
        // the call, as at(0) throws on an empty list.
        const auto before = std::ssize(living());
        kill(living().at(0)->object());
        game().wait(0.1f);
        return static_cast<int>(std::ssize(living()) - before + 1);
    }
};

TEST_F(MissionTest, TheBriefingHoldsTheClockUntilOkAndRunningOutOfTimeLoses) {
    Driver& game = play(R"(Timervalue="70" Enemiestokill="1" Bosshealth="many" Leveltext="Hold the yard.")", kMission);
    game.wait(10);
    EXPECT_TRUE(game.shows("Hold the yard."));
    // play has already run 6.5 s and the wait adds 10, yet only 5.75 s have left the clock: it has
    // stood since the briefing took hold.
    EXPECT_NEAR(Leveltarget::Mee->targetseconds, 70 - 5.75f, 0.1f);
    // A Bosshealth that is no number does not keep the rest of the record from being read; the
    // controller ends up with 10.
    EXPECT_EQ(Leveltarget::Mee->AIBosshealth, 10);

    game.tap("Okbtn");
    game.wait(5);
    EXPECT_TRUE(game.shows("01:00"));
    // When the limit of 70 passes without a loss, value_or gives 0, which is far outside the
    // tolerance, so that fails here too. Counted from the tap, the loss comes at 5 + 61.2 = 66.2
    // s, some 2 s later than the 64.25 s left on the clock.
    EXPECT_NEAR(game.until(is_lost, 70).value_or(0), 61.2f, 0.3f);
}

TEST_F(MissionTest, PuttingTheBriefingAwayEarlyDoesNotLeaveTheGamePaused) {
    Leveltarget::xmlDoc = LevelData::parse(R"(<Levels><Level1 Leveltext="Hold the yard."/></Levels>)");
    // Opened directly, as play would run 6.5 s and the Back key has to come at 4.5 s, before the
    // 5.75 s at which the test above finds the clock held.
    Driver& game = open_xml(std::string(R"(<include file="levels/yard"/>)") + kMission);
    game.wait(4.5f);
    game.key(Key::Back);
    // Carries the run to 7.5 s, past the point where the briefing stops the clock, so a pause that
    // set in late would still show in the scale.
    game.wait(3);
    EXPECT_EQ(game_time::scale(), 1);
}

TEST_F(MissionTest, AClockThatRunsOutDuringTheBriefingStillEndsTheLevel) {
    // The 3 s are over before the 5.75 s at which a briefing holds the clock, so time is up while
    // play is still waiting.
    play(R"(Timervalue="3" Leveltext="Hurry")", kMission);
    EXPECT_TRUE(game().until("Levelcomplete", 3));
}

TEST_F(MissionTest, ATimeLimitBelowZeroKeepsTheScenesOwn) {
    play(R"(Timervalue="-5")", kMission);
    EXPECT_EQ(Leveltarget::Mee->Timeseconds, 300);
    // After play's 6.5 s, 293.5 of the 300 s are left, which the display gives as 294 s, or 04:54.
    EXPECT_TRUE(game().shows("04:54"));
}

// What the controller takes from the record: the later of two elements for one level stands, names count only when the
// record says how many, and a time limit of 0 is up on the first frame.
struct RecordCase {
    const char* elements;
    int seconds;
    bool sniping;
    std::vector<std::string> targets;
    bool out_of_time;
};

// GoogleTest finds this by the argument's type and names a case by its record instead of dumping
// the bytes of the struct.
void PrintTo(const RecordCase& record, std::ostream* out) {
    *out << record.elements;
}

class RecordReading : public MissionTest, public testing::WithParamInterface<RecordCase> {};

TEST_P(RecordReading, FillsTheController) {
    const RecordCase& expected = GetParam();
    Leveltarget::xmlDoc = LevelData::parse(std::string("<Levels>") + expected.elements + "</Levels>");
    // play writes a single Level1 element and waits 6.5 s. These cases need several elements and a
    // look after the first few frames, when no limit but 0 can have run out.
    open_xml(std::string(R"(<include file="levels/yard"/>)") + kMission).wait(0.05f);
    const Leveltarget& level = *Leveltarget::Mee;
    EXPECT_EQ(level.Timeseconds, expected.seconds);
    EXPECT_EQ(level.Issnipermode, expected.sniping);
    EXPECT_EQ(level.Enemytarget_Name, expected.targets);
    EXPECT_EQ(level.Stoptimer, expected.out_of_time);
    EXPECT_EQ(Player::Mee->Istimeout, expected.out_of_time);
}

// In the first case a Level2 stands between two Level1 elements: 200 must win over 50 and 100, and
// neither Ana nor the sniping of the earlier element may be left over. The second reads a
// Snipermission of 2 as true. A Targetvalue of 0 or -1 takes no names, even where one is given.
INSTANTIATE_TEST_SUITE_P(
    MissionTest, RecordReading,
    testing::Values(
        RecordCase{R"(<Level1 Timervalue="100" Snipermission="1" Targetvalue="1" Targetname1="Ana"/>
                      <Level2 Timervalue="50"/>
                      <Level1 Timervalue="200" Snipermission="0" Targetvalue="2" Targetname1="Bo" Targetname2="Cy"/>)",
                   200,
                   false,
                   {"Bo", "Cy"},
                   false},
        RecordCase{
            R"(<Level1 Timervalue="90" Snipermission="2" Targetvalue="0" Targetname1="Ana"/>)", 90, true, {}, false},
        RecordCase{R"(<Level1 Timervalue="0" Targetvalue="-1" Targetname1="Ana"/>)", 0, false, {}, true}));

// In a tutorial (true), and where an objective keeps its own countdown, running out of time loses nothing.
class IdleClockTest : public MissionTest, public testing::WithParamInterface<bool> {};

TEST_P(IdleClockTest, StopsAtOneSecond) {
    const bool tutorial = GetParam();
    if (tutorial)
        open("Helplevel1").wait(1);
    else
        play(R"(Spotanim="0")", kMission);
    // Written straight into the running clock to shorten the wait. After 6 s a free countdown
    // would stand at -3.5, so 00:01 shows that it was held.
    Leveltarget::Mee->targetseconds = 2.5f;
    game().wait(6);
    EXPECT_EQ(UIcontrol::Mee->Timertext->text, "00:01");
    EXPECT_FALSE(Player::Mee->has_lost());
    // The two cases differ here: under the objective's record Stoptimer gets set, while in a
    // tutorial it stays false although the display stands still.
    EXPECT_EQ(Leveltarget::Mee->Stoptimer, !tutorial);
}

INSTANTIATE_TEST_SUITE_P(MissionTest, IdleClockTest, testing::Bool());

// The level number and the layout it shows.
class LayoutChoice : public MissionTest, public testing::WithParamInterface<std::pair<int, int>> {};

// The expected layouts follow (level - 1) % 25 + 1: 25 gives 25, 26 gives 1 and 50 gives 25, where
// a bare level % 25 would give 0 for the first and last. Selectedlevel has to keep the full
// number.
TEST_P(LayoutChoice, GoesRoundTheTwentyFive) {
    const auto [level, layout] = GetParam();
    LevelselectionState::Selectedlevel = level;
    open("LEVEL0").wait(0.5f);
    EXPECT_EQ(scene::find_first<Showlevels>()->Showlevelnumber, layout);
    EXPECT_TRUE(object("Level" + std::to_string(layout)).active_self());
    EXPECT_EQ(LevelselectionState::Selectedlevel, level);
}

INSTANTIATE_TEST_SUITE_P(MissionTest, LayoutChoice,
                         testing::Values(std::pair{25, 25}, std::pair{26, 1}, std::pair{50, 25}));

// The test selects no level itself, so the scene opens with whatever the fixture leaves. Opening
// it moves the selection to level 7 of theme 2, and the player must be there all the same.
TEST_F(MissionTest, ASceneOpenedForAnotherThemesLevelPlaysItsOwnFirst) {
    open("LEVEL2").wait(1);
    EXPECT_TRUE(Player::Mee);
    EXPECT_EQ(LevelselectionState::Selectedlevel, 7);
    EXPECT_EQ(LevelselectionState::Selectedthemenumber, 2);
}

// With an interval of 2, every second kill calls a wave. The first wave of 3 leaves 1 of the
// reserve of 4, and that 1 is enough for another whole wave; the sixth kill would be due for a
// third but finds the reserve spent.
TEST_F(MissionTest, WavesComeWholeAndFromAheadUntilTheReserveIsSpent) {
    play(R"(Enemiestokill="20" Enemiestospawn="4" Enemiespawninterval="2" Dynamichealth="33")",
         mission(R"(wave="3")") + guards(2));
    EXPECT_EQ(kill_one(), 0);
    EXPECT_EQ(kill_one(), 3);
    // Both guards are dead by now, so everyone living is a recruit and must have the Dynamichealth
    // of 33.
    for (const Ref<MoveAI>& recruit : living()) {
        EXPECT_EQ(recruit->Health, 33);
        EXPECT_LT(distance(recruit->object().position(), Vec3(10, 0.88f, 30)), 1.5f);
    }
    for (const int expected : {0, 3, 0, 0}) EXPECT_EQ(kill_one(), expected);
}

// Where the player advances toward -z, only the spawn points in range that lie over 5 m on that side of him are used.
TEST_F(MissionTest, AWaveInALevelTowardMinusZComesFromThatSide) {
    play(R"(Enemiestokill="20" Enemiestospawn="4" Enemiespawninterval="1")", mission(R"(backwards="1")") + guards(1));
    ASSERT_EQ(kill_one(), 1);
    EXPECT_LT(distance(living().at(0)->object().position(), Vec3(0, 0.88f, -10)), 1.5f);
    // The points' active flags tell which of them were picked, apart from where the recruit
    // happens to stand.
    EXPECT_TRUE(object("Behind").active_self());
    EXPECT_FALSE(object("Ahead").active_self() || object("TooFar").active_self());
}

// The placed enemies of the fourth level move more slowly than those of any other.
class MarkerSpeed : public MissionTest, public testing::WithParamInterface<std::pair<int, float>> {};

// Level 29 shares its layout with level 4, as (29 - 1) % 25 + 1 = 4, yet its enemies keep 8.0: the
// level's number slows them, not the layout.
TEST_P(MarkerSpeed, DependsOnTheLevel) {
    const auto [level, speed] = GetParam();
    LevelselectionState::Selectedlevel = level;
    // The element has to carry the number of the selected level to be found; play could only write
    // Level1.
    Leveltarget::xmlDoc = LevelData::parse(fmt::format(R"(<Levels><Level{} Enemiestokill="9"/></Levels>)", level));
    open_xml(std::string(R"(<include file="levels/yard"/>)") + kMission + guards(1)).wait(0.1f);
    EXPECT_EQ(living().at(0)->Speed, speed);
}

INSTANTIATE_TEST_SUITE_P(MissionTest, MarkerSpeed,
                         testing::Values(std::pair{4, 5.0f}, std::pair{3, 8.0f}, std::pair{29, 8.0f}));

// Both intervals are 1, so the first kill is due for a wave and a boss; the boss takes the turn
// and one man arrives. The placed Marrow is a named target too and has the bosses' 250 health. Two
// kills then win, far short of the 20 in Enemiestokill, because both names are dead.
TEST_F(MissionTest, BossesComeInOrderInPlaceOfAWaveAndKillingEveryNamedTargetWins) {
    play(R"(Enemiestokill="20" Enemiestospawn="9" Enemiespawninterval="1" Bossspawn="1" Bosshealth="250"
            Targetvalue="2" Targetname1="Marrow" Targetname2="Vesk")",
         mission(R"(bosses="enemies/boss" boss_names="Vesk")") +
             enemy(R"(position="-5 0 30" guard="true" target="yes")"));
    EXPECT_TRUE(game().shows("Marrow"));
    EXPECT_EQ(living()[0]->Health, 250);
    EXPECT_EQ(kill_one(), 1);
    EXPECT_FALSE(is_won());
    EXPECT_EQ(living()[0]->object().name, "Vesk");
    EXPECT_EQ(living()[0]->Health, 250);
    EXPECT_EQ(kill_one(), 0);
    EXPECT_TRUE(is_won());
}

// The second kill meets Enemiestokill and Bossonkill at once. The objective goes first: it is
// switched on and the win is held back.
TEST_F(MissionTest, AnObjectiveAppearsWithItsTextAndTakesOverTheWin) {
    play(R"(Enemiestokill="2" Bossonkill="2" Additionaltext="Get to the boat.")",
         mission(R"(special="Extractionpoint")") + guards(2) + R"(<object name="Extractionpoint" active="false"/>)");
    kill_one();
    EXPECT_FALSE(object("Extractionpoint").is_active());
    kill_one();
    game().wait(3);
    EXPECT_TRUE(object("Extractionpoint").is_active());
    EXPECT_TRUE(game().shows("Get to the boat."));
    EXPECT_FALSE(is_won());
}

// The objective comes back at every kill that matches the boss interval, with its text, and no boss comes in its
// place; an interval of 0 matches no kill, so then it comes at its own kill alone.
struct ObjectiveCase {
    const char* record;
    std::set<int> kills;
};

void PrintTo(const ObjectiveCase& objective, std::ostream* out) {
    *out << objective.record;
}

class ObjectiveKills : public MissionTest, public testing::WithParamInterface<ObjectiveCase> {};

TEST_P(ObjectiveKills, BringItInAgain) {
    const auto& [record, kills] = GetParam();
    // An Enemiespawninterval of 0 keeps waves out even with a reserve of 9, so anyone who did
    // arrive would have to be a boss. Six guards for five kills leave kill_one a man each time.
    play(std::string(
             R"(Enemiestokill="20" Enemiestospawn="9" Enemiespawninterval="0" Additionaltext="Get to the boat." )") +
             record,
         mission(R"(special="Extractionpoint" bosses="enemies/boss")") + guards(6) +
             R"(<object name="Extractionpoint" active="false"/>)");
    for (int kill = 1; kill <= 5; ++kill) {
        EXPECT_EQ(kill_one(), 0) << "kill " << kill;
        EXPECT_EQ(object("Extractionpoint").is_active(), kills.contains(kill)) << "kill " << kill;
        game().wait(3);
        EXPECT_EQ(game().shows("Get to the boat."), kills.contains(kill)) << "kill " << kill;
        // Switched off by hand, or the next kill would find it still active from this one. The 7 s
        // give the text time to go before it is looked for again.
        object("Extractionpoint").set_active(false);
        game().wait(7);
    }
}

INSTANTIATE_TEST_SUITE_P(MissionTest, ObjectiveKills,
                         testing::Values(ObjectiveCase{R"(Bossonkill="3" Bossspawn="0")", {3}},
                                         ObjectiveCase{R"(Bossonkill="0" Bossspawn="2")", {2, 4}}));

TEST_F(MissionTest, AnUnsilencedShotLosesASilentMission) {
    play(R"(Enemiestokill="2" Silentmission="1")",
         kMission + enemy(R"(position="-4 0 30" guard="true" repeat="2" step="12 0 0")"));
    // Bot::play returns true for a finished level whichever way it went, as the wall test below
    // gets true for a win, so the loss needs its own check.
    ASSERT_TRUE(Bot(game()).play(30));
    EXPECT_TRUE(is_lost());
}

TEST_F(MissionTest, TheLastShotFreezesTheOthersAndTheirGuns) {
    // Two men for one required kill, so that one is left whose gun can be checked.
    play(R"(Enemiestokill="1")", kMission + enemy(R"(position="-4 0 25" role="assault" repeat="2" step="8 0 0")"));
    MoveAI::Isattacking = true;
    Bot bot(game());
    // The bot plays in slices of 0.1 s so that the loop stops as soon as the level is complete,
    // before the win is declared. The limit counts game time and ends the loop if the bot never
    // gets his kill.
    const double give_up = game_time::now() + 40;
    while (!MoveAI::Islevelcomplete && game_time::now() < give_up) bot.play(0.1f);
    ASSERT_TRUE(MoveAI::Islevelcomplete);
    EXPECT_FALSE(is_won());
    game().wait(0.1f);
    EXPECT_FALSE(scene::find("Tracers"));
    EXPECT_TRUE(game().until(is_won, 30));
}

// The wall covers x -4 to 4 at z 20, right on the line from the player at the origin to the enemy
// at z 35. Seen from the move point at x 14, z 12, that line crosses z 20 at about x 9, clear of
// the wall.
TEST_F(MissionTest, TheBotTurnsToAMovePointAndRunsThereWhenAWallHidesTheEnemy) {
    play(R"(Enemiestokill="1")", kMission + enemy(R"(position="0 0 35" guard="true")") + R"(
        <use template="level/move_point" position="14 0 12"/>
        <object name="Wall" static="true" position="0 2 20"><BoxCollider size="8 4 1"/></object>)");
    ASSERT_TRUE(Bot(game()).play(40));
    EXPECT_TRUE(is_won());
}

}  // namespace
}  // namespace holdover
