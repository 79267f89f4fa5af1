/*
 * Adds the two lesson components to the registry, each under its own class name.
 */
#include "game/components.h"

#include "engine/scene/registry.h"
#include "game/tutorial/lessons.h"

namespace holdover {

void register_tutorial_components() {
    registry::add<Level1help>("Level1help");
    registry::add<Level2help>("Level2help");
}

}  // namespace holdover
