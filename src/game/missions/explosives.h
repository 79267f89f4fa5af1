#pragma once

#include "game/state/messages.h"

namespace holdover {

// A fuel barrel: a shot blows it up, killing the enemies around it and hurting the player if he is near.
class Barellblast : public Component, public Receives<msg::Blastnow> {
public:
    static constexpr float kRadius = 10;

    ObjectRef Explosionpar;
    // To each collider of an enemy.
    float Helathtobededucted = 1000;
    ObjectRef Brokenobj;

    void describe(Fields& f) override;
    void on_start() override { Brokenobj->set_active(false); }
    void receive(const msg::Blastnow&) override { Blastnow(); }

    void Blastnow();

private:
    void break_open();
};

// On the effect of a large bomb: kills every enemy far around whenever it is enabled.
class Bombeffect : public Component {
public:
    // Notes for the scene's author: the reach and the damage are fixed.
    float ExplosionRadius = 0;
    float Power = 0;

    void describe(Fields& f) override;
    void on_enable() override;
};

// A charge beside the vans' road. "Blastnow" blows up the road, "Safeblast" tips a barrier across it.
class Bombexplosion : public Component, public Receives<msg::Blastnow>, public Receives<msg::Safeblast> {
public:
    static constexpr float kRadius = 15;

    ObjectRef Explosionobj;
    ObjectRef Cameraobj;
    // The barrier.
    ObjectRef Stopingobj;
    // Blowing up the road makes the vans brake.
    bool Makevalue = false;

    void describe(Fields& f) override;
    void on_start() override { Cameraobj->set_active(false); }
    void receive(const msg::Blastnow&) override { Blastnow(); }
    void receive(const msg::Safeblast&) override { Safeblast(); }

    void Blastnow();
    void Safeblast();

private:
    // False while the vans stand, and once it is spent.
    bool go_off();
    void Disablebombeffect() { Explosionobj->set_active(false); }
    void Checknow();
};

}  // namespace holdover
