/*
 * Adds the canvas menu's components to the engine's registry, each under a string equal to its
 * class name. The strings are plain literals, so renaming a class leaves its registered name as it
 * was.
 */
#include "game/components.h"

#include "engine/scene/registry.h"
#include "game/menu_canvas/equipment_pages.h"
#include "game/menu_canvas/gun_carousel.h"
#include "game/menu_canvas/gunupgradesetup.h"
#include "game/menu_canvas/levelselectionscript.h"
#include "game/menu_canvas/melee_pages.h"
#include "game/menu_canvas/menu_frame.h"
#include "game/menu_canvas/menu_widgets.h"
#include "game/menu_canvas/menuscript.h"
#include "game/menu_canvas/small_pages.h"
#include "game/menu_canvas/upgradescript.h"

namespace holdover {

// The shared bases Carousel and GunCarousel are left out: the first is abstract, and the second
// declares just a protected constructor that needs a gun kind. Entries run in alphabetical order.
void register_canvas_menu_components() {
    registry::add<Armorscript>("Armorscript");
    registry::add<Assaultscript>("Assaultscript");
    registry::add<BackKey>("BackKey");
    registry::add<Enabledependentobj>("Enabledependentobj");
    registry::add<Energyscript>("Energyscript");
    registry::add<Entrance>("Entrance");
    registry::add<Granadesscript>("Granadesscript");
    registry::add<Gunupgradesetup>("Gunupgradesetup");
    registry::add<Levelselectionscript>("Levelselectionscript");
    registry::add<LookAt>("LookAt");
    registry::add<Medikitscript>("Medikitscript");
    registry::add<Meleescript>("Meleescript");
    registry::add<MenuFrame>("MenuFrame");
    registry::add<Menuscript>("Menuscript");
    registry::add<Ninjastarsscript>("Ninjastarsscript");
    registry::add<Packscript>("Packscript");
    registry::add<PriceTag>("PriceTag");
    registry::add<Settingsscript>("Settingsscript");
    registry::add<Sniperscript>("Sniperscript");
    registry::add<Storescript>("Storescript");
    registry::add<Upgradescript>("Upgradescript");
}

}  // namespace holdover
