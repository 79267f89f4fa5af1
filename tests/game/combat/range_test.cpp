/*
 * Drives the game as a player would, by taps, drags and timed waits, so that combat tests can
 * reach the aim view, turn onto a point and fire. The path is begin, which ends once the intro is
 * dismissed, then rise, then aim_at and hold_fire. State is read back through the game's own Mee
 * pointers, so a level has to be open first.
 */
#include "game/combat/range_test.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/combat/cameras.h"
#include "game/combat/firearm.h"
#include "game/combat/weapon_set.h"
#include "game/missions/leveltarget.h"
#include "game/missions/move_ai.h"

namespace holdover {

void RangeTest::begin(const std::string& objects, int quota) {
    open_xml(R"(<include file="levels/range"/>)" + objects);
    Leveltarget::Mee->Noofenemiestokill = quota;
    play_intro();
}

void RangeTest::play_intro() {
    ASSERT_TRUE(game().until([] { return game_time::scale() == 0; }, 7));
    game().tap("Okbtn");
    game().wait(1);
}

std::string RangeTest::guard(const std::string& position, int yaw) {
    return R"(<use template="level/enemy" role="post" guard="true" position=")" + position + R"(" rotation="0 )" +
           std::to_string(yaw) + R"( 0"/>)";
}

void RangeTest::rise() {
    game().tap("Dock");
    game().wait(2);
}

void RangeTest::rise_with(int assault_gun, const std::string& objects, int quota) {
    // Chosen before begin opens the level; the Swap tap then changes to it.
    UpgradepageState::Selectedassaultgun = assault_gun;
    begin(objects, quota);
    game().tap("Swap");
    game().wait(1.5f);
    rise();
}

void RangeTest::aim_at(Vec3 point) {
    const Camrotate& look = *player().Fpssetup->get<Camrotate>();
    const Vec3 wanted = to_euler(look_rotation(point - player().Fpssetup->position()));
    // rotationY runs opposite to the pitch, hence the minus. At 0.1 degrees per pixel, a turn of
    // 12 degrees becomes a drag of 120 pixels.
    const Vec2 turn{signed_angle(wanted.y - look.rotationX), signed_angle(-wanted.x - look.rotationY)};
    const Vec2 centre = screen::size() / 2.0f;
    game().drag(centre, centre + turn / look.degrees_per_pixel());
    game().wait(0.8f);
}

void RangeTest::hold_fire(float seconds) {
    game().down(0, Vec2(hud().Cam->world_to_screen(object("Fire").position())));
    game().wait(seconds);
    game().up(0);
}

Firearm& RangeTest::gun() {
    return *Weaponmanager::Mee->current_gun()->get<Firearm>();
}

int RangeTest::kills() {
    return Leveltarget::Mee->Enemieskilled;
}

Vec3 RangeTest::enemy(std::string_view part) {
    for (const auto& brain : scene::find_all<MoveAI>())
        if (brain->Health > 0) return brain->object().descendant(part)->position();
    // A fatal assertion cannot be used in a function that returns a value, so this throws.
    throw std::runtime_error("no enemy is alive");
}

bool RangeTest::wins_within(float seconds) {
    // Levelcomplete appears after a loss too, so the outcome is checked as well.
    return game().until("Levelcomplete", seconds) && ChecklevelstatusState::Showgroup == ChecklevelstatusState::kWon;
}

}  // namespace holdover
