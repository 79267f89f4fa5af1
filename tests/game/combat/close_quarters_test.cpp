#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/combat/melee.h"
#include "game/combat/range_test.h"
#include "game/combat/throwables.h"
#include "game/combat/ui_control.h"
#include "game/missions/disableplayer_ai.h"
#include "game/missions/move_ai.h"
#include "game/support/world_buttons.h"
#include "playtest/bot.h"

namespace holdover {
namespace {

// Kneels beside the guards that the throws and the takedowns aim at.
constexpr const char* kHostage = R"(<use template="level/hostage" position="-1.8 0 14.6"/>)";

// The frames in which a camera of that name has the hostage's badge in its picture, and those in which it draws it.
struct BadgeSeen {
    int in_view = 0;
    int drawn = 0;
};

BadgeSeen watch_hostage_badge(Driver& game, std::string_view camera_name, float seconds) {
    const Object& badge = *scene::find("Hostage")->child("Badge");
    BadgeSeen seen;
    for (int frame = 0; frame < seconds * 60; ++frame) {
        game.step();
        for (const Ref<Camera>& camera : Camera::all()) {
            if (camera->object().name != camera_name) continue;
            const Vec3 at = camera->world_to_viewport(badge.position());
            if (at.z <= camera->near_plane || !Rect(0, 0, 1, 1).contains(Vec2(at))) continue;
            ++seen.in_view;
            seen.drawn += camera->culling.has(badge.layer);
        }
    }
    return seen;
}

class Throws : public RangeTest {
protected:
    Throws() { setup.saves = {{"Knifesavailable", "2"}, {"Bombsavailable", "2"}}; }

