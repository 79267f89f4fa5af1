#pragma once

#include <array>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/scene.h"

namespace holdover {

class LineRenderer;

// What the player's shots leave behind: a tracer, a puff by surface and a mark. All of them are reused.
class ShotEffects : public Component {
public:
    static constexpr std::size_t kMostMarks = 32;
    static inline Ref<ShotEffects> Mee;

    void describe(Fields& f) override;
    void on_create() override { Mee = this; }
    void on_frame() override;

    void show_tracer(Vec3 from, Vec3 to);
    void show_impact(const physics::Hit& hit);

private:
    // Copies of a template that are used in turn.
    struct Ring {
        Asset<Template> source;
        std::vector<ObjectRef> copies;
        std::size_t next = 0;

        void place(std::size_t size, Vec3 position, Quat rotation);
    };
    struct Surface {
        std::vector<std::string> tags;
        Ring puffs;
        bool marked = true;

        void describe(Fields& f);
    };

    std::vector<Surface> surfaces_;
    Ring marks_;
    Vec3 last_impact_;
    long last_impact_frame_ = -1;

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
