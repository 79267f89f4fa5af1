/*
 * Turns a marker in the scene into a live enemy or the player's rig. On creation it hides the
 * marker, instantiates the template in its place and copies the marker's settings onto whatever
 * the copy turns out to have: a MoveAI, a "Player_backup" child, or a role written on the marker.
 * For enemies outside the tutorial, the level's record is read first, as it may change the health
 * and name about to be handed over.
 */
#include "game/missions/instantiateplayers.h"

#include "game/combat/player.h"
#include "game/missions/disableplayer_ai.h"
#include "game/missions/helicopters.h"
#include "game/missions/hostages.h"
#include "game/missions/leveltarget.h"
#include "game/missions/move_ai.h"
#include "game/missions/soldier.h"

namespace holdover {
namespace {

// In this level a fleeing target has to be hit on the run, so everyone runs more slowly.
constexpr int kChaseLevel = 4;
constexpr float kChaseSpeed = 5;
constexpr float kUsualSpeed = 8;

}  // namespace

void Instantiateplayers::describe(Fields& f) {
    f("template", source);
    f("Movepoint", Movepoint);
    f("Camtobeassigned", Camtobeassigned);
    f("Healthtobeassigned", Healthtobeassigned);
    f("Stayhere", Stayhere);
    f("Alwayfire", Alwayfire);
    f("Reachtarget", Reachtarget);
    f("Isonhelicopter", Isonhelicopter);
    f("Stayandshoot", Stayandshoot);
    f("AIname", AIname);
    f("Playerrotation", Playerrotation);
}

void Instantiateplayers::on_create() {
    // Overwrites any speed set earlier; the level alone decides between the two values.
    Assignspeed = LevelselectionState::Selectedlevel == kChaseLevel ? kChaseSpeed : kUsualSpeed;
    if (const auto renderer = object().get<Renderer>()) renderer->set_enabled(false);
    if (!source) return;
    Created = scene::instantiate(source, object().position(), object().rotation());
    soldier::lift_off_ground(*Created);
    if (const auto brain = Created->get<MoveAI>()) brief_enemy(*brain);
    set_up_player();
    hand_over_roles();
}

void Instantiateplayers::Getdata() {
    // Without a record, the health and name written on the marker stand.
    const LevelRecord* record = level_record(LevelselectionState::Selectedlevel);
    if (!record) return;
    // A named marker is a boss and takes "Bosshealth"; a nameless one takes "Statichealth". The
    // name is tested before the record can replace it.
    record->read(AIname.empty() ? "Statichealth" : "Bosshealth", Healthtobeassigned);
    if (!AIname.empty()) record->read("Targetname1", AIname);
}

void Instantiateplayers::brief_enemy(MoveAI& brain) {
    if (!is_tutorial_scene()) Getdata();
    if (!AIname.empty()) {
        Created->name = AIname;
        // The name must be on the object before this call, which works from it.
        Created->get<DisableplayerAI>()->Assignitsname();
    } else if (!object().name.empty()) {
        // Only the last character is taken over: a marker called "Point3" adds "3", but "Point12"
        // adds just "2", so such names need not be unique.
        Created->name += object().name.back();
    }
    // An unset Movepoint leaves the template's own in place, whereas the settings below are copied
    // whatever they are.
    if (Movepoint) brain.Movepoint = Movepoint;
    brain.Speed = Assignspeed;
    brain.Health = Healthtobeassigned;
    brain.Stayhere = Stayhere;
    brain.Alwaysfire = Alwayfire;
    brain.Reachtarget = Reachtarget;
    brain.Isonhelicopter = Isonhelicopter;
    brain.Stayandshoot = Stayandshoot;
}

void Instantiateplayers::set_up_player() {
    Playerobj = Created->child("Player_backup");
    // An enemy has no such child, so for him the set-up ends here.
    if (!Playerobj) return;
    Playerobj->get<Player>()->Maincam = Camtobeassigned;
    Vec3 angles = Playerobj->local_euler();
    // Only the heading is replaced; the tilt on the other two axes stays as the template has it.
    angles.y = Playerrotation;
    Playerobj->set_local_euler(angles);
}

// A marker carries a role's component only as a place to write down its references.
void Instantiateplayers::hand_over_roles() {
    if (const auto written = object().get<Helienemy>()) {
        const Ref<Helienemy> seat = Created->add<Helienemy>();
        seat->Enemypos = written->Enemypos;
        seat->Helicopterobject = written->Helicopterobject;
    }
    if (const auto written = object().get<HostageAI>()) {
        const Ref<HostageAI> taker = Created->add<HostageAI>();
        // The animator comes from the new enemy's brain, not from the marker, so the template of a
        // hostage taker needs a MoveAI.
        taker->Playeranim = Created->get<MoveAI>()->Playeranim;
        taker->Movepoint = written->Movepoint;
        taker->Targetobject = written->Targetobject;
        taker->Hostagecamera = written->Hostagecamera;
    }
    if (const auto written = object().get<HostageAI2>()) {
        // Fetched, not added like the two roles above: a template used with this marker must
        // already carry a HostageAI2.
        const Ref<HostageAI2> killer = Created->get<HostageAI2>();
        killer->Hostage = written->Hostage;
        killer->Hostagepos = written->Hostagepos;
        killer->Timetoshoothostage = written->Timetoshoothostage;
    }
}

}  // namespace holdover
