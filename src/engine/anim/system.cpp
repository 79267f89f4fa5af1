/*
 * Registers the animation components under their names and hands each update on to
 * Animated::advance_all, keeping no state here.
 */
#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/anim/footing.h"
#include "engine/scene/registry.h"
#include "engine/systems.h"

namespace holdover::anim {

void register_components() {
    registry::add<Animator>("Animator");
    registry::add<ClipPlayer>("ClipPlayer");
    registry::add<Footing>("Footing");
}

void update() {
    Animated::advance_all();
}

}  // namespace holdover::anim
