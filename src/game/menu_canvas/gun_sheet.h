#pragma once

#include <array>
#include <string>

#include "game/state/gear.h"

// What both forms of the shop say about a gun, besides its plain numbers. A share is how far a bar is filled.
namespace holdover {

float power_share(int power);
float magazine_share(int rounds);
// Power, magazine, stability, scope and reload, with the upgrades that have been bought.
std::array<float, 5> stat_shares(const gear::Gun& gun);

// How much of the line has been bought, and what its next level brings.
float upgrade_share(const gear::Gun& gun, gear::Upgrade line);
std::string upgrade_note(const gear::Gun& gun, gear::Upgrade line);

}  // namespace holdover