    void throw_at_guard(const char* toggle, const std::string& icon) {
        game().tap(toggle);
        game().wait(1);
        game().tap(icon + "(Clone)");
    }
    static void remove_guard() { scene::find_first<MoveAI>()->object().destroy(); }
};

TEST_F(Throws, KnivesKillSilentlyAndOnlyTheFirstIsFilmed) {
    begin(guard("-5 0 12") + guard("3 0 14", 90));
    for (const bool filmed : {true, false}) {
        throw_at_guard("Checkknifes", "Knifeicon");
        game().wait(1.1f);
        EXPECT_EQ(player().Maincam->is_active(), !filmed);
        game().wait(3);
        EXPECT_TRUE(player().Maincam->is_active() && game().can_tap("Fire"));
    }
    EXPECT_EQ(kills(), 2);
    EXPECT_EQ(save::get_int("Totalsilentkills"), 2);
    EXPECT_EQ(save::get_int("Knifesavailable"), 0);
    EXPECT_FALSE(MoveAI::Isattacking);
}

// The first knife is filmed as a cut-away is, without the badge over a hostage who kneels beside its target.
TEST_F(Throws, TheKnifeCameraLeavesOutTheBadgeOfAHostageBesideItsTarget) {
    begin(guard("-3 0 13") + kHostage);
    throw_at_guard("Checkknifes", "Knifeicon");
    const BadgeSeen seen = watch_hostage_badge(game(), "Knife Camera", 4);
    EXPECT_GT(seen.in_view, 0);
    EXPECT_EQ(seen.drawn, 0);
}

TEST_F(Throws, AFirstKnifeThatLosesItsTargetGivesTheViewBack) {
    begin(guard("-3 0 13"));
    throw_at_guard("Checkknifes", "Knifeicon");
    game().wait(1.2f);
    remove_guard();
    game().wait(0.2f);
    EXPECT_TRUE(player().Maincam->is_active() && game().can_tap("Fire"));
    EXPECT_EQ(game_time::scale(), 1);
}

// The knife may meet its man in the frame in which the player is found out; by then the level is lost.
TEST_F(Throws, AKnifeThatStrikesAfterThePlayerIsSpottedKillsNoOne) {
    begin(guard("-3 0 13"));
    throw_at_guard("Checkknifes", "Knifeicon");
    game().wait(1.1f);
    const Ref<Enableknifes> knife = scene::find_first<Enableknifes>();
    ASSERT_TRUE(knife);
    Ref<Collider> body;
    for (const Ref<Collider>& part : scene::find_first<MoveAI>()->object().get_all_below<Collider>())
        if (part->object().tag == "Enemy") body = part;
    ASSERT_TRUE(body);

    player().Playerspotted();
    knife->on_trigger_enter(*body);
    game().wait(1);
    EXPECT_GT(scene::find_first<MoveAI>()->Health, 0);
    EXPECT_EQ(save::get_int("Totalsilentkills"), 0);
    EXPECT_FALSE(knife->object().is_active());
    EXPECT_FALSE(object("Knife Camera").is_active());
}

TEST_F(Throws, AThrowThatLaunchesNothingCostsNothing) {
    begin(guard("-3 0 13"));
    throw_at_guard("Checkknifes", "Knifeicon");
    EXPECT_EQ(save::get_int("Knifesavailable"), 1);
    scene::find_first<MoveAI>()->Die();
    game().wait(2);
    EXPECT_EQ(save::get_int("Knifesavailable"), 2);
    EXPECT_FALSE(Enablebombset::Mee->Isthorwn);
}

TEST_F(Throws, GrenadeKillsAndAMissStillEndsTheThrow) {
    begin(guard("-5 0 12") + guard("3 0 13"));
    throw_at_guard("Checkbombs", "Bombicon");
    game().wait(3);
    EXPECT_EQ(kills(), 1);
    EXPECT_EQ(save::get_int("Totalbombkills"), 1);
    EXPECT_TRUE(MoveAI::Isattacking);

    throw_at_guard("Checkbombs", "Bombicon");
    for (const auto& brain : scene::find_all<MoveAI>()) brain->object().destroy();
    game().wait(3);
    EXPECT_EQ(kills(), 1);
    EXPECT_FALSE(Enablebombset::Mee->Isthorwn);
}

// The player stands at the range's start, a pace from the guard.
TEST_F(Throws, AGrenadeAtThePlayersSideCostsHimAThirtiethOfItsDamage) {
    begin(guard("1.1 0 -0.4", 90));
    throw_at_guard("Checkbombs", "Bombicon");
    game().wait(3);
    EXPECT_EQ(kills(), 1);
    EXPECT_NEAR(player().Health, 100 - 1000.0f / 30, 1e-3f);
}

TEST_F(Throws, TheBotTakesDownTheNearGuardKnifesTheNextAndBombsOneWhoHides) {
    setup.saves = {{"Knifesavailable", "1"}, {"Bombsavailable", "2"}};
    const std::string wall = R"(<use template="props/low_wall" position="1 0 8" height="3" length="2.5"/>)";
    begin(guard("2.5 0 3.6", 0) + guard("-5 0 12", 300) + guard("1.4 0 12.6", 90) + wall);
    ASSERT_TRUE(Bot(game()).play(30, [] { return kills() == 2; }));
    EXPECT_EQ(save::get_int("Totalsilentkills"), 2);
    EXPECT_EQ(Meleeclick::Clickcount, 1);

    MoveAI::Isattacking = true;
    EXPECT_TRUE(Bot(game()).play(30, [] { return save::get_int("Totalbombkills") == 1; }));
}

// A guard whose knife icon the view would put under a button has it held just above or below the button, still over
// his feet, where a tap throws at him, clear of the plates, which would hide it in their turn, and clear of his own
// health bar, which it would hide. The medikit's button lies over open ground within reach at every shape of screen;
// just below the middle of the Swap button, the way out that is nearest leads down onto the ammunition plate, and the
// way up, for a man that far off, onto his bar.
struct IconCase {
    const char* button;
    // How far below the button's middle his feet are seen, in HUD units.
    float drop;

