#include <algorithm>
#include <iterator>
#include <map>
#include <numeric>
#include <set>

#include "engine/anim/animator.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "engine/render/frame.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "game/combat/cameras.h"
#include "game/combat/ui_control.h"
#include "game/missions/aishoot.h"
#include "game/missions/disableplayer_ai.h"
#include "game/missions/instantiateplayers.h"
#include "game/missions/moveaiplayers.h"
#include "game/missions/soldier.h"
#include "game/missions/tracers.h"
#include "game/missions/yard_test.h"
#include "game/state/layers.h"
#include "playtest/bot.h"

namespace holdover {
namespace {

class EnemyTest : public YardTest {
protected:
    static constexpr const char* kRecord = R"(Enemiestokill="9" Statichealth="100")";

    static std::string mission_with(const std::string& points) {
        return R"(<use template="level/mission"><at path="Waypoints">)" + points + "</at></use>";
    }
    MoveAI& lone_enemy(const std::string& attributes, const std::string& points = "") {
        play(kRecord, mission_with(points) + enemy(attributes));
        return *living().at(0);
    }
    void rise_from_cover() {
        game().tap("Dock");
        game().wait(1);
    }
    // The man fires at 5 a hit for that long and is stopped. Gives the health lost.
    float health_lost_to_fire(Object& gunner, float seconds) {
        gunner.get<AIshoot>()->Damage = 5;
        const float before = Player::Mee->Health;
        send(gunner, msg::Shootnow{});
        game().wait(seconds);
        send(gunner, msg::Stopshooting{});
        return before - Player::Mee->Health;
    }
};

TEST_F(EnemyTest, APatrolKeepsWalkingEvenWhenItPicksTheSpotItStandsOn) {
    const Object& walker =
        lone_enemy(R"(position="-4 0 30")",
                   R"(<use template="level/cover_point" position="-4 0 30" repeat="2" step="8 0 0"/>)")
            .object();
    int crossings = 0;
    for (int second = 0; second < 200; ++second) {
        const float before = walker.position().x;
        game().wait(1);
        if (second >= 100 && before * walker.position().x < 0) ++crossings;
    }
    EXPECT_GE(crossings, 2);
    EXPECT_FALSE(MoveAI::Isattacking);
}

// The player's move sends a resting patrol off at once, and the walk that his rest had planned still comes.
TEST_F(EnemyTest, APatrolSentOffByThePlayersMoveStillTakesTheWalkHisRestPlanned) {
    play(kRecord, R"(<use template="level/mission">
                       <at path="Waypoints"><use template="level/cover_point" position="-9 0 30"/></at>
                       <at path="Posts"><object name="Gate" position="3 0 30"/></at>
                     </use>)" +
                      enemy(R"(position="0 0 30" post="Posts/Gate")"));
    MoveAI& walker = *living().at(0);
    const NavAgent& agent = *walker.Meshobj;
    const auto heading_for = [&](float x) { return std::abs(agent.destination().x - x) < 0.5f; };
    const auto resting = [&] { return length(agent.velocity()) < 0.05f; };
    ASSERT_TRUE(game().until([&] { return heading_for(-9) && resting(); }, 30));
    game().wait(0.5f);
    walker.Changepos();
    game().wait(0.1f);
    ASSERT_TRUE(heading_for(3));
    const auto back = game().until([&] { return heading_for(-9); }, 8);
    ASSERT_TRUE(back);
    EXPECT_LT(walker.object().position().x, 0) << "he turns back before he is halfway to his post";
}

TEST_F(EnemyTest, AGuardSeesAStandingPlayerAndRaisesTheAlertSevenSecondsLater) {
    const MoveAI& guard = lone_enemy(R"(position="0 0 15" guard="true")");
    game().wait(5);
    ASSERT_FALSE(guard.Isseen);
    // Over cover his level gaze meets the barrier; in the open it meets the player.
    object("Barrier").set_active(false);
    game().tap("Dock");
    ASSERT_TRUE(game().until([&] { return guard.Isseen; }, 3));
    EXPECT_NEAR(game().until([] { return MoveAI::Isattacking; }, 10).value_or(0), 7, 0.1);
}

// Each wound starts a sighting of its own, and none puts off the alert that the first one has set going.
TEST_F(EnemyTest, ASecondWoundDoesNotPutOffTheAlertOfTheFirst) {
    const ObjectRef body = lone_enemy(R"(position="6 0 30" guard="true")").object();
    send(body, msg::Checkhealth{10});
    game().wait(3);
    ASSERT_FALSE(MoveAI::Isattacking);
    send(body, msg::Checkhealth{10});
    EXPECT_NEAR(game().until([] { return MoveAI::Isattacking; }, 10).value_or(0), 4, 0.1);
}

TEST_F(EnemyTest, AWoundShrinksTheBarAndDeathCallsOffTheAlert) {
    MoveAI& guard = lone_enemy(R"(position="6 0 30" guard="true")");
    const ObjectRef body = guard.object();
    send(body, msg::Checkhealth{40});
    EXPECT_FLOAT_EQ(body->get<DisableplayerAI>()->Healthbar->local_scale().x, 0.6f);
    EXPECT_TRUE(MoveAI::Isenemyseen);

    kill(*body);
    kill(*body);
    send(body, msg::Dieanim{});
    game().wait(3);
    const Vec3 head = body->descendant("Head")->position();
    EXPECT_TRUE(head.y > -0.1f && head.y < 0.6f) << "the body lies on the ground, not at " << head.y;
    game().wait(7);
    EXPECT_FALSE(body);
    EXPECT_FALSE(MoveAI::Isattacking);
    EXPECT_EQ(Leveltarget::Mee->Enemieskilled, 1);
    EXPECT_EQ(save::get_int(UpgradepageState::Totalkills), 1);
}

// A man shot on a rope bridge falls back against its far hand rope and stays on the planks.
TEST_F(EnemyTest, AManKilledOnARopeBridgeLiesOnItsPlanks) {
    constexpr float kDeck = 5.4f;
    play(kRecord, mission_with("") + R"(<use template="props/jungle/rope_bridge" position="0.5 6 30" length="15"/>)" +
                      enemy(R"(position="0.5 5.4 30" role="post" guard="true")"));
    const ObjectRef body = living().at(0)->object();
    kill(*body);
    kill(*body);
    send(body, msg::Dieanim{});
    game().wait(3);
    const Vec3 head = body->descendant("Head")->position();
    EXPECT_TRUE(head.y > kDeck && head.y < kDeck + 1.2f) << "the head is at " << head.y << ", the planks at " << kDeck;
}

// A raised floor at whose edge nothing but a low railing, kerb or rim stands, and men at their posts on it, each given
// by where he stands: his muzzle sticks out over the edge while he aims down at the player.
struct RaisedPlace {
    const char* name;
    const char* scenery;
    float floor;
    std::vector<Vec3> men;
};

class RaisedPlaceTest : public EnemyTest, public testing::WithParamInterface<RaisedPlace> {};

// Men shot there fall on the floor, and each rifle comes to rest at the railing's foot instead of dropping to the
// ground below.
TEST_P(RaisedPlaceTest, MenKilledThereKeepTheirRiflesOnIt) {
    const RaisedPlace& place = GetParam();
    std::string men;
    for (const Vec3& man : place.men)
        men += enemy(
            fmt::format(R"(position="{} {} {}" rotation="0 180 0" role="post" guard="true")", man.x, man.y, man.z));
    play(kRecord, mission_with("") + place.scenery + men);
    const auto guards = living();
    ASSERT_EQ(guards.size(), place.men.size());
    MoveAI::Isattacking = true;
    game().wait(2);
    for (const Ref<MoveAI>& guard : guards) {
        kill(guard->object());
        send(guard->object(), msg::Dieanim{});
    }
    game().wait(3);
    for (const Ref<MoveAI>& guard : guards) {
        const Vec3 gun = guard->object().descendant("Gun")->position();
        EXPECT_GT(gun.y, place.floor - 0.1f)
            << "the rifle of the man at x " << guard->object().position().x << " lies at " << gun.y;
        EXPECT_GT(guard->object().descendant("Head")->position().y, place.floor);
    }
}

// What keeps them there stands below the shots of a man there at a player who rises in the open before him.
TEST_P(RaisedPlaceTest, AManThereHitsAPlayerInTheOpen) {
    const Vec3 man = GetParam().men.front();
    play(kRecord, mission_with("") + GetParam().scenery +
                      enemy(fmt::format(R"(position="{} {} {}" rotation="0 180 0" role="post" guard="true")", man.x,
                                        man.y, man.z)));
    object("Barrier").set_active(false);
    rise_from_cover();
    MoveAI::Isattacking = true;
    game().wait(20);
    EXPECT_LT(Player::Mee->Health, 90);
}

INSTANTIATE_TEST_SUITE_P(
    Railings, RaisedPlaceTest,
    testing::Values(RaisedPlace{"FireEscape",
                                R"(<use template="props/city/balcony" position="0 4.2 31" length="12"/>
                                   <object name="Wall" static="true" position="0 5 31.2"><BoxCollider size="14 10 0.4"/></object>)",
                                4.2f,
                                {{-4.5f, 4.2f, 30}, {-1.5f, 4.2f, 29.7f}, {1.5f, 4.2f, 29.85f}, {4.5f, 4.2f, 29.7f}}},
                    RaisedPlace{"TeaHouseTerrace",
                                R"(<use template="props/city/pagoda" position="0 0 36"/>)",
                                4,
                                {{-6, 4, 30.6f}, {-3, 4, 30.4f}, {0, 4, 30.6f}, {3, 4, 30.5f}, {6, 4, 30.6f}}},
                    RaisedPlace{"TreePlatform",
                                R"(<use template="props/jungle/giant_tree" position="0 0 30"/>)",
                                6,
                                {{-1.4f, 6, 27}, {1.4f, 6, 27}, {2.8f, 6, 27.6f}, {-2.8f, 6, 27.6f}}},
                    RaisedPlace{"Scaffold",
                                R"(<use template="props/scaffold" position="0 0 20" length="9"/>)",
                                5.2f,
                                {{-3, 5.2f, 19.5f}, {0, 5.2f, 19.4f}, {3, 5.2f, 19.5f}}},
                    RaisedPlace{"CabinRoof",
                                R"(<use template="props/cabin" position="0 0 16" rim="0.2"/>)",
                                2.6f,
                                {{-2, 2.6f, 15.04f}, {0, 2.6f, 15.04f}, {2, 2.6f, 15.1f}}},
                    RaisedPlace{"TempleTerrace",
                                R"(<use template="props/jungle/terrace" position="0 0 30" width="14" depth="13"/>)",
                                2.4f,
                                {{-5.6f, 2.4f, 30.6f}, {-4, 2.4f, 30.5f}, {4, 2.4f, 30.6f}, {5.6f, 2.4f, 30.5f}}}),
    [](const testing::TestParamInfo<RaisedPlace>& info) { return std::string(info.param.name); });

