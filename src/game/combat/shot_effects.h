#pragma once

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"

namespace holdover {

class LineRenderer;

// The streak of the player's latest shot. The guns themselves leave the holes and marks.
class ShotEffects : public Component {
public:
    static inline Ref<ShotEffects> Mee;

    void describe(Fields& f) override;
    void on_create() override { Mee = this; }
    void on_frame() override;

    void show_tracer(Vec3 from, Vec3 to);

private:
    Ref<LineRenderer> tracer_;
    Ray flight_;
    float flight_length_ = 0;
    float flown_ = 0;
};

// The launcher's rocket: flies straight and explodes where it lands.
class Rocket : public Component {
public:
    float speed = 30;
    float damage = 0;

    void describe(Fields& f) override;
    void on_frame() override;

private:
    void explode(Vec3 where);

    Asset<Template> explosion_;
    float radius_ = 4;
    float range_left_ = 400;
};

}  // namespace holdover