    friend void PrintTo(const IconCase& held_off, std::ostream* out) { *out << held_off.button; }
};

class IconUnderAButton : public Throws, public testing::WithParamInterface<std::tuple<int, IconCase>> {};

TEST_P(IconUnderAButton, IsHeldClearOfItOfThePlatesAndOfHisBarWhereATapThrows) {
    const auto [width, held_off] = GetParam();
    setup.settings.width = width;
    setup.settings.height = 720;
    begin(guard("-3 0 13"));
    game().tap("Checkknifes");
    game().wait(1);
    const Camera& eye = *player().Maincam->get<Camera>();
    const Camera& overlay = *hud().Cam;
    const Object& button = object(held_off.button);
    const Vec3 seen_at = button.position() - kUp * held_off.drop;
    const Ray sight = eye.screen_ray(Vec2(overlay.world_to_screen(seen_at)));
    Object& man = scene::find_first<MoveAI>()->object();
    // His origin stands that high over the ground.
    man.set_position(sight.at((man.position().y - sight.origin.y) / sight.direction.y));
    game().wait(0.5f);

    const Object& icon = *man.get<DisableplayerAI>()->Knifeicon;
    ASSERT_TRUE(icon.get<Renderer>()->enabled());
    const Vec3 on_screen = overlay.world_to_screen(icon.position());
    EXPECT_NEAR(on_screen.x, eye.world_to_screen(man.position()).x, 1);
    const float apart = length(Vec2(icon.position() - button.position()));
    EXPECT_GE(apart, button.get<SphereCollider>()->radius() * button.world_scale().x + 0.49f);
    const Vec2 half = icon.get<SpriteRenderer>()->size * glm::abs(Vec2(icon.world_scale())) / 2.0f;
    const Object& bar = *man.get<DisableplayerAI>()->Healthbar->child("Frame");
    for (const Object* plate : std::initializer_list<const Object*>{&object("Vitals"), &object("Clock"),
                                                                    &object("Kills"), &object("Ammunition"), &bar}) {
        const Vec2 reach = plate->get<SpriteRenderer>()->size * glm::abs(Vec2(plate->world_scale())) / 2.0f + half;
        const Vec2 off = glm::abs(Vec2(icon.position() - plate->position()));
        EXPECT_TRUE(off.x >= reach.x - 0.01f || off.y >= reach.y - 0.01f) << "on " << plate->path();
    }
    game().tap(Vec2(on_screen));
    EXPECT_EQ(save::get_int("Knifesavailable"), 1);
    EXPECT_EQ(UIcontrol::Targetobjecttotrace.get(), &icon);
}

INSTANTIATE_TEST_SUITE_P(FromTabletToPhone, IconUnderAButton,
                         testing::Combine(testing::Values(960, 1280, 1680),
                                          testing::Values(IconCase{"Medikit", 0}, IconCase{"Swap", 0.2f})));

// A guard whose knife icon the view puts over a cover's marker, as it lay over the next cover's on the market's first
// cover turned a little left (level 3 at 16:9), has it stand the least way aside, still at him, clear of the marker
// through its whole bob, so that the marker shows and a tap on it runs to its cover rather than throwing. The point
// stands in the air between him and the player, where the view puts its marker on him.
class IconOverAMarker : public Throws, public testing::WithParamInterface<int> {};

TEST_P(IconOverAMarker, StandsAsideWhereATapOnTheMarkerRunsToItsCover) {
    setup.settings.width = GetParam();
    setup.settings.height = 720;
    begin(guard("-3 0 13") + R"(<use template="level/move_point" name="Between" position="0 0 20"/>)");
    Object& point = object("Between");
    const Object& marker = *point.child("Arrow");
    const Object& man = scene::find_first<MoveAI>()->object();
    const Camera& eye = *player().Maincam->get<Camera>();
    const Camera& overlay = *hud().Cam;
    const Ray sight = eye.screen_ray(Vec2(eye.world_to_screen(man.position())));
    point.set_position(point.position() + sight.at(10) - marker.position());
    game().wait(0.5f);
    ASSERT_TRUE(marker.is_active());
    game().tap("Checkknifes");
    game().wait(1);
    const Object& icon = *man.get<DisableplayerAI>()->Knifeicon;
    ASSERT_TRUE(icon.get<Renderer>()->enabled());

    const auto on_hud = [&](Vec3 place) { return holdover::on_hud(eye, overlay, place); };
    const SpriteRenderer& arrow = *marker.get<SpriteRenderer>();
    const Vec3 up = eye.object().up(), right = eye.object().right();
    const auto drawn_at = [&] {
        return marker.position() + up * ((0.5f - arrow.pivot.y) * arrow.size.y) +
               right * ((0.5f - arrow.pivot.x) * arrow.size.x);
    };
    const Vec2 taken = Vec2(icon.get<BoxCollider>()->size()) * glm::abs(Vec2(icon.world_scale())) / 2.0f;
    for (int frame = 0; frame < 72; ++frame) {
        game().step();
        const Vec3 drawn = drawn_at();
        const Vec2 centre = on_hud(drawn);
        const Vec2 half = on_hud(drawn + up * (arrow.size.y / 2) + right * (arrow.size.x / 2)) - centre;
        const Vec2 apart = glm::abs(Vec2(icon.position()) - centre) - half - taken;
        ASSERT_TRUE(apart.x >= 0 || apart.y >= 0) << "over the marker at frame " << frame;
        ASSERT_LT(distance(Vec2(icon.position()), on_hud(man.position())), 4 * taken.x) << "the icon has left him";
    }

    game().tap(Vec2(eye.world_to_screen(drawn_at())));
    game().wait(0.5f);
    EXPECT_TRUE(player().Isrunning);
    EXPECT_EQ(save::get_int("Knifesavailable"), 2) << "the tap threw";
}

INSTANTIATE_TEST_SUITE_P(FromTabletToPhone, IconOverAMarker, testing::Values(960, 1600));

class Takedown : public RangeTest {
protected:
    // Runs up behind a guard and taps the dial with its pointer in or out of the zone.
    void attack(bool in_zone, const std::string& around = "") {
        begin(guard("2.6 0 13.4", 0) + around);
        game().tap("Ahead");
        ASSERT_TRUE(game().until([&] { return !player().Isrunning && game().can_tap("Melee"); }, 4));
        const Meleeclick& dial = *hud().Rotateparent->get<Meleeclick>();
        ASSERT_TRUE(game().until([&] { return (dial.Hitcount == 1) == in_zone; }, 3));
        tapped_at_ = game_time::now();
        game().tap("Melee");
    }
    double since_tap() const { return game_time::now() - tapped_at_; }
    bool controls_return() {
        return game().until([&] { return player().Maincam->is_active() && game().can_tap("Fire"); }, 10).has_value();
    }

