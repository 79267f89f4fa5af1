#include "game/components.h"

#include "engine/scene/registry.h"

namespace holdover {

void register_loadout_components() {
    // One line for each component that content may name.
}

}  // namespace holdover
