/*
 * Turns trigger contacts into calls on a soldier's MoveAI, with the shared flag
 * MoveAI::Isattacking dividing the work. Enemychecker acts while the flag is false and calls
 * Enemystatuscheck; Aicheckpos acts once it is true and calls Disablestayshoot. The brain is
 * looked up at the root of a hierarchy, the sensor's own or the visitor's.
 */
#include "game/missions/sensors.h"

#include "engine/physics/collider.h"
#include "game/missions/disableplayer_ai.h"
#include "game/missions/leveltarget.h"
#include "game/missions/move_ai.h"
#include "game/tutorial/lessons.h"

namespace holdover {
namespace {

// The tag is read from the touched part but the destroyed flag from its root, so touching one
// tagged limb is enough.
bool is_corpse(Object& part) {
    if (part.tag != "Enemy" && part.tag != "AIcharacter") return false;
    const auto bookkeeping = part.root().get<DisableplayerAI>();
    return bookkeeping && bookkeeping->Isdestroyed;
}

}  // namespace

// The alert never ends, and in a crowd every sensor would go on touching every neighbour's bones.
void Enemychecker::on_frame() {
    if (MoveAI::Isattacking) object().set_active(false);
}

void Enemychecker::on_trigger_enter(Collider& other) {
    if (MoveAI::Isattacking) return;
    const auto brain = object().root().get<MoveAI>();
    if (!brain || brain->Health <= 0 || brain->Stopnow) return;
    // The player counts only for a sensor whose parent is tagged Enemyhead, and only until the
    // brain has seen him; a corpse needs neither condition.
    const bool sees_player =
        other.object().tag == "Player" && !Level2help::Mee && object().parent()->tag == "Enemyhead" && !brain->Isseen;
    if (sees_player || is_corpse(other.object())) brain->Enemystatuscheck();
}

void Aicheckpos::on_start() {
    if (Leveltarget::Mee->Issnipermode) object().set_active(false);
    if (const auto renderer = object().get<Renderer>()) renderer->set_enabled(false);
}

void Aicheckpos::on_trigger_enter(Collider& other) {
    const std::string& tag = other.object().tag;
    if (!MoveAI::Isattacking || (tag != "Enemy" && tag != "Enemyhead")) return;
    if (const auto brain = other.object().root().get<MoveAI>()) brain->Disablestayshoot();
}

void Enablecanmove::on_enable() {
    if (Canmoveobj) Canmoveobj->set_active(false);
}

void Enablecanmove::on_disable() {
    if (Canmoveobj) Canmoveobj->set_active(true);
}

}  // namespace holdover
