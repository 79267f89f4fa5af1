#pragma once

#include "engine/scene/scene.h"
#include "game/state/messages.h"

namespace holdover {

class Animator;
class NavAgent;

// A hostage. His death, by whoever's hand, loses the level.
class Hostagehit : public Component, public Receives<msg::Death> {
public:
    float Health = 20;
    ObjectRef Cameraobj;
    Asset<Template> Bloodtemplate;

    void describe(Fields& f) override;
    void on_start() override;
    void receive(const msg::Death&) override;

private:
    void Makelevelfail();

    Ref<Animator> animator_;
    ObjectRef Bloodpar;
};

// The hostage taker: wounded and left alive for long enough, he executes his hostage.
class HostageAI : public Component {
public:
    Ref<Animator> Playeranim;
    // He paces between his place and this one; without it he stands still.
    ObjectRef Movepoint;
    ObjectRef Targetobject;
    ObjectRef Hostagecamera;
    int Speed = 5;
    // Wounded and making up his mind; executing.
    bool Ischecking = false;
    bool Islooktarget = false;

    void describe(Fields& f) override;
    void on_create() override;
    void on_start() override;
    void after_frame() override;

    void Checkfortarget();

private:
    void Playeridentified();
    void Makelevelfail();
    void Walk();

    Ref<NavAgent> agent_;
    Vec3 Initialpos;
    Vec3 Destpos;
    int Walkcount = 0;
};

// The hostage killer: some time after the alert, or halfway through the level, he runs to the hostage and shoots.
class HostageAI2 : public Component {
public:
    ObjectRef Hostage;
    // Where he stands to shoot, and what he aims at.
    ObjectRef Hostagepos;
    ObjectRef Aimpos;
    float Timetoshoothostage = 8;
    // He has set off; he has opened fire.
    bool Activenow = false;
    bool Islook = false;

    void describe(Fields& f) override;
    void on_start() override;
    void after_frame() override;

    void Findhostage();
    void Standpose();

private:
    void Findnow();
    void Makerun();

    Ref<NavAgent> agent_;
    Ref<Animator> animator_;
};

// A trigger zone that cuts to the hostage camera for a moment when the player enters.
class Showscene : public Component {
public:
    ObjectRef Hostagecam;

    void describe(Fields& f) override;
    void on_trigger_enter(Collider& other) override;

private:
    void Shownow();
    void Disablenow();
};

}  // namespace holdover