// What keeps the fallen on the landing stands below the shots of a man there at a crouching player in the street close
// under him.
TEST_F(EnemyTest, AManOnAFireEscapeHitsAPlayerCloseBelowIt) {
    play(kRecord, mission_with("") + R"(<use template="props/city/balcony" position="0 4.2 4.3"/>)" +
                      enemy(R"(position="0 4.2 3.1" rotation="0 180 0" role="post" guard="true")"));
    object("Barrier").set_active(false);
    MoveAI::Isattacking = true;
    game().wait(20);
    EXPECT_LT(Player::Mee->Health, 90);
}

// A takedown kills without a wound: his full bar stays over the body, as long as the body stays.
TEST_F(EnemyTest, ABodyKeepsItsHealthBarUntilItIsRemoved) {
    MoveAI& guard = lone_enemy(R"(position="6 0 30" guard="true")");
    const ObjectRef body = guard.object();
    const ObjectRef bar = body->get<DisableplayerAI>()->Healthbar;
    ASSERT_TRUE(bar->active_self());
    guard.Die();
    game().wait(4.8f);
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->active_self());
    EXPECT_FLOAT_EQ(bar->local_scale().x, 1);
    game().wait(0.4f);
    EXPECT_FALSE(bar);
    EXPECT_FALSE(body);
}

