/*
 * Answers spatial questions for combat code and carries out small actions on scene objects,
 * keeping no state between calls. Both wall queries measure the way, give up early when it has no
 * length, and pass a unit ray to one shared search that ignores triggers and enemy parts. The
 * remaining functions act at once on the objects they are given.
 */
#include "game/combat/helpers.h"

#include "engine/audio/audio.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"

namespace holdover {
namespace {

// More than the reach of a near plane's corners.
constexpr float kWallClearance = 0.3f;

}  // namespace

bool is_enemy_part(const Object& object) {
    return object.tag == "Enemy" || object.tag == "Enemyhead" || object.tag == "AIcharacter";
}

bool is_move_point(const Object& object) {
    return object.tag == "CanmoveLeft" || object.tag == "CanmoveRight";
}

// An object with several matching colliders is listed once for each of them; `owners_near` drops
// the repeats.
std::vector<ObjectRef> tagged_near(Vec3 centre, float radius, std::string_view tag) {
    std::vector<ObjectRef> found;
    for (const Ref<Collider>& collider : physics::overlap_sphere(centre, radius))
        if (collider->object().tag == tag) found.push_back(collider->object());
    return found;
}

namespace {

// The scenery on the way from `ray`'s origin, within `reach`. The crowd has just been posed, and the ray need not bring
// it up to date only to look past it.
std::optional<physics::Hit> first_scenery(const Ray& ray, float reach, const Object* besides) {
    const auto is_wall = [](const Collider& collider) {
        return !collider.trigger && !is_enemy_part(collider.object());
    };
    // The first acceptable hit wins, so this relies on hits arriving nearest first. A hit without
    // an object still counts as scenery.
    for (const physics::Hit& hit :
         physics::raycast_all(ray, reach, LayerMask::of(Layer::Default, Layer::Clutter), is_wall))
        if (!besides || !hit.object || !hit.object->is_inside(*besides)) return hit;
    return std::nullopt;
}

}  // namespace

Vec3 short_of_scenery(Vec3 pivot, Vec3 wanted, const Object* besides) {
    const float reach = distance(pivot, wanted);
    if (reach == 0) return wanted;
    const Ray ray{pivot, unit(wanted - pivot)};
    // The ray looks past `wanted` by the clearance, so a wall just behind it counts too. With
    // `wanted` 2 away and a wall at 2.1, the result lies 1.8 along; a wall at 0.2 gives the pivot
    // itself.
    const auto wall = first_scenery(ray, reach + kWallClearance, besides);
    return wall ? ray.at(std::max(0.0f, wall->distance - kWallClearance)) : wanted;
}

std::optional<Vec3> first_wall(Vec3 from, Vec3 to, const Object* besides) {
    const float reach = distance(from, to);
    if (reach == 0) return std::nullopt;
    const auto wall = first_scenery({from, unit(to - from)}, reach, besides);
    if (!wall) return std::nullopt;
    return wall->point;
}

void move_toward(Object& object, Vec3 goal, float rate) {
    // At rate 5, a frame of 0.02 seconds covers a tenth of the remaining way.
    object.set_position(lerp(object.position(), goal, rate * game_time::delta()));
}

void turn_toward(Object& object, Quat goal, float rate) {
    object.set_rotation(lerp(object.rotation(), goal, rate * game_time::delta()));
}

void show_only(const std::vector<ObjectRef>& objects, int index) {
    const int count = static_cast<int>(objects.size());
    for (int i = 0; i < count; ++i)
        if (objects[i] && i != index) objects[i]->set_active(false);
    // An index outside the list, such as -1, leaves every entry inactive.
    if (index >= 0 && index < count && objects[index]) objects[index]->set_active(true);
}

void replay(Object& effect) {
    effect.set_active(false);
    effect.set_active(true);
}

void play_on(Object& object, const Asset<AudioClip>& clip, bool loop) {
    const auto source = object.get<AudioSource>();
    if (!source) return;
    source->loop = loop;
    source->play(clip);
}

void play_detached(const Asset<AudioClip>& clip, float volume, float pitch) {
    if (!clip) return;
    const ObjectRef holder = scene::create("One shot audio");
    const auto source = holder->add<AudioSource>();
    source->volume = volume;
    source->pitch = pitch;
    source->play(clip);
    // Pitch shortens playback: a 3-second clip at pitch 2 needs its holder for 1.5 seconds. Pitch
    // must be above zero.
    holder->destroy(clip->length() / pitch);
}

void push_body_of_head(Object& head, Vec3 force) {
    if (const auto body = head.get_above<Rigidbody>()) body->add_force_at(force, head.position());
}

}  // namespace holdover
