#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "game/combat/bullet_camera.h"
#include "game/combat/range_test.h"
#include "game/missions/helicopters.h"
#include "game/missions/leveltarget.h"
#include "game/missions/move_ai.h"
#include "game/missions/tracers.h"
#include "game/state/layers.h"
#include "game/state/messages.h"
#include "playtest/bot.h"
#include "playtest/bot_tactics.h"

namespace holdover {
namespace {

struct LastKill {
    int level;
    // -1: the last man is the one farthest to the player's left, +1 to his right.
    int side;
};

using ReplayOnTheRange = RangeTest;

class HelicopterReplay : public RangeTest, public testing::WithParamInterface<LastKill> {
protected:
    // Plays the level up to its last kill, the man farthest to one side, and makes that kill with the rifle.
    void shoot_the_last_man() {
        setup.level = GetParam().level;
        ASSERT_TRUE(launch().until([&] { return game().can_tap("Okbtn") && game_time::scale() == 0; }, 30));
        game().tap("Okbtn");
        game().wait(1);
        const int quota = Leveltarget::Mee->Noofenemiestokill;
        ASSERT_TRUE(game().until(
            [&] {
                const auto men = living();
                if (kills() == quota - 1) return !men.empty();
                if (men.size() > 1) send(men.front()->object(), msg::Checkhealth{1e6f});
                return false;
            },
            60));
        const auto men = living();
        MoveAI& last = *men.back();
        last.Health = 1;
        Bot bot(game());
        for (int look = 0; look < 200 && !player().Followbulletsetup->is_active(); ++look) {
            const auto parts = {"Chest", "Head", "Hips"};
            const auto seen = std::ranges::find_if(
                parts, [&](const char* name) { return tactics::is_in_sight(*last.object().descendant(name)); });
            if (seen == parts.end())
                game().wait(0.25f);
            else
                tactics::shoot_at(bot, last.object().descendant(*seen));
        }
        ASSERT_TRUE(player().Followbulletsetup->is_active());
    }

    // The men still standing, the one to keep for last at the back.
    std::vector<Ref<MoveAI>> living() const {
        const Object& seat = *scene::find_all<Airlift>().at(0)->object().parent();
        const auto bearing = [&](const Ref<MoveAI>& man) {
            const Vec3 away = seat.point_to_local(man->object().position());
            return std::atan2(away.x, away.z) * static_cast<float>(GetParam().side);
        };
        std::vector<Ref<MoveAI>> men;
        for (const auto& brain : scene::find_all<MoveAI>())
            if (brain->Health > 0 && brain->object().is_active()) men.push_back(brain);
        std::ranges::sort(men, [&](const auto& a, const auto& b) { return bearing(a) < bearing(b); });
        return men;
    }