// The first-person gun stands in front of the guards' bars as it does of the guards themselves: where it lies over a
// bar, the bar does not show through it. The view looks up further and further until the man's bar comes down onto
// the gun.
TEST_F(EnemyTest, TheFirstPersonGunHidesTheBarsBehindIt) {
    setup.settings.width = 1280;
    setup.settings.height = 720;
    const ObjectRef bar = lone_enemy(R"(position="4 0 15" guard="true")").object().get<DisableplayerAI>()->Healthbar;
    rise_from_cover();
    ASSERT_TRUE(Player::Mee->is_aiming());
    game().open_display();
    Object& rig = *Player::Mee->Fpssetup;
    Camera& gun_camera = *rig.child("Weapon Camera")->get<Camera>();
    const LayerMask guns = gun_camera.culling;
    const Camera& hud = *scene::find("HUD Camera")->get<Camera>();
    const auto picture = [&](bool gun, bool bars) {
        gun_camera.culling = gun ? guns : LayerMask::of();
        for (const Ref<Renderer>& part : bar->get_all_below<Renderer>()) part->set_enabled(bars);
        return frame::capture();
    };
    const auto differs = [](const frame::Picture& one, const frame::Picture& other, std::size_t pixel) {
        for (std::size_t channel = 0; channel < 3; ++channel)
            if (std::abs(one.rgba[4 * pixel + channel] - other.rgba[4 * pixel + channel]) > 8) return true;
        return false;
    };
    const frame::Picture with_gun = picture(true, false), without = picture(false, false);
    const auto on_gun = [&](Vec2 screen) {
        const int x = static_cast<int>(screen.x), y = with_gun.height - 1 - static_cast<int>(screen.y);
        return x >= 0 && y >= 0 && x < with_gun.width && y < with_gun.height &&
               differs(with_gun, without, static_cast<std::size_t>(y * with_gun.width + x));
    };
    bool over = false;
    for (float pitch = 0; pitch >= -30 && !over; pitch -= 0.5f) {
        rig.set_rotation(from_euler({pitch, 0, 0}));
        game().step();
        over = on_gun(Vec2(hud.world_to_screen(bar->position())));
    }
    ASSERT_TRUE(over) << "the bar never came onto the gun";

    const frame::Picture both = picture(true, true), gun_alone = picture(true, false), bar_alone = picture(false, true),
                         neither = picture(false, false);
    // Within the gun's outline, not on it, where its edge lets part of the bar through.
    const std::size_t width = static_cast<std::size_t>(both.width);
    const auto inside = [&](std::size_t pixel) {
        for (const std::size_t next : {pixel - 1, pixel + 1, pixel - width, pixel + width})
            if (!differs(gun_alone, neither, next)) return false;
        return true;
    };
    int covered = 0, showing = 0;
    for (std::size_t pixel = width; pixel + width < both.rgba.size() / 4; ++pixel) {
        if (!differs(bar_alone, neither, pixel) || !inside(pixel)) continue;
        ++covered;
        showing += differs(both, gun_alone, pixel);
    }
    ASSERT_GT(covered, 20) << "the gun and the bar meet in too few pixels to tell";
    EXPECT_EQ(showing, 0) << "of " << covered << " pixels where the gun lies over the bar";

    // With the controls away the HUD no longer sees the bars, and nothing draws them.
    UIcontrol::Mee->Disablecontrols();
    const frame::Picture away_with_bar = picture(false, true), away = picture(false, false);
    int drawn = 0;
    for (std::size_t pixel = 0; pixel < away.rgba.size() / 4; ++pixel) drawn += differs(away_with_bar, away, pixel);
    EXPECT_EQ(drawn, 0);
}

// Named men spread across the yard and beyond its view, at a tablet's, a desktop's and two long phones' shapes.
class NameLabelTest : public EnemyTest, public testing::WithParamInterface<int> {
protected:
    struct Label {
        ObjectRef bar, text;
        // On the HUD, from its camera's axis.
        Vec2 anchor, centre, half;
    };

    void SetUp() override { spread_men(-24, 24, 4, 14); }

    // A row of named men from `from` to `to` across, `distance` ahead.
    void spread_men(float from, float to, float step, float distance) {
        setup.settings.width = GetParam();
        setup.settings.height = 720;
        std::string men;
        for (float x = from; x <= to; x += step)
            men += enemy(fmt::format(R"(position="{} 0 {}" guard="true" target="Commodore Strake {}")", x, distance,
                                     std::lround(x - from)));
        play(kRecord, mission_with("") + men);
        game().wait(2.5f);
    }

    static std::vector<Label> labels() {
        const Object& hud = *scene::find("HUD Camera");
        std::vector<Label> found;
        for (const Ref<MoveAI>& man : living()) {
            const ObjectRef bar = man->object().get<DisableplayerAI>()->Healthbar;
            const ObjectRef text = bar->child("Text");
            const Object& plate = *text->child("Plate");
            found.push_back({bar, text, Vec2(bar->position() - hud.position()), Vec2(text->position() - hud.position()),
                             plate.get<SpriteRenderer>()->size * glm::abs(Vec2(plate.world_scale())) / 2.0f});
        }
        return found;
    }

    static Vec2 reach() {
        const Camera& hud = *scene::find("HUD Camera")->get<Camera>();
        return {hud.size * hud.aspect(), hud.size};
    }
};

TEST_P(NameLabelTest, ANameStaysWholeOnTheScreenWhileItsBarIsOnIt) {
    int on_screen = 0, held_in = 0, gone = 0;
    for (const Label& label : labels()) {
        SCOPED_TRACE(label.text->get<TextMesh>()->text);
        if (glm::any(glm::greaterThan(glm::abs(label.anchor), reach()))) {
            EXPECT_FALSE(label.text->is_active());
            ++gone;
            continue;
        }
        ++on_screen;
        EXPECT_TRUE(label.text->is_active());
        EXPECT_LE(std::abs(label.centre.x) + label.half.x, reach().x);
        EXPECT_LE(label.centre.y + label.half.y, reach().y);
        if (std::abs(label.centre.x - label.anchor.x) > 0.01f) ++held_in;
    }
    EXPECT_GT(on_screen, 2);
    EXPECT_GT(held_in, 0) << "some name would have crossed an edge";
    EXPECT_GT(gone, 0);
}

