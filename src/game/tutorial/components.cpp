#include "game/components.h"

#include "engine/scene/registry.h"

namespace holdover {

void register_tutorial_components() {
    // One line for each component that content may name.
}

}  // namespace holdover
