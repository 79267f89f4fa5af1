#include "game/components.h"

#include "engine/scene/registry.h"

namespace holdover {

void register_prototype_components() {
    // One line for each component that content may name.
}

}  // namespace holdover