// A name under the headshot badge gives way to it for as long as the badge shows; the others stay.
TEST_P(NameLabelTest, ANameGivesWayToTheHeadshotBadge) {
    std::vector<Label> shown = labels();
    std::erase_if(shown, [](const Label& label) { return !label.text->is_active(); });
    ASSERT_GE(shown.size(), 2u);
    UIcontrol::Mee->Showheadshottext();
    game().wait(0.1f);
    Object& badge = *UIcontrol::Mee->Headshotimage;
    badge.set_position({shown[0].text->position().x, shown[0].text->position().y, badge.position().z});
    game().wait(0.1f);
    EXPECT_FALSE(shown[0].text->is_active());
    EXPECT_TRUE(shown.back().text->is_active());
    game().wait(1);
    EXPECT_TRUE(shown[0].text->is_active()) << "the badge has gone";
}

// A name that a plate of the HUD would hide over its bar hangs below the bar, clear of every plate, where a boss's lay
// under the clock's plate or the rounds'. The view looks down further and further, which carries the men up the screen
// and past the plates.
TEST_P(NameLabelTest, ANameKeepsOffThePlates) {
    std::vector<const Object*> plates;
    for (const char* name : {"Vitals", "Clock", "Kills", "Ammunition"}) plates.push_back(&object(name));
    const Vec3 middle = scene::find("HUD Camera")->position();
    Camfollow& look = *Camera::main()->object().get<Camfollow>();
    int below = 0;
    for (float pitch = 0; pitch <= 40; pitch += 2) {
        look.face(look.x, pitch);
        game().step();
        for (const Label& label : labels()) {
            if (!label.text->is_active()) continue;
            for (const Object* plate : plates) {
                const Vec2 reach =
                    plate->get<SpriteRenderer>()->size * glm::abs(Vec2(plate->world_scale())) / 2.0f + label.half;
                const Vec2 off = glm::abs(label.centre - Vec2(plate->position() - middle));
                ASSERT_TRUE(off.x >= reach.x - 0.01f || off.y >= reach.y - 0.01f)
                    << label.text->get<TextMesh>()->text << " on the " << plate->name << " plate, looking down "
                    << pitch << " degrees";
            }
            below += label.centre.y < label.anchor.y;
        }
    }
    EXPECT_GT(below, 0) << "no name came under a plate";
}

// As the bar comes to a plate's edge the name slides from over it to under it, where it jumped across the bar in one
// frame, and so it does where it comes to a plate from the side, level with it, as the screen's top holds it beside the
// vitals' plate: there it was pushed below the plate in one frame. The view looks down a little more at each frame, and
// each name is followed until it leaves the screen.
TEST_P(NameLabelTest, ANameSlidesUnderItsBarRatherThanJumping) {
    Camfollow& look = *Camera::main()->object().get<Camfollow>();
    std::map<const Object*, float> last;
    std::set<const Object*> under;
    float widest_step = 0, over = 0;
    std::string widest;
    for (float pitch = 0; pitch <= 40; pitch += 0.25f) {
        look.face(look.x, pitch);
        game().step();
        for (const Label& label : labels()) {
            const Object* bar = label.bar.get();
            if (!label.text->is_active()) continue;
            const float offset = label.centre.y - label.anchor.y;
            over = std::max(over, offset);
            if (const auto before = last.find(bar); before != last.end()) {
                const float step = std::abs(offset - before->second);
                if (step > widest_step)
                    widest = fmt::format("{} looking down {} degrees", label.text->get<TextMesh>()->text, pitch);
                widest_step = std::max(widest_step, step);
            }
            last[bar] = offset;
            if (offset <= -over + 0.01f) under.insert(bar);
        }
    }
    ASSERT_FALSE(under.empty()) << "no name came under its bar";
    EXPECT_LT(widest_step, over / 2) << widest << " jumped by " << widest_step;
}

INSTANTIATE_TEST_SUITE_P(FromTabletToPhone, NameLabelTest, testing::Values(960, 1280, 1600, 1680));

// In the scope the world shows only through the lens, which at 4:3 leaves bare strips of screen beside it: there a
// name keeps whole within the lens while his bar is in it, and goes with the bar that the ring hides.
class ScopedNameLabelTest : public NameLabelTest {
protected:
    void SetUp() override { spread_men(-12, 12, 1.5f, 40); }
};

TEST_P(ScopedNameLabelTest, ANameStaysWholeWithinTheLensWhileItsBarIsInIt) {
    game().tap("Zoom");
    game().wait(1.5f);
    const ObjectRef scope = UIcontrol::Mee->Crosshairimage;
    ASSERT_TRUE(scope->is_active());
    // The scope pictures' opening is 0.44 of their width across.
    const Ref<SpriteRenderer> picture = scope->get_all_below<SpriteRenderer>().at(0);
    const Vec2 lens = Vec2(picture->object().position() - scene::find("HUD Camera")->position());
    const float radius = 0.44f * picture->size.x * std::abs(picture->object().world_scale().x);
    int in_lens = 0, held_in = 0, beside = 0;
    for (const Label& label : labels()) {
        SCOPED_TRACE(label.text->get<TextMesh>()->text);
        if (glm::length(label.anchor - lens) > radius) {
            EXPECT_FALSE(label.text->is_active());
            if (glm::all(glm::lessThanEqual(glm::abs(label.anchor), reach()))) ++beside;
            continue;
        }
        ++in_lens;
        EXPECT_TRUE(label.text->is_active());
        EXPECT_LE(glm::length(glm::abs(label.centre - lens) + label.half), radius);
        if (std::abs(label.centre.x - label.anchor.x) > 0.01f) ++held_in;
    }
    EXPECT_GT(in_lens, 2);
    EXPECT_GT(held_in, 0) << "some name would have crossed the ring";
    EXPECT_GT(beside, 0) << "no bar lay on the screen beside the lens";
}

INSTANTIATE_TEST_SUITE_P(FromTabletToPhone, ScopedNameLabelTest, testing::Values(960, 1600));

