#include "game/missions/vans.h"

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/helpers.h"
#include "game/combat/player.h"
#include "game/combat/ui_control.h"
#include "game/missions/cutaway.h"
#include "game/missions/move_ai.h"
#include "platform/log.h"

namespace holdover {
namespace {

// `Power` for each metre a second of speed gained in a second. The brakes bite harder than the engine.
constexpr float kPowerPerAcceleration = 1250;
constexpr float kBrakeGain = 3;
// While the bullet camera runs, so that a shot is judged by the moment it was fired.
constexpr float kCrawlSpeed = 0.3f;
constexpr float kWheelRadius = 0.48f;
// The van is laid on the chord between two points of its route this far before and behind it, which rounds corners.
constexpr float kHalfChord = 3;
// Lifts one rear corner of a crashing van, so that it rolls over.
constexpr float kCrashKick = 110;
const Vec3 kCrashKickPoint{1, 1, -2};
constexpr float kFailAfterEscape = 4;

}  // namespace

void Vehicle::describe(Fields& f) {
    f("Checkforthis", Checkforthis);
    f("Timetostart", Timetostart);
    f("Power", Power);
    f("Status", Status);
    f("route", route_);
    f("travelled", travelled_);
    f("top_speed", top_speed_);
    f("wheels", wheels_);
    f("wreckage", wreckage_);
}

void Vehicle::on_start() {
    base_ = object().get_above<Rigidbody>()->object();
    // Under the layout's root it would not set off the zones.
    base_->parent()->set_parent({});
    place_on_route();
    if (!Checkforthis) return;
    Mee = this;
    Isstop = true;
    after(Timetostart, &Vehicle::Timetostartfunc);
}

float Vehicle::route_length() const {
    float sum = 0;
    for (std::size_t leg = 1; leg < route_.size(); ++leg)
        sum += distance(route_[leg - 1]->position(), route_[leg]->position());
    return sum;
}

// The physics cannot turn a wheel against the road (it has no torque), so the engine's pull, the brakes and the crawl
// under the replay act on the van's speed along its route instead.
void Vehicle::after_frame() {
    if (crashed_) return;
    const float gain = Power / kPowerPerAcceleration * game_time::delta();
    speed_ += std::clamp((Isstop ? 0 : top_speed_) - speed_, -gain * kBrakeGain, gain);
    const bool crawling = !Isstop && Player::Mee && Player::Mee->Followbulletsetup->active_self();
    const float step = (crawling ? std::min(speed_, kCrawlSpeed) : speed_) * game_time::delta();
    if (step == 0) return;

    travelled_ += step;
    place_on_route();
    for (const ObjectRef& wheel : wheels_) wheel->rotate({to_degrees(step / kWheelRadius), 0, 0});
    if (const auto engine = base_->get<AudioSource>()) engine->pitch = 1 + speed_ / top_speed_ / 2;
    if (travelled_ > route_length()) base_->set_active(false);
}

// Beyond either end the route runs straight on.
Vec3 Vehicle::route_point(float along) const {
    for (std::size_t leg = 1;; ++leg) {
        const Vec3 from = route_.at(leg - 1)->position();
        const Vec3 to = route_.at(leg)->position();
        const float span = distance(from, to);
        if (along <= span || leg + 1 == route_.size()) return from + unit(to - from) * along;
        along -= span;
    }
}

void Vehicle::place_on_route() {
    const Vec3 behind = route_point(travelled_ - kHalfChord);
    const Vec3 ahead = route_point(travelled_ + kHalfChord);
    base_->set_position((behind + ahead) / 2.0f);
    base_->set_rotation(look_rotation(ahead - behind));
}

void Vehicle::close_in(Vec3 place, float seconds_away) {
    const auto gap = [&](float along) { return distance(route_point(along), place); };
    const float end = route_length();
    float nearest = 0;
    for (float along = 0; along < end; ++along)
        if (gap(along) < gap(nearest)) nearest = along;
    travelled_ = std::max(travelled_, nearest - top_speed_ * seconds_away);
}

void Vehicle::crash() {
    if (std::exchange(crashed_, true)) return;
    Rigidbody& body = *base_->get<Rigidbody>();
    body.set_kinematic(false);
    body.set_velocity(base_->forward() * speed_);
    body.add_force_at(kUp * (kCrashKick * body.mass), base_->point_to_world(kCrashKickPoint));
    if (const auto engine = base_->get<AudioSource>()) engine->stop();
    if (wreckage_) wreckage_->set_active(true);
}

void Vehicle::on_trigger_enter(Collider& other) {
    const std::string& zone = other.object().name;
    // A wreck that slides on has not got through.
    const bool driven_into = !crashed_ && (zone == "Vanreached" || zone == "Vanstay" || zone == "Vansafe");
    if (zone == "Vanfall") crash();
    // Once the van has got through, the loss stands: a later zone must not turn it into a win.
    if (!Checkforthis || Status == "Vanreached" || (zone != "Vanfall" && !driven_into)) return;
    Status = zone;
    if (zone == "Vanfall") {
        log::info("Level Cleared");
        Checkstatus();
    } else if (zone == "Vanreached") {
        Checkstatus();
        log::info("Level failed");
    }
    log::info("Status {}", Status);
}

void Vehicle::Checkstatus() {
    if (!Checkforthis) return;
    // A player who has died or been spotted meanwhile has lost, whatever the van did.
    if (Status == "Vanreached" || Status == "Vanstay" || Player::Mee->has_lost()) {
        log::info("Level failed");
        UIcontrol::Mee->Showlevelfail();
    } else {
        UIcontrol::Mee->Showlevelcompleted();
        log::info("Level Cleared");
    }
    log::info("Exists");
}

void Enemyvan::describe(Fields& f) {
    f("Mainwheels", Mainwheels);
    f("Flags", Flags);
}

void Enemyvan::on_create() {
    const int count = static_cast<int>(Mainwheels.size());
    const int chosen = random::below(0, count);
    log::info("Number {}", chosen);
    for (int i = 0; i < count; ++i) Mainwheels[i]->get<Vehicle>()->Checkforthis = i == chosen;
    show_only(Flags, chosen);
}

void Enablecam::describe(Fields& f) {
    f("Frontwheel", Frontwheel);
    f("Camerobj", Camerobj);
}

void Enablecam::on_start() {
    if (Frontwheel) Vehicle::Isstop = true;
    if (Camerobj) Camerobj->set_active(false);
}

void Enablecam::on_trigger_enter(Collider& other) {
    Collider& trigger = *object().get<Collider>();
    if (other.object().tag != "Enemy" || !Camerobj || !trigger.enabled()) return;
    Object& fugitive = other.object().root();
    // A body that falls into the trigger has not got away.
    if (const auto brain = fugitive.get<MoveAI>(); !brain || brain->Stopnow) return;

    trigger.set_enabled(false);
    fugitive.set_active(false);
    cut_to(*Camerobj);
    after(kFailAfterEscape, &Enablecam::Makelevelfail);
    if (Frontwheel) Vehicle::Isstop = false;
}

void Enablecam::Makelevelfail() {
    if (UIcontrol::Mee) UIcontrol::Mee->Showlevelfail();
}

}  // namespace holdover
