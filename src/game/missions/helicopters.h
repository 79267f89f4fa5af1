#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace holdover {

// Keeps a rider in his seat. His helicopter stops when he dies and leaves when his body is removed.
class Helienemy : public Component {
public:
    ObjectRef Enemypos;
    ObjectRef Helicopterobject;

    void describe(Fields& f) override;
    void on_start() override;
    void after_frame() override;
    void on_disable() override;

    void Stophelicoptermove();
};

// A helicopter that hovers from one random point to the next.
class Helimove : public Component {
public:
    ObjectRef Helienemyobj;
    ObjectRef Finalpoint;
    // The rotors.
    ObjectRef Helixback;
    ObjectRef Helixtop;
    std::vector<ObjectRef> Movepoints;

    void describe(Fields& f) override;
    void on_start() override;

    void Movenow();
    void Stopmove();
    void Finalpointtoreach();

private:
    float start_yaw_ = 0;
};

// A rotor: turns for ever, in two alternating steps.
class Heliwing : public Component {
public:
    std::string Axisname = "X";
    float Timetofinish = 0.1f;
    float Rot1value = 180;
    float Rot2value = 90;

    void describe(Fields& f) override;
    void on_start() override { Rotate1(); }

    void Rotate1() { turn(Rot1value, &Heliwing::Rotate2); }
    void Rotate2() { turn(Rot2value, &Heliwing::Rotate1); }

private:
    void turn(float degrees, void (Heliwing::*next)());
};

// On the cabin of the player's own helicopter: the player goes wherever it does.
class Airlift : public Component {
public:
    void after_frame() override;
};

}  // namespace holdover
