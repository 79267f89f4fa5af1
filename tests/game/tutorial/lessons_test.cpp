#include "game/tutorial/lessons.h"

#include <functional>
#include <set>

#include "engine/core/game_time.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "game/combat/hud_parts.h"
#include "game/combat/player.h"
#include "game/combat/ui_control.h"
#include "game/missions/disableplayer_ai.h"
#include "game/support/game_test.h"
#include "playtest/bot.h"

namespace holdover {
namespace {

class Lessons : public GameTest {
protected:
    static int step() { return Level1help::Mee ? Level1help::Mee->Helpcount : Level2help::Mee->Helpcount; }

    void play_to(int wanted) {
        Bot(game()).play(90, [&] { return step() >= wanted; });
        ASSERT_EQ(step(), wanted);
    }
};

TEST_F(Lessons, TheFirstRunLeadsThroughEveryStepToTheMenuAndAHealthyFirstLevel) {
    ASSERT_TRUE(launch().until("Menu", 20));
    game().wait(2);
    game().tap("StartTutorial");
    for (const char* lesson : {"Helplevel1", "Helplevel2"}) {
        ASSERT_TRUE(game().until(lesson, 10));
        std::set<int> steps;
        const auto note_step = [&] {
            if (in_tutorial()) steps.insert(step());
            return false;
        };
        ASSERT_TRUE(Bot(game()).play(120, note_step)) << lesson;
        EXPECT_EQ(steps, (std::set{0, 1, 2, 3, 4, 5, 6})) << lesson;
    }
    ASSERT_TRUE(game().until("Menu", 10));
    EXPECT_EQ(save::get_string("Isnotshown"), "true");
    EXPECT_EQ(save::get_int("Knifesavailable"), 2);

    game().wait(2);
    for (const char* button : {"ShowUpgradePage", "GotoIngame"}) {
        game().tap(button);
        game().wait(1);
    }
    ASSERT_TRUE(game().until("LEVEL0", 10));
    game().wait(0.5f);
    EXPECT_EQ(Player::Mee->Health, 100);
}

TEST_F(Lessons, ATouchDuringTheIntroductionIsNotALook) {
    open("Helplevel1").wait(6.2f);
    game().tap(screen::size() / 2.0f);
    EXPECT_EQ(step(), Level1help::Look);
    EXPECT_FALSE(game().can_tap("Dock"));
    game().wait(1);
    game().tap(screen::size() / 2.0f);
    EXPECT_EQ(step(), Level1help::TakeAim);
}

// The cover camera ends a drag whose finger is lost, as when the window hides under it, as it ends a lifted one.
TEST_F(Lessons, ALookCutShortByTheWindowHidingStillCounts) {
    open("Helplevel1").wait(7.2f);
    ASSERT_EQ(step(), Level1help::Look);
    const Vec2 centre = screen::size() / 2.0f;
    game().down(0, centre);
    game().move(0, centre + Vec2(60, 0));
    game().cancel(0);
    EXPECT_EQ(step(), Level1help::TakeAim);
}

// What each step of the first lesson leaves: how dark the screen is, and whether the buttons that are not being taught
// still answer a touch.
TEST_F(Lessons, TheFirstDimsTheScreenAndPutsLearntButtonsOutOfUseUntilTheKills) {
    struct After {
        int step;
        std::optional<float> darkness;
        bool dock, zoom;
    };
    constexpr After kSteps[] = {{Level1help::TakeAim, 0.7f, true, true},
                                {Level1help::ZoomIn, 0.7f, false, true},
                                {Level1help::Shoot, 0.5f, false, false},
                                {Level1help::KillTheRest, {}, true, true}};
    const auto touchable = [&](std::string_view holder) {
        return std::ranges::all_of(object(holder).get_all_below<Collider>(true),
                                   [](const Ref<Collider>& collider) { return collider->enabled(); });
    };
    open("Helplevel1");
    for (const auto& [wanted, darkness, dock, zoom] : kSteps) {
        play_to(wanted);
        // The dimming is over by then.
        game().wait(0.8f);
        ASSERT_EQ(step(), wanted);
        const Object& dimmer = object("Dimmer");
        EXPECT_EQ(dimmer.active_self(), darkness.has_value()) << wanted;
        if (darkness) {
            EXPECT_NEAR(dimmer.get<Tinted>()->color.a, *darkness, 0.01f) << wanted;
        }
        EXPECT_EQ(touchable("Dockbtn"), dock) << wanted;
        EXPECT_EQ(touchable("Zoombtn"), zoom) << wanted;
    }
}

// The order to take out the rest stays up through every later kill, so the headshot badge must not land on it.
TEST_F(Lessons, TheLastOrderOfTheFirstKeepsClearOfTheHeadshotBadge) {
    open("Helplevel1");
    play_to(Level1help::KillTheRest);
    // The order's bubble is open by then.
    game().wait(3);
    UIcontrol::Mee->Showheadshottext();
    game().wait(0.1f);
    const auto corners = [](const Object& picture) {
        const Vec2 half = Vec2(picture.world_scale()) * picture.get<SpriteRenderer>()->size / 2.0f;
        const Vec2 centre(picture.position());
        return std::pair{centre - half, centre + half};
    };
    const auto [order_low, order_high] = corners(*object("KillenemiesBubble").child("Shape"));
    const auto [badge_low, badge_high] = corners(object("Headshotimage"));
    ASSERT_GT(order_high.x - order_low.x, 1);
    ASSERT_GT(badge_high.x - badge_low.x, 0.5f);
    const bool apart = order_high.x < badge_low.x || badge_high.x < order_low.x || order_high.y < badge_low.y ||
                       badge_high.y < order_low.y;
    EXPECT_TRUE(apart) << "order " << order_low.y << " to " << order_high.y << ", badge " << badge_low.y << " to "
                       << badge_high.y;
}

// However wide the screen, the last order of the first lesson hides neither the count of rounds nor a button.
class TheLastOrder : public Lessons, public testing::WithParamInterface<int> {};

TEST_P(TheLastOrder, HidesNoControl) {
    setup.settings.width = GetParam();
    setup.settings.height = 720;
    open("Helplevel1");
    play_to(Level1help::KillTheRest);
    // The order's bubble is open by then.
    game().wait(3);
    const auto box = [](const Object& picture) {
        const Vec2 half = Vec2(picture.world_scale()) * picture.get<SpriteRenderer>()->size / 2.0f;
        const Vec2 centre(picture.position());
        return std::pair{centre - half, centre + half};
    };
    const auto [order_low, order_high] = box(*object("KillenemiesBubble").child("Shape"));
    ASSERT_GT(order_high.x - order_low.x, 1);
    std::vector<const Object*> controls = {&object("Ammunition")};
    for (const Ref<HudButton>& button : scene::find_all<HudButton>())
        if (button->object().is_active()) controls.push_back(&button->object());
    for (const Object* control : controls) {
        const auto [low, high] = box(*control);
        const bool apart = order_high.x < low.x || high.x < order_low.x || order_high.y < low.y || high.y < order_low.y;
        EXPECT_TRUE(apart) << control->name;
    }
}

INSTANTIATE_TEST_SUITE_P(FromSquareToWide, TheLastOrder, testing::Values(960, 1280, 1680));

TEST_F(Lessons, AMissedTakedownRaisesNoAlarmAndCanBeTriedAgain) {
    open("Helplevel2");
    play_to(Level2help::Takedown);
    game().wait(1);
    game().tap("Melee");
    game().wait(7);
    EXPECT_EQ(step(), Level2help::Takedown);
    EXPECT_FALSE(MoveAIState::Isattacking);
    EXPECT_TRUE(Bot(game()).play(90));
}

// The second lesson wounds the player without killing him, and shows its reward on game time after the takedown,
// however slow the takedown's camera made the clock run.
TEST_F(Lessons, TheSecondWoundsThePlayerAndShowsItsRewardOnGameTime) {
    open("Helplevel2");
    EXPECT_EQ(save::get_int("Knifesavailable"), 3);
    EXPECT_EQ(save::get_int("Medikitavailable"), 1);
    play_to(Level2help::Heal);
    EXPECT_EQ(Player::Mee->Health, 20);
    // The medikit's pulse, which lets it be touched, starts a second after the wound.
    game().wait(1.1f);
    game().tap(Vec2(UIcontrol::Mee->Cam->world_to_screen(object("Medikit").position())));
    game().wait(0.1f);
    EXPECT_EQ(step(), Level2help::DrawKnife);
    EXPECT_EQ(Player::Mee->Health, 100);

    // The bot notices the step a little after the takedown, so the times are measured from when the text starts to
    // show.
    play_to(Level2help::Reward);
    const double noticed = game_time::now();
    const auto shown = [&] { return object("Rewardtext").child("Heading")->get<Tinted>()->color.a; };
    const auto bubble = [&] { return object("RewardtextBubble").local_scale().x; };
    const auto next = [&](const std::function<bool()>& condition) {
        while (!condition() && game_time::now() - noticed < 14) game().step();
        return game_time::now();
    };
    const double in = next([&] { return shown() > 0; });
    EXPECT_GT(bubble(), 0);
    EXPECT_NEAR(next([&] { return shown() == 1; }) - in, 0.5, 0.02);
    EXPECT_NEAR(bubble(), 0.7f, 0.001f);
    EXPECT_NEAR(next([&] { return shown() < 1; }) - in, 2.25, 0.02);
    EXPECT_NEAR(next([&] { return shown() == 0; }) - in, 2.3, 0.02);
    EXPECT_NEAR(next([&] { return bubble() == 0; }) - in, 2.6, 0.02);
    EXPECT_GT(in - noticed, 8.5);
    EXPECT_LE(in - noticed, 9);
}

// The throwing step's arrow nods at the knife's target on the guard, from beside it, where it hides none of it.
TEST_F(Lessons, TheKnifesArrowPointsAtTheTargetFromBesideIt) {
    open("Helplevel2");
    play_to(Level2help::ThrowKnife);
    game().wait(1);
    std::vector<Vec2> targets;
    for (const Ref<Checktargetposition>& target : scene::find_all<Checktargetposition>()) {
        const Object& icon = target->object();
        if (icon.name.starts_with("Knifeicon") && icon.is_active() && icon.get<SpriteRenderer>()->enabled())
            targets.emplace_back(icon.position());
    }
    ASSERT_EQ(targets.size(), 1u);
    const Vec2 tip(object("Arrow2").child("Tip")->position());
    EXPECT_GT(tip.x - targets[0].x, 0.5f);
    EXPECT_LT(tip.x - targets[0].x, 1);
    EXPECT_NEAR(tip.y, targets[0].y, 0.2f);
}

// The lesson, its last step before the end, and how many of its steps open a bubble.
class LessonHints : public Lessons, public testing::WithParamInterface<std::tuple<int, int, int>> {};

// A hint's bubble, once open, leaves every button on screen in view.
TEST_P(LessonHints, CoverNoButton) {
    const auto [number, last, bubbles] = GetParam();
    open("Helplevel" + std::to_string(number));
    const Ref<Camera> hud = scene::find("HUD Camera")->get<Camera>();
    const float reach = hud->size * hud->aspect();
    const Lesson& teacher = *scene::find_first<Lesson>();
    int seen = 0;
    for (int wanted = 1; wanted <= last; ++wanted) {
        play_to(wanted);
        game().wait(1);
        for (const ObjectRef& bubble : teacher.Bgs) {
            if (!bubble) continue;
            const ObjectRef shape = bubble->child("Shape");
            const Vec2 half = shape->get<SpriteRenderer>()->size * Vec2(shape->world_scale()) / 2.0f;
            if (half.x < 0.5f) continue;
            const Vec2 middle(shape->position());
            ++seen;
            for (const Ref<HudButton>& button : scene::find_all<HudButton>()) {
                const Object& face = button->object();
                const Vec2 centre(face.position());
                if (!face.is_active() || std::abs(centre.x - hud->object().position().x) > reach) continue;
                const float radius = face.get<SpriteRenderer>()->size.x * face.world_scale().x / 2;
                const Vec2 nearest = glm::clamp(centre, middle - half, middle + half);
                EXPECT_GT(glm::distance(nearest, centre), radius) << bubble->name << " covers " << face.name;
            }
        }
    }
    EXPECT_EQ(seen, bubbles);
}

INSTANTIATE_TEST_SUITE_P(BothLessons, LessonHints,
                         testing::Values(std::tuple{1, int(Level1help::ShotFired), 3},
                                         std::tuple{2, int(Level2help::Takedown), 5}));

class LessonsUnderAMonkey : public Lessons, public testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(LessonsUnderAMonkey, CanStillBeFinished) {
    const auto [number, first_step] = GetParam();
    const std::string lesson = "Helplevel" + std::to_string(number);
    setup.seed = number * 10 + first_step;
    open(lesson);
    play_to(first_step);
    // It may well finish the lesson by itself.
    for (int spell = 0; spell < 60 && scene::name() == lesson; ++spell) game().monkey(1);
    if (scene::name() == lesson) {
        EXPECT_TRUE(Bot(game()).play(150)) << "stuck at step " << step();
    }
}

INSTANTIATE_TEST_SUITE_P(AtEachStep, LessonsUnderAMonkey,
                         testing::Combine(testing::Values(1, 2), testing::Range(1, 7)));

}  // namespace
}  // namespace holdover
