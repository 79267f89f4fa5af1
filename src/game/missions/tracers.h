#pragma once

#include <vector>

#include "game/state/messages.h"

// What is seen and heard of enemy fire. None of it hurts.
namespace holdover {

class AudioClip;
class LineRenderer;
class MoveAI;
class ParticleSystem;
class Sprite;

// On the tracer rig, which is active while the gun is on.
class AIbulletdisable : public Component {
public:
    ObjectRef Sitbullet;
    ObjectRef Standbullet;

    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;

    // Shows the muzzle that suits the soldier's posture.
    void Checkit();
};

// Keeps the rig at the gun's muzzle, pointing at the player. A figure with separate gun models for idling, standing
// and kneeling has the right one shown; one whose clips carry a single gun names only the muzzle markers.
class PlayerShooting : public Component, public Receives<msg::Gunpos> {
public:
    ObjectRef Gunsit, Gunstand, Defaultgun;
    ObjectRef Sitgunpos, Standgunpos;

    void describe(Fields& f) override;
    void on_create() override;
    void on_enable() override { Gunpos(); }
    void on_disable() override;
    void receive(const msg::Gunpos&) override { Gunpos(); }

    void Gunpos();
    void Bulleteffect();
    // These two are for a figure whose muzzle has a line: they taper it, and put it out.
    void Shoot();
    void DisableEffects();

private:
    // Null shows none of them.
    void show_only(ObjectRef gun);
    bool is_kneeling() const;

    Ref<ParticleSystem> gunParticles;
    Ref<LineRenderer> gunLine;
    // A hostage killer who has set off fires no more tracers at the player.
    bool Stopbullets = false;
};

// Fires a volley of tracers, with its sounds, every few seconds while it is enabled.
class bulleteffect : public Component, public Receives<msg::Shootnow> {
public:
    // A pool of five.
    std::vector<ObjectRef> Bulletobjs;
    std::vector<Asset<AudioClip>> Bulletbouncesouds;

    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override { cancel_all(); }
    void on_destroy() override;
    void receive(const msg::Shootnow&) override { Shootnow(); }

    static Routine Disableit(ObjectRef object, float delay);

private:
    // The volleys of a soldier who always fires, and of any other.
    void Shootbulletsthree();
    void Shootbulletfour();
    void volley(float second_bounce);
    void Shootnow();
    void Effect();
    void Playbouncesound();

    Ref<MoveAI> Rootmoveai;
    int i = 0;
    // How far the last tracer was fanned out, in degrees.
    float Divertvalue = 0;
};

// One tracer: for a moment a streak runs from the muzzle to whatever the bullet meets.
class Disablenewbullet : public Component {
public:
    void on_create() override;
    void on_enable() override;
    void on_frame() override;
    void on_disable() override { cancel_all(); }

private:
    void Makedisable();

    Ref<LineRenderer> Ingamebullet;
    std::vector<Asset<Sprite>> Tex;
    // The length of its flight.
    float scalevalue = 0;
    float age_ = 0;
};

// Below a flying bullet: puts the bullet away when it touches something, or after a while.
class Disablebulletnow : public Component {
public:
    void on_enable() override;
    void on_disable() override;
    void on_trigger_enter(Collider& other) override;

private:
    void Late();
    void Makedisable();
};

}  // namespace holdover
