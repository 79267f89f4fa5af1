#include "game/components.h"

#include "engine/scene/registry.h"
#include "game/loadout/buyclick.h"

namespace holdover {

void register_loadout_components() {
    registry::add<Buyclick>("Buyclick");
}

}  // namespace holdover
