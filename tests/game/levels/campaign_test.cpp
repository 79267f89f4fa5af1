#include "game/state/campaign.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime.h"
#include "game/combat/melee.h"
#include "game/combat/ui_control.h"
#include "game/missions/cutaway.h"
#include "game/missions/leveltarget.h"
#include "game/missions/move_ai.h"
#include "game/missions/vans.h"
#include "game/state/level_data.h"
#include "game/state/lives.h"
#include "game/state/save_data.h"
#include "game/support/game_test.h"
#include "playtest/attempt.h"
#include "playtest/bot.h"
#include "playtest/bot_tactics.h"

namespace holdover {
namespace {

using Outcome = Attempt::Outcome;

template <class T>
T attribute(int level, const char* name, T missing) {
    level_record(level)->read(name, missing);
    return missing;
}

class CampaignLayout : public GameTest, public testing::WithParamInterface<int> {
protected:
    Outcome attempt(Conduct conduct) {
        setup.level = GetParam();
        const Outcome outcome = attempt_level(launch(), conduct).outcome;
        game().step();
        return outcome;
    }
};

TEST_P(CampaignLayout, TheBotWinsItAndIsPaid) {
    ASSERT_EQ(attempt(Conduct::Play), Outcome::Won);
    EXPECT_EQ(save::get_int(UpgradepageState::Levelsunlocked), GetParam() + 1);
    EXPECT_EQ(coins(), 100 + campaign::level_info(GetParam()).reward);
    EXPECT_EQ(saved_lives(), CountTimer::MAX_NO_OF_LIVES);
}

TEST_P(CampaignLayout, DoingNothingLosesIt) {
    ASSERT_EQ(attempt(Conduct::Idle), Outcome::Lost);
    EXPECT_EQ(save::get_int(UpgradepageState::Failcount), 1);
}

INSTANTIATE_TEST_SUITE_P(All, CampaignLayout, testing::Range(1, campaign::kLayoutCount + 1));

class CampaignSilentMission : public CampaignLayout {};

// The assault gun has no silencer.
TEST_P(CampaignSilentMission, OneLoudShotLosesIt) {
    setup.level = GetParam();
    ASSERT_TRUE(launch().until([&] { return game().can_tap("Okbtn") && game_time::scale() == 0; }, 20));
    for (const char* button : {"Okbtn", "Swap", "Dock", "Fire"}) {
        game().tap(button);
        game().wait(button == std::string_view("Fire") ? 0 : 2.5f);
    }
    ASSERT_TRUE(game().until("Levelcomplete", 10));
    EXPECT_EQ(ChecklevelstatusState::Showgroup, ChecklevelstatusState::kLost);
}

INSTANTIATE_TEST_SUITE_P(All, CampaignSilentMission, testing::Values(6, 15, 20));

class CampaignTakedown : public CampaignLayout {};

// A guard keeps watch with his back to the first cover, near enough to be taken down once the fly-in is over.
TEST_P(CampaignTakedown, TheGuardBeforeTheFirstCoverIsOfferedAndTakenSilently) {
    setup.level = GetParam();
    ASSERT_TRUE(launch().until([&] { return game().can_tap("Okbtn") && game_time::scale() == 0; }, 20));
    game().tap("Okbtn");
    ASSERT_TRUE(game().until([] { return UIcontrol::Mee->Meleesetup->active_self(); }, 15));
    ASSERT_TRUE(Opponentmelee::Meleeopponent);
    const Meleeclick& dial = *UIcontrol::Mee->Rotateparent->get<Meleeclick>();
    ASSERT_TRUE(game().until([&] { return dial.Hitcount == 1; }, 20));
    game().tap("Melee");
    ASSERT_TRUE(game().until([] { return Leveltarget::Mee->Enemieskilled == 1; }, 12));
    EXPECT_EQ(save::get_int("Totalsilentkills"), 1);
    EXPECT_FALSE(MoveAI::Isattacking);
}

INSTANTIATE_TEST_SUITE_P(All, CampaignTakedown, testing::Values(2, 10, 12, 17, 24));

class CampaignReleaseZone : public CampaignLayout {};

// The guard before the first cover makes for his post in the sidings once the alarm is up, and gives it up halfway,
// in the open between the first covers, to fight from cover like the rest.
TEST_P(CampaignReleaseZone, TheSidingsGuardGivesUpHisPostOnTheWay) {
    setup.level = GetParam();
    ASSERT_TRUE(launch().until([&] { return game().can_tap("Okbtn") && game_time::scale() == 0; }, 20));
    Ref<MoveAI> guard;
    for (const Ref<MoveAI>& man : scene::find_all<MoveAI>())
        if (man->Movepoint && man->Movepoint->name == "Siding") guard = man;
    ASSERT_TRUE(guard);
    ASSERT_TRUE(guard->Stayandshoot);
    for (const char* button : {"Okbtn", "Swap", "Dock", "Fire"}) {
        game().tap(button);
        game().wait(button == std::string_view("Fire") ? 0 : 2.5f);
    }
    ASSERT_TRUE(game().until([] { return MoveAI::Isattacking; }, 2));
    ASSERT_TRUE(game().until([&] { return !guard || !guard->Stayandshoot; }, 10));
    ASSERT_TRUE(guard) << "he fell before he got there";
    EXPECT_NEAR(guard->object().position().z, 11, 2.5f);
    EXPECT_FALSE(guard->Stopnow);
}

INSTANTIATE_TEST_SUITE_P(All, CampaignReleaseZone, testing::Values(2, 27));

class CampaignVanHeldBack : public CampaignLayout {};

// At Eagle Gate the van sets out, and the mast's charge is laid, only once the gate's guards are down, every one of
// them from the third round on; and their deaths alone never win.
TEST_P(CampaignVanHeldBack, UntilTheGatesGuardsAreDown) {
    setup.level = GetParam();
    ASSERT_TRUE(launch().until([&] { return game().can_tap("Okbtn") && game_time::scale() == 0; }, 20));
    game().tap("Okbtn");
    game().wait(1);
    const Object &charge = object("Explosionbomb_Save"), &convoy = object("Convoy");
    const int gate = attribute(GetParam(), "Bossonkill", 0);
    const auto men = scene::find_all<MoveAI>();
    if (campaign::round_of(GetParam()) >= 3) {
        EXPECT_EQ(std::ssize(men), gate);
    }
    EXPECT_GT(attribute(GetParam(), "Enemiestokill", 0), std::ssize(men));
    for (int kill = 1; kill <= gate; ++kill) {
        EXPECT_FALSE(charge.is_active() || convoy.is_active()) << "before kill " << kill;
        send(men.at(kill - 1)->object(), msg::Checkhealth{1e6f});
        game().wait(0.5f);
    }
    EXPECT_TRUE(charge.is_active());
    EXPECT_TRUE(convoy.is_active());
}

INSTANTIATE_TEST_SUITE_P(All, CampaignVanHeldBack, testing::Values(18, 43, 68, 93));

class CampaignVanWreck : public CampaignLayout {};

// On Serpentine Road the blast throws the van some metres along the road or leaves it by the crater; the cut-away that
// shows it must hold the whole wreck once it has come to rest, in the narrowest window too.
TEST_P(CampaignVanWreck, LiesWithinTheCutaway) {
    setup.level = GetParam();
    setup.settings.width = 960;
    setup.settings.height = 720;
    launch();
    Bot bot(game());
    ASSERT_TRUE(bot.play(150, [] { return latest_cut() && latest_cut()->is_active(); }));
    game().wait(3);
    const ObjectRef cut = latest_cut();
    const Camera& camera = *cut->get<Camera>();
    const Object& wreck = *Vehicle::Mee->object().parent()->child("Wreck");
    ASSERT_TRUE(wreck.is_active());
    const auto bodies = game().find("Body");
    const auto body = std::ranges::find_if(bodies, [&](const ObjectRef& part) { return part->is_inside(wreck); });
    ASSERT_NE(body, bodies.end());
    // The corners of the van's box, from bumper to bumper and from the road to its roof.
    for (const float x : {-1.05f, 1.05f})
        for (const float y : {0.f, 2.6f})
            for (const float z : {-2.6f, 2.7f}) {
                const Vec3 seen = camera.world_to_viewport(Vec3((*body)->to_world() * Vec4(x, y, z, 1)));
                EXPECT_TRUE(seen.z > 0 && seen.x > 0 && seen.x < 1 && seen.y > 0 && seen.y < 1)
                    << "the corner " << x << ", " << y << ", " << z << " at " << seen.x << ", " << seen.y;
            }
}

INSTANTIATE_TEST_SUITE_P(All, CampaignVanWreck, testing::Values(11, 36, 61, 86));

// Guards find their way without seeing one another: a wave that runs past a man crouched at his cover point walks
// through him if the way there leads right behind that cover. Only the men by a cover point are counted, as a wave
// may come out of a spawn point where the last one still stands.
class CampaignCrowd : public GameTest, public testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(CampaignCrowd, NoTwoMenStandInOneAnother) {
    constexpr float kApart = 0.6f;
    constexpr int kLongestFrames = 18;
    setup.level = std::get<0>(GetParam());
    setup.seed = std::get<1>(GetParam());
    Driver& driver = launch();
    std::map<std::pair<std::string, std::string>, int> together;
    int longest = 0;
    std::string where;
    driver.run_frames_with([&] {
        runtime::run_frame(Driver::kFrameSeconds, false);
        const ObjectRef points = scene::find("Waypoints");
        if (!points) return;
        const auto flat = [](Vec3 v) { return Vec2(v.x, v.z); };
        const auto by_a_point = [&](const ObjectRef& man) {
            return std::ranges::any_of(points->children(), [&](const ObjectRef& point) {
                return distance(flat(point->position()), flat(man->position())) < 1.5f &&
                       std::abs(point->position().y - man->position().y) < 1.5f;
            });
        };
        std::vector<ObjectRef> men = tactics::living_enemies();
        std::erase_if(men, std::not_fn(by_a_point));
        std::map<std::pair<std::string, std::string>, int> still;
        for (std::size_t a = 0; a < men.size(); ++a)
            for (std::size_t b = a + 1; b < men.size(); ++b) {
                const Vec3 gap = men[a]->position() - men[b]->position();
                if (std::hypot(gap.x, gap.z) >= kApart || std::abs(gap.y) > 1) continue;
                std::pair<std::string, std::string> pair{men[a]->path(), men[b]->path()};
                if (pair.second < pair.first) std::swap(pair.first, pair.second);
                const int frames = (still[pair] = together[pair] + 1);
                if (frames > longest) {
                    longest = frames;
                    where = to_text(men[a]->position());
                }
            }
        together = std::move(still);
    });
    const Outcome outcome = attempt_level(driver, Conduct::Play).outcome;
    driver.run_frames_with({});
    EXPECT_EQ(outcome, Outcome::Won);
    EXPECT_LE(longest, kLongestFrames) << "two men stood in one another for " << longest << " frames at " << where;
}

INSTANTIATE_TEST_SUITE_P(Every, CampaignCrowd,
                         testing::Combine(testing::Range(1, campaign::kLayoutCount + 1), testing::Values(1)));
// The seeds with which the ridge's second wave once ran behind the crate's man.
INSTANTIATE_TEST_SUITE_P(Ridge, CampaignCrowd, testing::Combine(testing::Values(9), testing::Values(2, 4)));

// A guard waits where the layout leaves him room: nothing of its scenery that stands up off the ground, a cone or a
// drum, lies within a metre of his feet, where a takedown would put the two men's legs through it.
class CampaignPosts : public GameTest, public testing::WithParamInterface<int> {};

TEST_P(CampaignPosts, NoPropStandsAtAGuardsFeet) {
    constexpr float kRoom = 1;
    setup.level = GetParam();
    ASSERT_TRUE(launch().until([] { return scene::name().starts_with("LEVEL"); }, 40));
    std::vector<Object*> props;
    const std::function<void(Object&)> gather = [&](Object& part) {
        // A hostage held by a guard is no prop.
        if (part.get<Animator>()) return;
        if (const auto mesh = part.get<MeshRenderer>(); mesh && mesh->model) props.push_back(&part);
        for (const ObjectRef& child : part.children()) gather(*child);
    };
    gather(*scene::find("Layouts"));
    int guards = 0;
    for (const ObjectRef& man : scene::roots()) {
        if (man->tag != "Enemy" || !man->child("Model")) continue;
        ++guards;
        const Vec3 feet = man->child("Model")->position();
        for (const Object* prop : props) {
            const Model& shape = *prop->get<MeshRenderer>()->model;
            const Vec3 size = shape.high - shape.low;
            const Vec3 middle(prop->to_world() * Vec4((shape.low + shape.high) / 2.0f, 1));
            // Floors, walls and whole buildings are what he stands on or beside, and flat markings lie under him.
            if (std::max({size.x, size.y, size.z}) > 4 || size.y < 0.05f) continue;
            if (std::abs(middle.y - feet.y) > 1.5f) continue;
            EXPECT_GE(std::hypot(middle.x - feet.x, middle.z - feet.z), kRoom) << prop->path() << " by " << man->name;
        }
    }
    EXPECT_GT(guards, 0);
}

INSTANTIATE_TEST_SUITE_P(Every, CampaignPosts, testing::Range(1, campaign::kLayoutCount + 1));

TEST(CampaignRecords, AreCompleteGrowHarderAndMatchTheLevelPage) {
    for (int level = 1; level <= campaign::kLevelCount; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(level_record(level));
        for (const char* name :
             {"Timervalue", "Dynamichealth", "Bosshealth", "Enemiestokill", "Enemiestospawn", "Enemiespawninterval",
              "Targetvalue", "Silentmission", "Snipermission", "Spotanim", "Bossonkill", "Bossspawn", "Statichealth"})
            EXPECT_GE(attribute(level, name, -1), 0) << name;
        EXPECT_GT(attribute<std::string>(level, "Leveltext", "").size(), 1u);

        const campaign::LevelInfo info = campaign::level_info(level);
        EXPECT_EQ(info.find_text.starts_with("Silencer"), attribute(level, "Silentmission", false));
        for (int target = 1; target <= attribute(level, "Targetvalue", 0); ++target) {
            const auto name = attribute<std::string>(level, ("Targetname" + std::to_string(target)).c_str(), "?");
            EXPECT_NE(info.kill_text.find(name), std::string::npos) << info.kill_text;
        }

        if (level <= campaign::kLayoutCount) continue;
        const int earlier = level - campaign::kLayoutCount;
        EXPECT_GT(attribute(level, "Dynamichealth", 0), attribute(earlier, "Dynamichealth", 0));
        EXPECT_LE(attribute(level, "Timervalue", 0), attribute(earlier, "Timervalue", 0));
    }
}

}  // namespace
}  // namespace holdover
