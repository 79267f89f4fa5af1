/*
 * Ties the prototype's component classes to the names under which the engine's registry knows
 * them; each string repeats the class name, so renaming a class does not by itself change the name
 * on record.
 */
#include "game/components.h"

#include "engine/scene/registry.h"
#include "game/prototype/camera_rig.h"
#include "game/prototype/click_button_effect.h"
#include "game/prototype/cover_runner.h"
#include "game/prototype/shooting.h"

namespace holdover {

void register_prototype_components() {
    registry::add<AnimControlScript>("AnimControlScript");
    registry::add<CamRestrictions>("CamRestrictions");
    registry::add<ClickButtonEffect>("ClickButtonEffect");
    registry::add<ControllerScript>("ControllerScript");
    registry::add<GunSwitchScript>("GunSwitchScript");
    registry::add<MuzzleBlast>("MuzzleBlast");
    registry::add<ShootControls>("ShootControls");
}

}  // namespace holdover