// Two named men side by side, as the citadel's two commanders come through its gate: the farther one's name stands
// above the nearer one's, still over its own man, where the two were written over each other.
TEST_F(EnemyTest, TheNamesOfTwoMenSideBySideCanBothBeRead) {
    play(kRecord, mission_with("") + enemy(R"(position="0.5 0 22" guard="true" target="Orvek the Elder")") +
                      enemy(R"(position="-0.5 0 24" guard="true" target="Tazrin the Younger")"));
    game().wait(2.5f);
    struct Name {
        Vec2 centre, half;
        float over;
    };
    std::vector<Name> names;
    for (const char* man_name : {"Orvek the Elder", "Tazrin the Younger"}) {
        const Ref<MoveAI> man = object(man_name).get<MoveAI>();
        const ObjectRef bar = man->object().get<DisableplayerAI>()->Healthbar;
        const Object& text = *bar->child("Text");
        ASSERT_TRUE(text.is_active()) << man->object().name;
        const Object& plate = *text.child("Plate");
        names.push_back({Vec2(text.position()),
                         plate.get<SpriteRenderer>()->size * glm::abs(Vec2(plate.world_scale())) / 2.0f,
                         bar->position().x});
    }
    ASSERT_EQ(names.size(), 2u);
    const Vec2 apart = glm::abs(names[0].centre - names[1].centre) - names[0].half - names[1].half;
    EXPECT_TRUE(apart.x >= -0.01f || apart.y >= -0.01f) << "the names lie on each other";
    EXPECT_GT(names[1].centre.y, names[0].centre.y) << "the farther man's name is not the upper one";
    for (const Name& name : names) EXPECT_NEAR(name.centre.x, name.over, 0.01f);
}

// The bullet camera's bullet may brush past another soldier on its way to the last kill.
TEST_F(EnemyTest, ABulletThatFellsABystanderCountsHisBodyButNotAKill) {
    play(R"(Enemiestokill="1")", kMission + enemy(R"(position="6 0 30" guard="true")"));
    const ObjectRef body = living().at(0)->object();
    send(body, msg::Dieanim{});
    send(body, msg::Dieanim{});
    EXPECT_EQ(save::get_int(UpgradepageState::Totalkills), 1);
    EXPECT_EQ(Leveltarget::Mee->Enemieskilled, 0);
    game().wait(6);
    EXPECT_FALSE(body);
    EXPECT_FALSE(is_won());
}

TEST_F(EnemyTest, AComradeWhoComesUponABodyTakesNotice) {
    play(kRecord, mission_with(R"(<use template="level/cover_point" position="8 0 30"/>)") +
                      enemy(R"(name="A" position="9 0 30" guard="true")") + enemy(R"(name="B" position="-12 0 30")"));
    const auto pair = living();
    kill(pair[0]->object());
    game().wait(0.2f);
    EXPECT_FALSE(pair[1]->Isseen);
    EXPECT_TRUE(game().until([&] { return pair[1]->Isseen; }, 4));
}

// In grenade mode his icon can be tapped only while nothing stands within 5 m at his back.
TEST_F(EnemyTest, HisGrenadeIconNeedsFreeRoomBehindHim) {
    setup.saves = {{"Bombsavailable", "2"}};
    play(kRecord, mission_with("") + enemy(R"(position="-4 0 11" guard="true")") + R"(
        <object name="Wall" static="true" position="-4 1.5 14"><BoxCollider size="3 3 0.5"/></object>)");
    game().tap("Checkbombs");
    game().wait(0.5f);
    const ObjectRef icon = living().at(0)->object().get<DisableplayerAI>()->Bombicon;
    ASSERT_TRUE(icon->is_active());
    EXPECT_FALSE(icon->get<Collider>()->enabled() || icon->get<Renderer>()->enabled()) << "the wall 3 m behind him";
    EXPECT_FALSE(game().can_tap("Bombicon(Clone)"));

    object("Wall").set_position({-4, 1.5f, 17});
    game().wait(0.1f);
    EXPECT_TRUE(icon->get<Collider>()->enabled() && icon->get<Renderer>()->enabled()) << "the wall 6 m behind him";
    EXPECT_TRUE(game().can_tap("Bombicon(Clone)"));
}

// The gun's bullet marks, shown or not: one for each kind of surface, made when he arrives.
std::vector<ObjectRef> marks() {
    std::vector<ObjectRef> found;
    for (const ObjectRef& root : scene::roots())
        root->walk([&](Object& each) {
            if (each.name == "Mark(Clone)") found.push_back(each);
        });
    return found;
}

// However many guns a level holds, and each time it opens, their marks wait in the one holder.
TEST_F(EnemyTest, EveryGunsMarksWaitInOneHolder) {
    const auto holders = [] {
        return std::ranges::count_if(scene::roots(),
                                     [](const ObjectRef& root) { return root->name == "Waiting bullet marks"; });
    };
    play(kRecord, mission_with("") + enemy(R"(position="4 0 20")") + enemy(R"(position="-4 0 20")") +
                      enemy(R"(position="0 0 26")"));
    for (int opening = 0; opening < 2; ++opening) {
        EXPECT_EQ(holders(), 1) << opening;
        EXPECT_EQ(marks().size(), 15u) << opening;
        const ObjectRef earlier = living().front()->object();
        scene::load("Fixture");
        game().wait(1);
        EXPECT_FALSE(earlier) << "the level opened again";
    }
}

TEST_F(EnemyTest, CoverStopsEveryShotUntilThePlayerRises) {
    const MoveAI& gunner = lone_enemy(R"(position="4 0 20" role="post" guard="true")");
    ASSERT_EQ(marks().size(), 5u);
    EXPECT_TRUE(std::ranges::none_of(marks(), [](const ObjectRef& mark) { return mark->is_active(); }))
        << "a mark waits out of sight for its first hit";
    MoveAI::Isattacking = true;
    ASSERT_TRUE(game().until([] { return static_cast<bool>(scene::find("Tracer")); }, 10));
    game().wait(30);
    EXPECT_EQ(Player::Mee->Health, 100);
    // Firing makes nothing: the barrier's mark was there already and only moves to the latest hit on it.
    const std::vector<ObjectRef> after = marks();
    ASSERT_EQ(after.size(), 5u);
    const auto is_shown = [](const ObjectRef& mark) { return mark->is_active(); };
    EXPECT_EQ(std::ranges::count_if(after, is_shown), 1);
    const auto shown = std::ranges::find_if(after, is_shown);
    ASSERT_NE(shown, after.end());
    EXPECT_NEAR((*shown)->position().z, object("Barrier").position().z, 0.3f);

    game().tap("Dock");
    game().wait(20);
    EXPECT_LT(Player::Mee->Health, 90);
    EXPECT_TRUE(gunner.Stayandshoot);
}

