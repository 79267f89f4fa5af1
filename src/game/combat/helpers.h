#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/physics/physics.h"
#include "game/state/layers.h"

// Small things that the parts of combat share.
namespace holdover {

class AudioClip;

// What the player's shots, rockets and replay bullets can meet.
constexpr LayerMask kShotMask = LayerMask::all_but(Layer::IgnoreRaycast, Layer::Parked, Layer::Sensors, Layer::UInew,
                                                   Layer::Enemyui, Layer::Playerbody);

bool is_enemy_part(const Object& object);
bool is_move_point(const Object& object);

// The objects with that tag whose colliders reach into the sphere.
std::vector<ObjectRef> tagged_near(Vec3 centre, float radius, std::string_view tag);

// The T on or above each of them, each once.
template <class T>
std::vector<Ref<T>> owners_near(Vec3 centre, float radius, std::string_view tag) {
    std::vector<Ref<T>> owners;
    for (const ObjectRef& part : tagged_near(centre, radius, tag)) {
        const Ref<T> owner = part->get_above<T>();
        if (owner && std::ranges::find(owners, owner) == owners.end()) owners.push_back(owner);
    }
    return owners;
}

// `wanted`, or the last point before it that is clear of scenery as seen from `pivot`. Keeps cameras out of walls.
// What lies inside `besides`, such as a man's own rifle as it falls with him, is not scenery.
Vec3 short_of_scenery(Vec3 pivot, Vec3 wanted, const Object* besides = nullptr);
// Where the way from `from` to `to` first meets scenery, if it does.
std::optional<Vec3> first_wall(Vec3 from, Vec3 to, const Object* besides = nullptr);

// One frame's step of an approach that covers `rate` times the remaining way each second.
void move_toward(Object& object, Vec3 goal, float rate);
void turn_toward(Object& object, Quat goal, float rate);

// Activates the entry at `index` and deactivates the others. Empty entries are skipped.
void show_only(const std::vector<ObjectRef>& objects, int index);

// Switches an effect off and on, so that it starts over.
void replay(Object& effect);

// On the object's audio source, if it has one.
void play_on(Object& object, const Asset<AudioClip>& clip, bool loop = false);

// A sound that outlives whatever made it.
void play_detached(const Asset<AudioClip>& clip, float volume, float pitch = 1);

// Throws the ragdoll that this head belongs to.
void push_body_of_head(Object& head, Vec3 force);

}  // namespace holdover
