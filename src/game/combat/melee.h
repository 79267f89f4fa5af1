#pragma once

#include <vector>

#include "engine/scene/scene.h"
#include "game/state/shared_state.h"

namespace holdover {

class Opponentmelee : public Component {
public:
    // The enemy offered for, or under, a takedown.
    static inline ObjectRef Meleeopponent;
};

// The timing dial of the takedown prompt. It turns the pointer below it past a yellow zone.
class Meleeclick : public Component, public MeleeclickState {
public:
    // The dial has registered a hit and stopped.
    bool Ismeleenow = false;
    // 1 while the pointer is over the zone.
    int Hitcount = 0;

    void describe(Fields& f) override;
    void on_enable() override;
    void after_frame() override;

    void Checkstatus();
    Object& zone() const { return *Allyellows.at(Clickcount); }

private:
    void Setyellows();

    // One for each takedown of a level.
    std::vector<ObjectRef> Allyellows;
};

// The dial's pointer. Pointer and zone both point along their y axes.
class Meleecheck : public Component {
public:
    void after_frame() override;
};

// Starts the animation of one figure in a takedown set.
class Playmeleeanim : public Component {
public:
    void describe(Fields& f) override;
    void on_enable() override;

private:
    int Animnumber = 0;
    bool Isset = false;
};

// Films a takedown, by turns from two fixed spots and along a track, with a moment of slow motion.
class Melecam : public Component {
public:
    static inline float randomnum = 0;

    void describe(Fields& f) override;
    void on_enable() override;
    void on_frame() override;
    void on_disable() override;

    Routine Camshakes();
    // Every place that it may film from.
    std::vector<ObjectRef> viewpoints() const;

private:
    void take_up_next_style();
    void prepare_blood();
    Routine slow_motion();
    void jump_to(const std::vector<ObjectRef>& spots, int first, int end);
    void film();
    void Changepos();
    void Showbloodparticle();

    ObjectRef Camtarget;
    // The last four points are the second spots.
    std::vector<ObjectRef> Points, Waypoints;
    // Where each blow lands. One that has a child shows that in place of the usual puff.
    std::vector<ObjectRef> Bloodpos;
    std::vector<float> timetoshow;
    float Slowactinvaluemin = 0.75f;
    float Slowactinvaluemax = 1.75f;
    Asset<Template> Bloodparticletemplate;
    ObjectRef Bloodparticle;
    std::size_t Count = 0;
    std::size_t i = 0;
    bool Looknow = false;
    // Where it would be if nothing stood in the way.
    Vec3 place_;
};

}  // namespace holdover