TEST_F(EnemyTest, ATracerEndsOnlyAtThePlayersBody) {
    struct Case {
        const char* target;
        const char* layer;
        float length;
    };
    const Case cases[] = {{"Playercollider", "Playerbody", 5.5f},
                          {"Player_backup", "Playerbody", 5.5f},
                          {"Crate", "Playerbody", 98.4f},
                          {"Playercollider", "Default", 98.4f}};
    std::string objects;
    for (int n = 0; n < std::ssize(cases); ++n) {
        const float height = 50.0f + 10.0f * n;
        objects += fmt::format(R"(<object name="Shot{0}" position="30 {1} 0" rotation="0 90 0" active="false">
                                    <Disablenewbullet/><object name="ingame bullet"><LineRenderer/></object>
                                  </object>
                                  <object name="{2}" layer="{3}" position="36 {1} 0"><BoxCollider size="1 2 1"/></object>)",
                               n, height, cases[n].target, cases[n].layer);
    }
    play(kRecord, kMission + objects);
    for (int n = 0; n < std::ssize(cases); ++n) object(fmt::format("Shot{}", n)).set_active(true);
    game().wait(0.2f);
    for (int n = 0; n < std::ssize(cases); ++n) {
        Object& shot = object(fmt::format("Shot{}", n));
        const auto& streak = shot.child("ingame bullet")->get<LineRenderer>()->points;
        ASSERT_EQ(streak.size(), 2u);
        EXPECT_NEAR(distance(streak[1], shot.position()), cases[n].length, 0.05f)
            << cases[n].target << " on " << cases[n].layer;
    }
}

// A streak is measured along the gun's aim and only then turned out into the fan: from far off, the outer tracers of
// a volley still end at the player instead of flying on past him.
TEST_F(EnemyTest, AFannedTracerEndsWhereTheAimMetThePlayer) {
    const MoveAI& gunner = lone_enemy(R"(position="0 0 80" guard="true")");
    const std::vector<ObjectRef> pool = gunner.object().get_all_below<bulleteffect>(true).at(0)->Bulletobjs;
    send(gunner.object(), msg::Shootnow{});
    std::vector<float> longest(pool.size(), -1);
    std::vector<float> streaks;
    for (float t = 0; t < 3.5f; t += 1.0f / 60) {
        game().step();
        for (std::size_t n = 0; n < pool.size(); ++n) {
            Object& tracer = *pool[n];
            if (!tracer.active_self()) {
                if (longest[n] >= 0) streaks.push_back(std::exchange(longest[n], -1.0f));
                continue;
            }
            const auto& points = tracer.child("ingame bullet")->get<LineRenderer>()->points;
            if (points.size() == 2) longest[n] = std::max(longest[n], distance(points[1], tracer.position()));
        }
    }
    ASSERT_GE(streaks.size(), 6u);
    const float reach = distance(gunner.object().position(), Player::Mee->object().position());
    for (const float length : streaks) EXPECT_NEAR(length, reach, 3);
}

TEST_F(EnemyTest, HisGunHitsAnExposedPlayerEveryQuarterSecondUntilItStops) {
    MoveAI& gunner = lone_enemy(R"(position="4 0 20" guard="true")");
    object("Barrier").set_active(false);
    rise_from_cover();
    const float lost = health_lost_to_fire(gunner.object(), 2.1f);
    EXPECT_FALSE(gunner.object().get<AIshoot>()->Fireeffect->active_self());
    const float at_stop = Player::Mee->Health;
    game().wait(1);
    EXPECT_FLOAT_EQ(lost + at_stop - Player::Mee->Health, 9 * 5);
}

// A man behind cover as high as his barrier shoots from his muzzle, as his flash and tracers show: over the top where
// the muzzle clears it, into the barrier where it does not.
TEST_F(EnemyTest, AGunnerBehindCoverShootsOverItOnlyFromAMuzzleAboveIt) {
    constexpr const char* kCover = R"(<use template="props/barrier" position="{} 0 19" length="4"/>)";
    play(kRecord, mission_with(R"(<object name="Cube" position="-4 0 20"/>)") + fmt::format(kCover, 4) +
                      enemy(R"(position="4 0 20" guard="true")") + fmt::format(kCover, -4) +
                      R"(<use template="level/patrol" position="-4 0 20"/>)");
    MoveAI& rifleman = *living().at(0);
    // Each is held still, as a hostage role holds a man, so that only his gun acts.
    rifleman.Stopall();
    rifleman.Shootingstatus = MoveAI::Posture::Sit;
    rifleman.set_model_height(MoveAI::kCrouchedHeight);
    Object& patrolman = *object("Patrol").get<Instantiateplayers>()->Created;
    patrolman.get<Moveaiplayers>()->set_enabled(false);
    patrolman.get<NavAgent>()->set_enabled(false);
    patrolman.set_position({-4, 0.88f, 20});
    soldier::turn_towards(patrolman, Player::Mee->object().position());
    struct Case {
        Object& man;
        const char* pose;
        float lost;
    };
    const Case cases[] = {{rifleman.object(), "AI_Sitshoot", 9 * 5},
                          {patrolman, "AI_Standshoot", 9 * 5},
                          // The simple soldier keeps firing while he crouches at a cover point, his rifle low.
                          {patrolman, "AI_Sit", 0}};
    rise_from_cover();
    for (const Case& shooter : cases) {
        shooter.man.descendant("Model")->get<Animator>()->play(shooter.pose);
        game().wait(1);
        // Healed, so that each volley has all of him to take.
        Player::Mee->Health = 100;
        EXPECT_FLOAT_EQ(health_lost_to_fire(shooter.man, 2.1f), shooter.lost)
            << shooter.man.name << " in " << shooter.pose;
    }
}

