#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace holdover {

class MoveAI;

// A spawn marker: when it first becomes active it puts one enemy, or the player's rig, in its place.
class Instantiateplayers : public Component {
public:
    Asset<Template> source;
    ObjectRef Movepoint;
    ObjectRef Camtobeassigned;
    float Healthtobeassigned = 40;
    float Assignspeed = 5;
    bool Stayhere = false;
    bool Alwayfire = false;
    bool Reachtarget = false;
    bool Isonhelicopter = false;
    bool Stayandshoot = false;
    // Not empty: the enemy is the level's first named target, with a boss's health.
    std::string AIname;
    float Playerrotation = 0;

    ObjectRef Created;
    ObjectRef Playerobj;

    void describe(Fields& f) override;
    void on_create() override;

private:
    void Getdata();
    void brief_enemy(MoveAI& brain);
    void set_up_player();
    void hand_over_roles();
};

}  // namespace holdover
