/*
 * Ties names to the menu world's layers and component types, in a single function that defines the
 * layers and then registers the components.
 */
#include "game/components.h"

#include "engine/scene/registry.h"
#include "game/menu_world/back_key_tap.h"
#include "game/menu_world/campaign_map.h"
#include "game/menu_world/decorations.h"
#include "game/menu_world/levelselection.h"
#include "game/menu_world/menu_cameras.h"
#include "game/menu_world/menupage.h"
#include "game/menu_world/menusounds.h"
#include "game/menu_world/old_menu.h"
#include "game/menu_world/page_kit.h"
#include "game/menu_world/readout.h"

namespace holdover {

void register_world_menu_components() {
    layers::define("Backdrop", MenuLayer::Backdrop);
    layers::define("Map", MenuLayer::Map);
    layers::define("MapCloseUp", MenuLayer::MapCloseUp);
    layers::define("MapSky", MenuLayer::MapSky);

    // Each string repeats its type's spelling, capitals included, but the two are separate:
    // renaming a type leaves its registered name as it was.
    registry::add<BackKeyTap>("BackKeyTap");
    registry::add<CampaignMap>("CampaignMap");
    registry::add<Levelselection>("Levelselection");
    registry::add<MapStop>("MapStop");
    registry::add<Menupage>("Menupage");
    registry::add<Menusounds>("Menusounds");
    registry::add<Readout>("Readout");

    registry::add<Assignleveldata>("Assignleveldata");
    registry::add<camera>("camera");
    registry::add<Cardrifting>("Cardrifting");
    // This and runimage are registered but their base TextureScroller is not, as its protected
    // constructor lets it exist only as part of a derived type.
    registry::add<cloudrun>("cloudrun");
    registry::add<DisableScript>("DisableScript");
    registry::add<LevelTile>("LevelTile");
    registry::add<LoopingPath>("LoopingPath");
    registry::add<Menu>("Menu");
    registry::add<Mousedown>("Mousedown");
    registry::add<Mouseorbit>("Mouseorbit");
    registry::add<Newcam>("Newcam");
    registry::add<Playmovieclip>("Playmovieclip");
    // Not to be confused with rotateobject below: this one turns by set amounts with rests, the
    // other spins every frame.
    registry::add<Rotateobj>("Rotateobj");
    registry::add<rotateobject>("rotateobject");
    registry::add<runimage>("runimage");
    registry::add<SceneLink>("SceneLink");
}

}  // namespace holdover