TEST_F(EnemyTest, HisTracersComeSixToAVolleyEveryThreeSecondsFromTheFirstFiveOfThePool) {
    const MoveAI& gunner = lone_enemy(R"(position="4 0 20" guard="true")");
    bulleteffect& volleys = *gunner.object().get_all_below<bulleteffect>(true).at(0);
    // A sixth tracer beyond the five that the rig is built with.
    const ObjectRef spare = scene::create("Tracer");
    scene::create("ingame bullet", spare)->add<LineRenderer>();
    spare->set_active(false);
    spare->add<Disablenewbullet>();
    volleys.Bulletobjs.push_back(spare);

    std::vector<bool> was_shown(volleys.Bulletobjs.size());
    std::vector<int> launches(volleys.Bulletobjs.size());
    // Counts the tracers launched from `from` seconds on.
    const auto watch = [&](float seconds, float from) {
        for (std::size_t n = 0; n < was_shown.size(); ++n) was_shown[n] = volleys.Bulletobjs[n]->active_self();
        std::ranges::fill(launches, 0);
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            game().step();
            for (std::size_t n = 0; n < was_shown.size(); ++n) {
                const bool shown = volleys.Bulletobjs[n]->active_self();
                if (shown && !was_shown[n] && t >= from) ++launches[n];
                was_shown[n] = shown;
            }
        }
        return std::accumulate(launches.begin(), launches.end(), 0);
    };
    send(gunner.object(), msg::Shootnow{});
    EXPECT_EQ(watch(6.9f, 1), 12) << "the volleys at 3 and 6 s";
    EXPECT_EQ(launches.back(), 0);
    for (int n = 0; n < 5; ++n) EXPECT_GE(launches[n], 2) << n;

    game().wait(2.5f);
    send(gunner.object(), msg::Shootnow{});
    game().wait(0.3f);
    send(gunner.object(), msg::Stopshooting{});
    EXPECT_EQ(watch(4, 0), 0) << "stopping ends a volley half-way";
}

TEST_F(EnemyTest, HisHeadCanBeHitStandingAndCrouchingAndNothingStopsAShotOverHim) {
    MoveAI& gunner = lone_enemy(R"(position="0 0 25" role="post" guard="true")");
    const auto tag_hit_at = [](Vec3 point) {
        const auto hit = physics::linecast(point - Vec3(0, -0.3f, 10), point + Vec3(0, -0.03f, 1),
                                           LayerMask::all_but(Layer::Sensors));
        return hit ? hit->object->tag.str() : "";
    };
    const Collider& head = *gunner.object().descendant("Head")->get<Collider>();
    const Vec3 standing = head.world_center();
    EXPECT_EQ(tag_hit_at(standing), "Enemyhead");

    MoveAI::Isattacking = true;
    game().wait(2);
    EXPECT_LT(head.world_center().y, 1.05f);
    EXPECT_EQ(tag_hit_at(head.world_center()), "Enemyhead");
    EXPECT_EQ(tag_hit_at(head.world_center() + kUp * 0.3f), "");
}

TEST_F(EnemyTest, EachRoleKeepsToItsOwnPlaces) {
    play(kRecord, R"(<use template="level/mission">
                       <at path="Waypoints">
                         <use template="level/cover_point" position="8 0 24" repeat="2" step="0 0 6"/>
                         <use template="level/cover_point" near="true" position="-8 0 20" repeat="2" step="0 0 6"/>
                       </at>
                       <at path="Posts"><object name="Gate" position="0 0 45"/></at>
                     </use>)" +
                      enemy(R"(position="4 0 27")") + enemy(R"(position="-4 0 27" role="assault")") +
                      enemy(R"(position="0 0 30" role="runner" guard="true" post="Gate")"));
    const auto men = living();
    MoveAI::Isattacking = true;
    game().wait(20);
    std::set<bool> roamer_firing;
    for (int second = 0; second < 60; ++second) {
        game().wait(1);
        roamer_firing.insert(men[0]->Shootingstatus != MoveAI::Posture::None);
        ASSERT_GT(men[0]->object().position().x, 5);
        ASSERT_LT(men[1]->object().position().x, -5);
        ASSERT_EQ(men[1]->Playerstate, MoveAI::State::Unhide);
        ASSERT_NEAR(men[2]->object().position().z, 45, 1);
        ASSERT_EQ(men[2]->Shootingstatus, MoveAI::Posture::None);
    }
    EXPECT_EQ(roamer_firing.size(), 2u);
}

// A man at his post stands on one of four points, and two roamers share the other three: none of them runs to a point
// that a comrade holds or is on his way to, so men never crowd behind one cover, and the roamers use all three.
TEST_F(EnemyTest, NoTwoMenMakeForOneCoverPoint) {
    play(kRecord, mission_with(R"(<each place="-8 0 26; 8 0 26; -4 0 34; 4 0 34">
                                    <use template="level/cover_point" position="{place}"/>
                                  </each>)") +
                      enemy(R"(position="-8 0 26" role="post" guard="true")") +
                      enemy(R"(position="-6 0 40" repeat="2" step="12 0 0")"));
    const auto& points = scene::find("Waypoints")->children();
    MoveAI::Isattacking = true;
    std::set<std::size_t> held_by_roamers;
    for (int frame = 0; frame < 120 * 60; ++frame) {
        game().step();
        for (std::size_t point = 0; point < points.size(); ++point) {
            int men = 0;
            for (const Ref<MoveAI>& man : living()) {
                const Vec3 apart = man->object().position() - points[point]->position();
                const float away = std::hypot(apart.x, apart.z);
                men += away < 1.5f;
                if (away < 0.5f && !man->Stayandshoot) held_by_roamers.insert(point);
            }
            ASSERT_LE(men, 1) << "at " << to_text(points[point]->position()) << " after " << frame / 60.0f << " s";
        }
    }
    EXPECT_EQ(held_by_roamers, (std::set<std::size_t>{1, 2, 3}));
}

TEST_F(EnemyTest, AReleaseZoneOnTheWayToHisPostSendsHimRoaming) {
    play("", R"(<use template="level/mission"><at path="Posts"><object name="Gate" position="10 0 22"/></at></use>
                <use template="level/release_zone" position="2 0 22"/>)" +
                 enemy(R"(position="-8 0 22" role="post" guard="true" post="Posts/Gate")"));
    const Ref<MoveAI> guard = living().at(0);
    ASSERT_TRUE(guard->Stayandshoot);
    MoveAI::Isattacking = true;
    ASSERT_TRUE(game().until([&] { return !guard->Stayandshoot; }, 4));
    EXPECT_NEAR(guard->object().position().x, 0, 1);
}

