#include "game/components.h"

#include "engine/scene/registry.h"
#include "game/menu_canvas/menu_frame.h"

namespace holdover {

void register_canvas_menu_components() {
    registry::add<LookAt>("LookAt");
    registry::add<MenuFrame>("MenuFrame");
}

}  // namespace holdover
