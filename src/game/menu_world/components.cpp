#include "game/components.h"

#include "engine/scene/registry.h"
#include "game/menu_world/campaign_map.h"
#include "game/menu_world/levelselection.h"
#include "game/menu_world/menupage.h"
#include "game/menu_world/menusounds.h"
#include "game/menu_world/page_kit.h"
#include "game/menu_world/readout.h"

namespace holdover {

void register_world_menu_components() {
    layers::define("Backdrop", MenuLayer::Backdrop);
    layers::define("Map", MenuLayer::Map);
    layers::define("MapCloseUp", MenuLayer::MapCloseUp);

    registry::add<CampaignMap>("CampaignMap");
    registry::add<Levelselection>("Levelselection");
    registry::add<MapStop>("MapStop");
    registry::add<Menupage>("Menupage");
    registry::add<Menusounds>("Menusounds");
    registry::add<Readout>("Readout");
}

}  // namespace holdover