TEST_F(EnemyTest, OneFreeCoverPointMakesOnePostAndGetsItsNameBack) {
    play(kRecord, mission_with(R"(<use template="level/cover_point" position="0 0 30"/>)") +
                      enemy(R"(position="-4 0 30" repeat="3" step="4 0 0")"));
    MoveAI::Isattacking = true;
    game().wait(1);
    kill(living()[0]->object());
    game().wait(1.5f);
    const auto men = living();
    ASSERT_TRUE(men[0]->Stayandshoot);
    EXPECT_FALSE(men[1]->Stayandshoot);
    kill(men[0]->object());
    EXPECT_TRUE(scene::find("Cube"));
}

// One held by a hostage role is still counted among the free men, though he himself is left where he is.
TEST_F(EnemyTest, AManHeldByAHostageRoleStillCountsTowardsMakingAPost) {
    play(kRecord, mission_with(R"(<use template="level/cover_point" position="0 0 30"/>)") +
                      enemy(R"(position="-4 0 30" repeat="3" step="4 0 0")"));
    MoveAI::Isattacking = true;
    game().wait(1);
    const auto men = living();
    men[2]->Stopall();
    kill(men[0]->object());
    game().wait(1.5f);
    EXPECT_TRUE(men[1]->Stayandshoot);
    EXPECT_FALSE(men[2]->Stayandshoot);
}

// Whether a part of the level belongs to a man who has fallen: his body no longer follows his clips.
bool has_fallen(const Object& part) {
    const auto body = part.get_above<Rigidbody>();
    return body && !body->kinematic() && body->object().tag == "Enemy";
}

// How much of a dropped gun's length lies inside a fallen man: in the limbs of the man who dropped it or of another who
// has fallen, or in a boot of either, which is judged by its drawn shape less the few millimetres that a leg's weight
// presses into a gun lying under it.
float gun_inside_the_fallen(Object& gun, const std::vector<ObjectRef>& feet) {
    constexpr int kSamples = 20;
    constexpr float kPressedIn = 0.01f;
    const auto box = gun.get<BoxCollider>();
    const auto in_a_limb = [&](const Ref<Collider>& limb) {
        const Object& part = limb->object();
        return !limb->trigger && &part != &gun &&
               (part.is_inside(gun.root()) || ((part.tag == "Enemy" || part.tag == "Enemyhead") && has_fallen(part)));
    };
    const auto in_a_boot = [&](Vec3 point) {
        return std::ranges::any_of(feet, [&](const ObjectRef& foot) {
            const Model& boot = *foot->get<MeshRenderer>()->model;
            const Vec3 local(glm::inverse(foot->to_world()) * Vec4(point, 1));
            return has_fallen(*foot) && glm::all(glm::greaterThan(local, boot.low + kPressedIn)) &&
                   glm::all(glm::lessThan(local, boot.high - kPressedIn));
        });
    };
    // Along its length, each step through the middle and eight points round its cross-section.
    float inside = 0;
    for (int step = 0; step <= kSamples; ++step) {
        bool any = false;
        for (int across = 0; across < 9; ++across) {
            const Vec3 local = box->center() + box->size() * Vec3(0.4f * (across % 3 - 1), 0.4f * (across / 3 - 1),
                                                                  static_cast<float>(step) / kSamples - 0.5f);
            const Vec3 point(gun.to_world() * Vec4(local, 1));
            any = any || std::ranges::any_of(physics::overlap_sphere(point, 0.005f), in_a_limb) || in_a_boot(point);
        }
        if (any) inside += box->size().z / kSamples;
    }
    return inside;
}

// At the sidings the bot's kills drop rifles under their owners' shins and over their own and their comrades' boots;
// each comes to rest on the ground or on a body, and never through a leg, an arm or a boot.
TEST_F(GameTest, ADroppedRifleComesToRestOutsideEveryFallenMan) {
    constexpr float kAtRest = 0.05f;
    setup.level = 52;
    ASSERT_TRUE(launch().until("LEVEL0", 30));
    std::map<const Object*, float> last;
    int frames = 0;
    const auto watch = [&] {
        // Twice a second is enough to see where each has come to rest.
        if (++frames % 30 != 0) return scene::name() == "Levelcomplete";
        std::vector<ObjectRef> feet = game().find("FootL");
        std::ranges::copy(game().find("FootR"), std::back_inserter(feet));
        for (const ObjectRef& gun : game().find("Gun"))
            if (const auto body = gun->get<Rigidbody>(); body && glm::length(body->velocity()) < kAtRest)
                last[gun.get()] = gun_inside_the_fallen(*gun, feet);
        return scene::name() == "Levelcomplete";
    };
    ASSERT_TRUE(Bot(game()).play(200, watch));
    EXPECT_GE(last.size(), 5u);
    for (const auto& [gun, inside] : last) EXPECT_EQ(inside, 0);
}

// A group wears every skin before one comes again; each draw first logs, once for every skin already given out, the
// skin that man drew last.
TEST_F(EnemyTest, AGroupWearsEverySkinBeforeOneComesAgain) {
    const std::vector<std::string> names = {"Player_1a", "Player_1b", "Player_1c", "Player_1d", "Player_1e"};
    std::string men;
    for (std::size_t man = 0; man < names.size(); ++man)
        men += fmt::format(R"(<use template="enemies/rifleman" name="{}" position="{} 0 40"/>)", names[man], 3 * man);
    play(kRecord, mission_with("") + men);

    std::vector<long> worn;
    for (const std::string& name : names) {
        const MoveAI& man = *object(name).get<MoveAI>();
        ASSERT_EQ(man.mymats.size(), 3u);
        worn.push_back(std::ranges::find(man.mymats, man.myRenderer->skin) - man.mymats.begin());
    }
    EXPECT_EQ(std::set<long>(worn.begin(), worn.begin() + 3).size(), 3u);
    EXPECT_NE(worn[4], worn[3]);

    // The fourth finds the list full: one pass of three lines, then a fresh round.
    const std::string log = folder.read("data/holdover.log");
    const auto count = [&](const std::string& text) {
        std::size_t found = 0;
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++found;
        return found;
    };
    EXPECT_EQ(count("Saved SKins..Player_1d : 0\n"), 3u);
    EXPECT_EQ(count("Saved SKins..Player_1d : "), 3u);
    EXPECT_EQ(count("ContainsSkinPlayer_1d go back"), 0u);
}

}  // namespace
}  // namespace holdover
