/*
 * Ties the loadout folder's component classes to the names they are registered under, in one
 * function declared in game/components.h.
 */
#include "game/components.h"

#include "engine/scene/registry.h"
#include "game/loadout/buyclick.h"
#include "game/loadout/currentupgradespage.h"
#include "game/loadout/meleepage.h"
#include "game/loadout/page_parts.h"
#include "game/loadout/popups.h"
#include "game/loadout/purchasegun.h"
#include "game/loadout/shelf_pages.h"
#include "game/loadout/upgradepage.h"

namespace holdover {

// Each string repeats its class name and the list is alphabetical. A new component of this folder
// needs a line here and its header included above.
void register_loadout_components() {
    registry::add<Armorpage>("Armorpage");
    registry::add<Buyclick>("Buyclick");
    registry::add<Currentupgradespage>("Currentupgradespage");
    registry::add<Energuypage>("Energuypage");
    registry::add<Equipmentpage>("Equipmentpage");
    registry::add<GiftsPopUp>("GiftsPopUp");
    registry::add<Meleepage>("Meleepage");
    registry::add<Purchasegun>("Purchasegun");
    registry::add<Shrink>("Shrink");
    registry::add<Stretch>("Stretch");
    registry::add<Sway>("Sway");
    registry::add<Upgradepage>("Upgradepage");
}

}  // namespace holdover
