/*
 * Ties the combat component types to the text names they are registered under, all in one function
 * that keeps no state of its own.
 */
#include "game/components.h"

#include "engine/scene/registry.h"
#include "game/combat/bullet_camera.h"
#include "game/combat/cameras.h"
#include "game/combat/guns.h"
#include "game/combat/hud_parts.h"
#include "game/combat/melee.h"
#include "game/combat/player.h"
#include "game/combat/scope_primer.h"
#include "game/combat/shot_effects.h"
#include "game/combat/throwables.h"
#include "game/combat/ui_control.h"
#include "game/combat/weapon_set.h"

namespace holdover {

// The compiler does not check a string against its type, so renaming a class leaves its registered
// name as it was, and a mistyped name still builds.
void register_combat_components() {
    registry::add<Player>("Player");
    registry::add<Playersounds>("Playersounds");
    registry::add<UIcontrol>("UIcontrol");
    registry::add<HudButton>("HudButton");
    registry::add<ScreenDip>("ScreenDip");
    registry::add<Weaponscript>("Weaponscript");
    registry::add<Sniper>("Sniper");
    // The string repeats the class's own spelling, as on the other lines; "Shotgun" would be a
    // different key.
    registry::add<Shortgun>("Shortgun");
    registry::add<ShotEffects>("ShotEffects");
    registry::add<Rocket>("Rocket");
    registry::add<Weaponmanager>("Weaponmanager");
    registry::add<Changeweapon>("Changeweapon");
    registry::add<ScopePrimer>("ScopePrimer");
    registry::add<Checkscopes>("Checkscopes");
    registry::add<Accuracy>("Accuracy");
    registry::add<Initialcam>("Initialcam");
    // Camfollow::Mee is filled in on_create, so registering the type gives no instance to code
    // that reads Mee.
    registry::add<Camfollow>("Camfollow");
    registry::add<Camrotate>("Camrotate");
    registry::add<Knifecam>("Knifecam");
    registry::add<Finishcam>("Finishcam");
    registry::add<Followbullet>("Followbullet");
    registry::add<Disablebullet>("Disablebullet");
    registry::add<Enablebombset>("Enablebombset");
    registry::add<Enablebomb>("Enablebomb");
    registry::add<Enableknifes>("Enableknifes");
    registry::add<Opponentmelee>("Opponentmelee");
    registry::add<Meleeclick>("Meleeclick");
    registry::add<Meleecheck>("Meleecheck");
    registry::add<Playmeleeanim>("Playmeleeanim");
    // Spelled with a single e after the l, unlike the Melee names above, in both class and string.
    registry::add<Melecam>("Melecam");
}

}  // namespace holdover
