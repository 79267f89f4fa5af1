/*
 * Draws the streak of a shot and flies rockets. A shot only stores its line, and the frame update
 * then slides the streak along it. A rocket casts a ray over each step it takes, and a hit or a
 * spent range makes it explode and message what lies within its radius.
 */
#include "game/combat/shot_effects.h"

#include "engine/render/effects.h"
#include "game/combat/helpers.h"
#include "game/combat/ui_control.h"
#include "game/state/messages.h"
#include "game/state/shared_state.h"

namespace holdover {
namespace {

constexpr float kTracerSpeed = 320;
constexpr float kTracerLength = 9;
constexpr float kLongestTracerFlight = 150;
constexpr float kExplosionSeconds = 4;

}  // namespace

void ShotEffects::describe(Fields& f) {
    f("tracer", tracer_);
}

void ShotEffects::show_tracer(Vec3 from, Vec3 to) {
    flight_ = {from, unit(to - from)};
    flight_length_ = std::min(distance(from, to), kLongestTracerFlight);
    flown_ = 0;
}

void ShotEffects::on_frame() {
    // Real time keeps the streak at full speed while the game runs slowly.
    flown_ += kTracerSpeed * game_time::real_delta();
    // The tail follows 9 behind the head, which stops at the end of the line. On a flight of 30
    // the streak vanishes once flown_ reaches 39, after about 0.12 s.
    const float tail = std::max(0.0f, flown_ - kTracerLength);
    // The bullet camera shows the bullet itself.
    tracer_->set_enabled(tail < flight_length_ && !MoveAIState::Islevelcomplete);
    if (tracer_->enabled()) tracer_->points = {flight_.at(tail), flight_.at(std::min(flown_, flight_length_))};
}

void Rocket::describe(Fields& f) {
    f("explosion", explosion_);
    f("radius", radius_);
}

void Rocket::on_frame() {
    const Ray path{object().position(), object().forward()};
    const float step = speed * game_time::delta();
    if (step == 0) return;
    // The ray spans the whole step, so a thin wall between two frames' positions still stops the
    // rocket.
    if (const auto hit = physics::raycast(path, step, kShotMask)) return explode(hit->point);
    object().set_position(path.at(step));
    range_left_ -= step;
    if (range_left_ <= 0) explode(object().position());
}

void Rocket::explode(Vec3 where) {
    scene::instantiate(explosion_, where)->destroy(kExplosionSeconds);
    object().destroy();
    MoveAIState::Isattacking = true;
    // A blast has no bullet for the camera to follow.
    UIcontrol::Mee->Finalhit = "Barell";

    std::vector<const Object*> hurt;
    for (const Ref<Collider>& collider : physics::overlap_sphere(where, radius_, kShotMask)) {
        if (!collider) continue;
        Object& near = collider->object();
        // One enemy can have several colliders in the sphere; remembering his root damages him
        // once per blast.
        if (is_enemy_part(near) && std::ranges::find(hurt, &near.root()) == hurt.end()) {
            hurt.push_back(&near.root());
            send_up(near, msg::Checkhealth{damage});
        }
        if (near.tag == "Explosionbarell" || near.name == "Explosionbomb") send_up(near, msg::Blastnow{});
        if (near.name == "Explosionbomb_Save") send_up(near, msg::Safeblast{});
        if (near.tag == "Hostage") send_up(near, msg::Death{});
    }
}

}  // namespace holdover
