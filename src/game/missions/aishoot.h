#pragma once

#include <array>
#include <optional>

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "game/state/messages.h"

namespace holdover {

// An enemy's gun. While it is on it casts a ray straight at the player's aim point several times a second: there is
// no spread, so only cover protects. What is seen and heard of it is in tracers.h.
class AIshoot : public Component,
                public Receives<msg::Shootnow>,
                public Receives<msg::Shoothostagesnow>,
                public Receives<msg::Stopshooting> {
public:
    float Timetoshoot = 0.25f;
    float Damage = 1;
    // The tracer rig: active while the gun is on.
    ObjectRef Bulletefftct;
    ObjectRef Fireeffect;
    ObjectRef Shootpostion;

    void describe(Fields& f) override;
    void on_start() override;
    void Disablebulletfunc() { Bulletefftct->set_active(false); }

    void receive(const msg::Shootnow&) override { open_fire(fire_at_player()); }
    void receive(const msg::Shoothostagesnow&) override { open_fire(fire_at_hostage()); }
    void receive(const msg::Stopshooting&) override { Stopshooting(); }

private:
    // Each kind of surface has one mark, which moves to the latest hit.
    struct Mark {
        const char* field;
        const char* tag;
        Asset<Template> source;
        ObjectRef clone;
    };

    void open_fire(Routine loop);
    Routine fire_at_player();
    Routine fire_at_hostage();
    void shoot_player();
    void shoot_hostage();
    std::optional<physics::Hit> shoot(LayerMask mask);
    void leave_mark(const physics::Hit& hit);
    void Stopshooting();
    void Shootmessage();
    void Effect();
    void Disableit();
    void Hostagedied();

    ObjectRef Playershootingobject;
    std::array<Mark, 5> marks_{{{"Dirtemplate", "Dirt", {}, {}},
                                {"Concretetemplate", "concrete", {}, {}},
                                {"Metaltemplate", "metal", {}, {}},
                                {"Woodtemplate", "wood", {}, {}},
                                {"Untaggedtemplate", "Untagged", {}, {}}}};
};

}  // namespace holdover