    // The share of the bullet camera's picture in which the player's own helicopter stands in the foreground, less
    // than half as far away as the bullet.
    static float hull_in_front() {
        const Object& hull = scene::find_all<Airlift>().at(0)->object();
        const Camera& eye = *scene::find("Bullet Camera")->get<Camera>();
        const float foreground = distance(eye.object().position(), scene::find("Flight")->position()) / 2;
        constexpr int kColumns = 16, kRows = 9;
        int covered = 0;
        for (int column = 0; column < kColumns; ++column)
            for (int row = 0; row < kRows; ++row) {
                const Vec2 pixel = screen::size() * Vec2((column + 0.5f) / kColumns, (row + 0.5f) / kRows);
                for (const physics::Hit& hit : physics::raycast_all(eye.screen_ray(pixel), foreground,
                                                                    LayerMask::of(Layer::Default, Layer::Clutter))) {
                    if (hit.collider->trigger) continue;
                    covered += hit.object->is_inside(hull);
                    break;
                }
            }
        return static_cast<float>(covered) / (kColumns * kRows);
    }
};

// From the shot to the moment the bullet strikes, whichever way the player aimed out of the door, the camera films the
// gun and the bullet with nothing of the helicopter between them and the lens: neither the door frame nor the fuselage
// beside it, which a camera waiting on the wrong side of the shot has right in front of it.
TEST_P(HelicopterReplay, TheHullNeverStandsBetweenTheCameraAndTheShot) {
    shoot_the_last_man();
    float worst = 0;
    int frames = 0;
    ASSERT_TRUE(game().until(
        [&] {
            if (game_time::scale() == 1) return true;
            worst = std::max(worst, hull_in_front());
            ++frames;
            return false;
        },
        10));
    EXPECT_GT(frames, 100) << "the replay was cut short";
    EXPECT_LT(worst, 0.1f);
}

// The replay of the last shot films only that shot: the streaks of the target's own gun, still firing at the player
// until the bullet arrives, stay out of its picture.
TEST_F(ReplayOnTheRange, LeavesTheEnemysTracersOutOfThePicture) {
    begin(guard("-3 0 20"), 1);
    game().tap("Zoom");
    game().wait(1.2f);
    aim_at(enemy("Chest"));
    aim_at(enemy("Chest"));
    send_down(scene::find_first<MoveAI>()->object(), msg::Shootnow{});
    game().wait(0.3f);
    hold_fire();
    ASSERT_TRUE(player().Followbulletsetup->is_active());
    const Camera& eye = *object("Bullet Camera").get<Camera>();
    int in_view = 0, drawn = 0;
    for (int frame = 0; frame < 6 * 60 && game_time::scale() < 1; ++frame) {
        game().step();
        for (const Ref<LineRenderer>& streak : scene::find_all<LineRenderer>()) {
            if (!streak->object().is_active() || !streak->object().parent()->get<Disablenewbullet>()) continue;
            const bool seen = std::ranges::any_of(streak->points, [&](Vec3 point) {
                const Vec3 at = eye.world_to_viewport(point);
                return at.z > eye.near_plane && Rect(0, 0, 1, 1).contains(Vec2(at));
            });
            in_view += seen;
            drawn += seen && eye.culling.has(streak->object().layer);
        }
    }
    EXPECT_GT(in_view, 0) << "no tracer flew past the camera";
    EXPECT_EQ(drawn, 0);
}

// Of the world, the replay leaves out only the guards' tracers. A blast's glowing splinters, a grenade or a knife in
// the air and the knife's blood share their layer only where they are triggers, and are filmed like the rest.
TEST_F(ReplayOnTheRange, LeavesNothingOfTheWorldOutButTheTracers) {
    begin(R"(<use template="level/barrel" position="-2 0 10"/>)" + guard("-3 0 20"), 1);
    // A tracer takes its layer as it is first fired.
    send_down(scene::find_first<MoveAI>()->object(), msg::Shootnow{});
    game().wait(1);
    const Camera& eye = *object("Bullet Camera").get<Camera>();
    // What only play's own views show: the HUD, the markers and badges, and the player's gun and body.
    const LayerMask play_only =
        LayerMask::of(Layer::UInew, Layer::Enemyui, Layer::Markers, Layer::Badges, Layer::Weapon, Layer::Playerbody);
    std::string left_out;
    int tracers = 0;
    for (const ObjectRef& root : scene::roots())
        for (const Ref<Renderer>& drawn : root->get_all_below<Renderer>(true)) {
            const Object& owner = drawn->object();
            if (eye.culling.has(owner.layer) || play_only.has(owner.layer)) continue;
            if (owner.parent() && owner.parent()->get<Disablenewbullet>())
                ++tracers;
            else
                left_out += " " + owner.parent()->name + "/" + owner.name;
        }
    EXPECT_GT(tracers, 0) << "the guard has no tracers";
    EXPECT_EQ(left_out, "");
}

// A man shot on a fire escape's landing falls out of sight of the chasing camera, which then looks down on him from
// above: from under the next landing up, not through it from over it.
TEST_F(ReplayOnTheRange, LooksDownOnAManOnAFireEscapeFromUnderTheLandingAbove) {
    // The floor of the landing he stands on, and the underside of the one above.
    constexpr float kLanding = 4.2f, kUnderNext = kLanding + 3.2f - 0.14f;
    begin(R"(<use template="props/city/balcony" position="0 4.2 16"/>
             <object name="Wall" static="true" position="0 5 16.2"><BoxCollider size="8 10 0.4"/></object>)" +
              guard("0 4.2 15"),
          1);
    rise();
    aim_at(enemy("Head"));
    hold_fire();
    ASSERT_TRUE(player().Followbulletsetup->is_active());
    const ObjectRef eye = object("Bullet Camera");
    float highest = 0;
    game().until(
        [&] {
            if (!eye || !eye->is_active()) return true;
            highest = std::max(highest, eye->position().y);
            return false;
        },
        10);
    EXPECT_GT(highest, kLanding + 1) << "the camera never looked down on him";
    EXPECT_LT(highest, kUnderNext);
}

// The rifle that a shot man drops is no cover to look past. Falling between his hips and the camera, it sent the camera
// up over him to look down steeply from close by, where nothing hid him from where it watched him fall.
TEST_F(ReplayOnTheRange, TheRifleAShotManDropsIsNoCoverToLookPast) {
    begin(guard("0 0 15"), 1);
    rise();
    aim_at(enemy("Chest"));
    hold_fire();
    ASSERT_TRUE(player().Followbulletsetup->is_active());
    const ObjectRef eye = object("Bullet Camera");
    const ObjectRef man = scene::find_first<MoveAI>()->object();
    const ObjectRef rifle = man->descendant("Gun"), hips = man->descendant("Hips");
    const BoxCollider& stock = *rifle->get<BoxCollider>();
    std::optional<float> height_at_hit;
    float climb = 0;
    int across = 0;
    game().until(
        [&] {
            if (!eye || !eye->is_active()) return true;
            if (!Disablebullet::Collisionobj) return false;
            if (!height_at_hit) height_at_hit = eye->position().y;
            climb = std::max(climb, eye->position().y - *height_at_hit);
            // Laid across the way from his hips to the lens, once it is loose.
            if (!stock.enabled()) return false;
            ++across;
            const Vec3 middle = glm::mix(hips->position(), eye->position(), 0.5f);
            rifle->set_position(middle - (stock.world_center() - rifle->position()));
            return false;
        },
        10);
    ASSERT_GT(across, 30) << "the rifle never came loose";
    EXPECT_LT(climb, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Bridge, HelicopterReplay, testing::Values(LastKill{58, -1}, LastKill{58, 1}, LastKill{8, -1}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) +
                                    (info.param.side < 0 ? "Left" : "Right");
                         });

}  // namespace
}  // namespace holdover