    double tapped_at_ = 0;
};

// The scene comes up half a second after the tap and runs for as long as the weapon's set, or the failed attack's; the
// blow lands as it ends, and the cover view is back half a second later. The camera's slow motion is on game time too.
struct Length {
    int weapon;
    bool in_zone;
    double seconds;
};

class TakedownLength : public Takedown, public testing::WithParamInterface<Length> {};

TEST_P(TakedownLength, FollowsTheWeaponOrTheMiss) {
    MeleepageState::Meleecountselected = GetParam().weapon;
    attack(GetParam().in_zone);
    // The tap lands on the frame after it was started.
    constexpr double kFrame = 1.0 / 60;
    ASSERT_TRUE(game().until([] { return player().Meleesetup->is_active(); }, 1));
    EXPECT_NEAR(since_tap(), 0.5 + kFrame, 0.01);
    if (GetParam().in_zone) {
        ASSERT_TRUE(game().until([] { return kills() == 1; }, 8));
        EXPECT_NEAR(since_tap(), 0.5 + GetParam().seconds + kFrame, 0.01);
    }
    ASSERT_TRUE(game().until([] { return player().Maincam->is_active(); }, 9));
    EXPECT_NEAR(since_tap(), 1 + GetParam().seconds + kFrame, 0.01);
    EXPECT_EQ(kills(), GetParam().in_zone ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Takedown, TakedownLength,
                         testing::Values(Length{1, true, 4.5}, Length{4, true, 7}, Length{5, true, 6.5},
                                         Length{6, true, 5}, Length{4, false, 4}));

TEST_F(Takedown, InTheZoneKillsSilently) {
    attack(true);
    EXPECT_FALSE(game().can_tap("Fire"));
    EXPECT_TRUE(controls_return());
    EXPECT_EQ(kills(), 1);
    EXPECT_EQ(save::get_int("Totalsilentkills"), 1);
    EXPECT_FALSE(MoveAI::Isattacking);
}

TEST_F(Takedown, TheCameraLeavesOutTheBadgeOfAHostageNearby) {
    attack(true, kHostage);
    const BadgeSeen seen = watch_hostage_badge(game(), "Melee Camera", 5);
    EXPECT_GT(seen.in_view, 0);
    EXPECT_EQ(seen.drawn, 0);
}

TEST_F(Takedown, OutsideTheZoneRaisesTheAlarm) {
    attack(false);
    EXPECT_TRUE(controls_return());
    EXPECT_EQ(kills(), 0);
    EXPECT_TRUE(MoveAI::Isattacking);
}

TEST_F(Takedown, EachHitScoresItsWeaponUntilTheWeaponIsSpent) {
    begin(guard("2.6 0 13.4", 0));
    Meleeclick& dial = *hud().Rotateparent->get<Meleeclick>();
    MeleepageState::Meleecountselected = 3;
    dial.Hitcount = 0;
    dial.Checkstatus();
    EXPECT_EQ(hud().Extrabonus, 0);
    // The fourth hit goes back to bare hands and scores as they do.
    for (const int bonus : {300, 600, 900, 1000, 1100}) {
        dial.Hitcount = 1;
        dial.Checkstatus();
        EXPECT_EQ(hud().Extrabonus, bonus);
    }
    EXPECT_EQ(MeleepageState::Meleecountselected, 1);
}

// The first takedown of a run films from a fixed spot and jumps to a second one after 1.75 s; the next travels the
// camera's track.
TEST_F(Takedown, TheCameraTakesTheTwoStylesByTurns) {
    begin(guard("2.6 0 13.4", 0) + guard("6.2 0 13.6", 0));
    game().tap("Ahead");
    for (const bool fixed : {true, false}) {
        ASSERT_TRUE(game().until([&] { return !player().Isrunning && game().can_tap("Melee"); }, 8));
        const Meleeclick& dial = *hud().Rotateparent->get<Meleeclick>();
        ASSERT_TRUE(game().until([&] { return dial.Hitcount == 1; }, 20));
        game().tap("Melee");
        ASSERT_TRUE(game().until([] { return player().Meleesetup->is_active(); }, 1));
        const Object& camera = scene::find_first<Melecam>()->object();
        // On game time, which the camera's slow motion stretches.
        const double shown = game_time::now();
        const auto wait_until = [&](double seconds) {
            ASSERT_TRUE(game().until([&] { return game_time::now() - shown >= seconds; }, 5));
        };
        wait_until(0.1);
        const Vec3 first = camera.position();
        wait_until(0.5);
        EXPECT_EQ(camera.position() == first, fixed);
        if (fixed) {
            wait_until(1.7);
            EXPECT_EQ(camera.position(), first);
            wait_until(1.8);
            EXPECT_NE(camera.position(), first);
        }
        ASSERT_TRUE(game().until([] { return player().Maincam->is_active(); }, 9));
    }
    EXPECT_EQ(kills(), 2);
}

TEST_F(Takedown, AWithdrawnOfferLeavesTheDialWhereItStood) {
    setup.saves = {{"Knifesavailable", "1"}};
    begin(guard("2.6 0 13.4", 0));
    game().tap("Ahead");
    ASSERT_TRUE(game().until([&] { return !player().Isrunning && game().can_tap("Melee"); }, 4));
    game().wait(1.5f);
    const Object& dial = *hud().Rotateparent;
    // Taking a knife in hand withdraws the offer; putting it away makes it again.
    game().tap("Checkknifes");
    ASSERT_FALSE(game().can_tap("Melee"));
    const Vec3 pointer = dial.up();
    game().wait(1);
    game().tap("Checkknifes");
    ASSERT_TRUE(game().until([&] { return game().can_tap("Melee"); }, 1));
    EXPECT_GT(dot(dial.up(), pointer), std::cos(to_radians(5)));
}

// With the view turned from the man, his prompt waits at that side of the picture, clear of the buttons and plates
// there at every shape of screen: on a wide phone it lay over the ammunition plate beside the Swap button.
class TakedownPromptAtTheSide : public Takedown, public testing::WithParamInterface<int> {};

TEST_P(TakedownPromptAtTheSide, IsClearOfTheButtonsAndPlates) {
    setup.settings.width = GetParam();
    setup.settings.height = 720;
    begin(guard("4.2 0 13.4", 0));
    game().tap("Ahead");
    ASSERT_TRUE(game().until([&] { return !player().Isrunning && game().can_tap("Melee"); }, 4));
    const Camera& eye = *player().Maincam->get<Camera>();
    const Camera& overlay = *hud().Cam;
    const Object& dial = object("Melee");
    const float radius = dial.get<SpriteRenderer>()->size.x * dial.world_scale().x / 2;
    const Vec2 screen(GetParam(), 720);
    for (const float side : {1.0f, -1.0f}) {
        // Above the buttons and below the plates, and clear of the prompt, which stands no higher than this.
        const float row = screen.y * 0.88f;
        for (int stroke = 0; stroke < 3; ++stroke)
            game().drag({screen.x * (0.5f - side * 0.3f), row}, {screen.x * (0.5f + side * 0.3f), row});
        game().wait(0.5f);
        ASSERT_TRUE(game().can_tap("Melee"));
        const Vec2 held = Vec2(dial.position());
        const float seen_at = eye.world_to_screen(Opponentmelee::Meleeopponent->position()).x;
        ASSERT_GT(std::abs(overlay.world_to_screen(dial.position()).x - seen_at), screen.x * 0.05f)
            << "the prompt is over the man, not held at the side";
        for (const char* name :
             {"Fire", "Swap", "Dock", "Zoom", "Medikit", "Checkbombs", "Checkknifes", "Pausebutton"}) {
            const Object& button = object(name);
            const float reach = button.get<SpriteRenderer>()->size.x * button.world_scale().x / 2 + radius;
            EXPECT_GE(length(held - Vec2(button.position())), reach) << "over " << name << " at side " << side;
        }
        for (const char* name : {"Vitals", "Clock", "Kills", "Ammunition"}) {
            const Object& plate = object(name);
            const Vec2 half = plate.get<SpriteRenderer>()->size * glm::abs(Vec2(plate.world_scale())) / 2.0f;
            const Vec2 centre = Vec2(plate.position());
            const Vec2 nearest = glm::clamp(held, centre - half, centre + half);
            EXPECT_GE(length(held - nearest), radius) << "over " << name << " at side " << side;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FromTabletToPhone, TakedownPromptAtTheSide, testing::Values(960, 1280, 1600));

TEST_F(Takedown, AVanishedOpponentGivesTheControlsBack) {
    attack(true);
    Opponentmelee::Meleeopponent->destroy();
    EXPECT_TRUE(controls_return());
}

}  // namespace
}  // namespace holdover
