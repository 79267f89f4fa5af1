#pragma once

#include <optional>
#include <vector>

#include "engine/scene/scene.h"

// The slow-motion replay of a level's last shot. The set-up is aimed along the shot, so its z axis is the line of
// flight.
namespace holdover {

class AudioClip;

// The camera, which also drives the bullet.
class Followbullet : public Component {
public:
    static inline Ref<Followbullet> Mee;

    // The camera chases the bullet.
    bool Nowfollow = false;

    void describe(Fields& f) override;
    void on_enable() override;
    void on_frame() override;
    void after_frame() override;

    void Disablebulletnow();
    void Disablethiscamer();

private:
    void Makenow();
    void Doublespeed() { sped_up_ = true; }
    void Disableit();
    void Finalsound();
    void aim_setup();
    Vec3 opening_spot(Vec3 muzzle) const;
    void line_up_gun();
    void watch_fall();
    std::optional<Vec3> hidden_part(const Object& man) const;
    Vec3 overlook(const Object& man, Vec3 hidden) const;
    float feet_below(const Object& man) const;
    void chase(float dist, float Speed);
    void fly(float step);

    // The bullet, and its spinning model.
    ObjectRef Target, Bulletobj;
    // The figure that holds the replay's guns, and the eye that aimed the shot.
    ObjectRef Gun, Currentgun;
    std::vector<ObjectRef> Guns, Finalbullets;
    Asset<AudioClip> Bulletairsound, Bullethitsound, Finalreload;
    // Where the camera waits for the shot, from the muzzle.
    Vec3 opening_;

    // What the shot hit, and how far down the line.
    ObjectRef struck_;
    float reach_ = 0;
    // Where the camera goes to look down on the fallen man, once his cover has hidden him.
    std::optional<Vec3> overlook_;
    bool sped_up_ = false;
    bool Stopnow = false;
};

// The bullet: delivers the death or the blast, and afterwards lets the level go on.
class Disablebullet : public Component {
public:
    // The part of the target that the bullet struck; empty until then, and for a bomb.
    static inline ObjectRef Collisionobj;

    void describe(Fields& f) override;
    void on_enable() override;

    // `is_target` for a part of the enemy that the shot killed.
    void contact(Object& part, bool is_target);
    // Stops the bullet and winds the replay up.
    void finish();

private:
    void Showfinal();
    void Makeenable();
    void Makeenable2();

    Asset<Template> Bloodpart;
};

}  // namespace holdover
