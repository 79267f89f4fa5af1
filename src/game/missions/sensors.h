#pragma once

#include "engine/scene/component.h"

namespace holdover {

// The trigger round an enemy's head. Before the alert it makes him notice the player or a dead comrade.
class Enemychecker : public Component {
public:
    void on_frame() override;
    void on_trigger_enter(Collider& other) override;
};

// A volume that sends any stand-shooter who enters it back to roaming.
class Aicheckpos : public Component {
public:
    void on_start() override;
    void on_trigger_enter(Collider& other) override;
};

// Keeps `Canmoveobj` out of the level while its own object is active.
class Enablecanmove : public Component {
public:
    ObjectRef Canmoveobj;

    void describe(Fields& f) override { f("Canmoveobj", Canmoveobj); }
    void on_enable() override;
    void on_disable() override;
};

}  // namespace holdover
