#pragma once

#include "engine/scene/messages.h"

// Every message of the game.
namespace holdover::msg {

// Hits.
struct Checkhealth {
    float damage;
};
struct Headshot {};
struct Death {};
struct Blastnow {};
struct Safeblast {};
struct Dieanim {};

// From the HUD to the gun in the player's hands.
struct Gunfire {};
struct Zoom {};

// Within one enemy.
struct Shootnow {};
struct Shoothostagesnow {};
struct Gunpos {};
struct Setpos {};
struct Stopshooting {};
struct Shootanim {};
struct Disableplayer {};

}  // namespace holdover::msg
