#pragma once

#include <string>

#include "game/combat/player.h"
#include "game/combat/ui_control.h"
#include "game/support/game_test.h"

namespace holdover {

class Firearm;

// Plays on the firing range of tests/assets/levels/range.xml.
class RangeTest : public GameTest {
protected:
    // Opens the range with those objects added, and plays up to the moment the controls appear.
    void begin(const std::string& objects = "", int quota = 99);
    // Likewise in whatever level is open.
    void play_intro();
    // A guard who keeps to that spot on the ground.
    static std::string guard(const std::string& position, int yaw = 180);

    // Into the aim view with the sniper rifle, or with that assault gun.
    void rise();
    void rise_with(int assault_gun, const std::string& objects = "", int quota = 99);
    // Drags until the crosshair is on the point.
    void aim_at(Vec3 point);
    void hold_fire(float seconds = 0.05f);

    static Player& player() { return *Player::Mee; }
    static UIcontrol& hud() { return *UIcontrol::Mee; }
    static Firearm& gun();
    static int kills();
    // A part of the first living enemy.
    Vec3 enemy(std::string_view part);
    bool wins_within(float seconds);
};

}  // namespace holdover
