#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace holdover {

// On a van's driving wheel, below "Van/Base". It drives the van along its route until something makes it crash; from
// then on "Base" is a loose body. On the chosen van it also watches the zones of the road and decides the level.
class Vehicle : public Component {
public:
    // Every van stands or brakes.
    static inline bool Isstop = true;
    // The chosen van.
    static inline Ref<Vehicle> Mee;

    bool Checkforthis = false;
    float Timetostart = 5;
    // Of the engine and of the brakes.
    float Power = 5000;
    // The last zone that the chosen van entered.
    std::string Status;

    void describe(Fields& f) override;
    void on_start() override;
    void after_frame() override;
    void on_trigger_enter(Collider& other) override;

    void Checkstatus();
    void crash();
    // Skips the part of its way that would keep it more than that long from the place.
    void close_in(Vec3 place, float seconds_away);
    float speed() const { return speed_; }

private:
    void Timetostartfunc() { Isstop = false; }
    float route_length() const;
    Vec3 route_point(float along) const;
    void place_on_route();

    // The corners of its way, and how far along them it is. It vanishes at the last.
    std::vector<ObjectRef> route_;
    float travelled_ = 0;
    float top_speed_ = 8;
    std::vector<ObjectRef> wheels_;
    // Shown when it crashes.
    ObjectRef wreckage_;

    ObjectRef base_;
    float speed_ = 0;
    bool crashed_ = false;
};

// Draws the van whose fate decides the level, and shows its flag.
class Enemyvan : public Component {
public:
    std::vector<ObjectRef> Mainwheels;
    std::vector<ObjectRef> Flags;

    void describe(Fields& f) override;
    void on_create() override;
};

// The escape trigger: the first enemy to reach it gets away, and the level is lost.
class Enablecam : public Component {
public:
    // If there is one, the van waits for him.
    ObjectRef Frontwheel;
    ObjectRef Camerobj;

    void describe(Fields& f) override;
    void on_start() override;
    void on_trigger_enter(Collider& other) override;

private:
    void Makelevelfail();
};

}  // namespace holdover
