#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace holdover {

class AudioClip;
class Template;

// Launches grenades and knives from their pools; an entry is free while it is inactive.
class Enablebombset : public Component {
public:
    static inline Ref<Enablebombset> Mee;

    // A throw is under way.
    bool Isthorwn = false;

    void describe(Fields& f) override;
    void on_create() override { Mee = this; }

    // Each launches after `sec` seconds, or gives the kit back if it cannot.
    Routine Enablebombnow(float sec);
    Routine Enableknifenow(float sec);

private:
    void launch(const std::vector<ObjectRef>& pool, const char* kit_key);
    void Makecountreset() { count = 0; }

    std::vector<ObjectRef> Bombs, Knifes;
    // 1 for a moment after a launch, which blocks the next.
    int count = 0;
};

// A grenade: lobs onto the tapped spot, kills near its first contact and explodes.
class Enablebomb : public Component {
public:
    void describe(Fields& f) override;
    void on_enable() override;
    void after_frame() override;
    void on_trigger_enter(Collider& other) override;

private:
    void strike(ObjectRef head);
    void burst();
    void Blastnow();
    void Disableit();

    // A copy outlives the grenade, which is back in its pool before the smoke has cleared.
    Asset<Template> Explosion;
    ObjectRef Bombobj;
    float Damage = 1000;
    float lobHeight = 1;
    float lobTime = 0.5f;
    Vec3 landing_;
    // Each head counts once, whether the landing or the blast reaches it.
    std::vector<ObjectRef> struck_;
};

// A throwing knife: homes onto the tapped enemy and kills silently. The first of a level is filmed in slow motion.
class Enableknifes : public Component {
public:
    void describe(Fields& f) override;
    void on_enable() override;
    void after_frame() override;
    void on_trigger_enter(Collider& other) override;
    void on_disable() override;

private:
    void Killit();
    void Disableit();
    void Faster();

    ObjectRef Bloodeffect, Knifeobj, Cameraobj, streak_;
    Asset<AudioClip> Knifesound, Knifehitsound;
    bool Showforthis = false;
    ObjectRef victim_;
    bool struck_ = false;
};

}  // namespace holdover
