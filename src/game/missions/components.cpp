/*
 * Pairs the mission component classes with text names in the engine's registry, one call per
 * class, in a single pass without conditions. Only a type and a name are handed over here; the
 * names of a component's fields come from its own describe, as in Disablecollider and
 * ApparentSize.
 */
#include "game/components.h"

#include "engine/scene/registry.h"
#include "game/missions/aishoot.h"
#include "game/missions/badges.h"
#include "game/missions/cover_movement.h"
#include "game/missions/cutaway.h"
#include "game/missions/difficulty.h"
#include "game/missions/disableplayer_ai.h"
#include "game/missions/explosives.h"
#include "game/missions/finishinganim.h"
#include "game/missions/helicopters.h"
#include "game/missions/hostages.h"
#include "game/missions/instantiateplayers.h"
#include "game/missions/leveltarget.h"
#include "game/missions/move_ai.h"
#include "game/missions/moveaiplayers.h"
#include "game/missions/scene_effects.h"
#include "game/missions/sensors.h"
#include "game/missions/tracers.h"
#include "game/missions/vans.h"

namespace holdover {

// Each string spells its class exactly, capitals included. It is a separate literal, so renaming a
// class leaves it unchanged.
void register_mission_components() {
    registry::add<AIshoot>("AIshoot");
    registry::add<DisableplayerAI>("DisableplayerAI");
    registry::add<Checktargetposition>("Checktargetposition");
    registry::add<Helienemy>("Helienemy");
    registry::add<Helimove>("Helimove");
    registry::add<Heliwing>("Heliwing");
    registry::add<Airlift>("Airlift");
    registry::add<Hostagehit>("Hostagehit");
    registry::add<HostageAI>("HostageAI");
    registry::add<HostageAI2>("HostageAI2");
    registry::add<Showscene>("Showscene");
    registry::add<Instantiateplayers>("Instantiateplayers");
    registry::add<Leveltarget>("Leveltarget");
    registry::add<Showlevels>("Showlevels");
    registry::add<FromRound>("FromRound");
    registry::add<Alarm>("Alarm");
    registry::add<MoveAI>("MoveAI");
    registry::add<Moveaiplayers>("Moveaiplayers");
    registry::add<Checkwaypoints>("Checkwaypoints");
    registry::add<Disablecollider>("Disablecollider");
    // Needs a Disablecollider on its volume's parent: while an object named "Canmovechecker" stays
    // inside, it parks that point and sets Istriggering, which makes the point's periodic check
    // return early.
    registry::add<Checkcanmoveobject>("Checkcanmoveobject");
    // Relies on AIMOVE, registered below: a tap ends in AIMOVE::Movetopos, which in turn reads
    // Destobj from the Movetothis on the player's Maincam.
    registry::add<Movetothis>("Movetothis");
    registry::add<MarkerFade>("MarkerFade");
    // Scales its shift by the sprite's opacity, which MarkerFade sets: at opacity 0.5, a shift of
    // 2 units becomes 1.
    registry::add<MarkerLift>("MarkerLift");
    registry::add<ApparentSize>("ApparentSize");
    registry::add<AIMOVE>("AIMOVE");
    registry::add<Enemychecker>("Enemychecker");
    registry::add<Aicheckpos>("Aicheckpos");
    // A component class in its own right, distinct from the method Disablecollider::Enablecanmove.
    registry::add<Enablecanmove>("Enablecanmove");
    registry::add<AIbulletdisable>("AIbulletdisable");
    registry::add<PlayerShooting>("PlayerShooting");
    registry::add<bulleteffect>("bulleteffect");
    registry::add<Disablenewbullet>("Disablenewbullet");
    registry::add<Disablebulletnow>("Disablebulletnow");
    registry::add<CutawayCamera>("CutawayCamera");
    registry::add<Finishinganim>("Finishinganim");
    registry::add<Enablecam>("Enablecam");
    registry::add<Barellblast>("Barellblast");
    registry::add<Bombeffect>("Bombeffect");
    registry::add<Bombexplosion>("Bombexplosion");
    registry::add<Enemyvan>("Enemyvan");
    registry::add<Vehicle>("Vehicle");
    registry::add<Pingpong>("Pingpong");
    registry::add<Makealpha>("Makealpha");
    registry::add<OnStartText>("OnStartText");
    registry::add<ArrowPanelAnimation>("ArrowPanelAnimation");
    registry::add<Canvashandler>("Canvashandler");
    registry::add<Enableobjectnow>("Enableobjectnow");
}

}  // namespace holdover
