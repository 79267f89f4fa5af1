/*
 * Runs the takedown prompt and the camera that films the takedown. The pointer tells its parent
 * dial whether it is over the current zone; the dial reads that when the key goes down, then
 * counts the takedown, adds the bonus and stops. Clickcount both picks the zone and measures the
 * weapon's wear. On enabling, the camera chooses a style, starts the slow motion and times the
 * blows; from then on it works out its real position from place_ in each frame. Switching it off
 * drops the pending timers and restores normal time.
 */
#include "game/combat/melee.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/combat/helpers.h"
#include "game/combat/ui_control.h"
#include "game/state/destroy_after.h"
#include "game/state/gear.h"
#include "game/state/save_data.h"
#include "platform/log.h"

namespace holdover {
namespace {

constexpr float kDialDegreesPerSecond = 20;
constexpr float kZoneHalfWidth = 30;
// A melee weapon lasts this many takedowns; then it is bare hands.
constexpr int kWeaponUses = 3;
// For each takedown, times the weapon's number.
constexpr int kTakedownBonus = 100;

constexpr std::string_view kSetPrefix = "Set";
// Far enough to see the whole level behind the fight.
constexpr float kFarPlane = 500;
constexpr int kSecondSpots = 4;
constexpr float kSecondSpotAfter = 1.75f;
// The track is joined at one of these two waypoints.
constexpr int kFirstTrackStart = 5;
constexpr int kTrackStartsEnd = 7;
// At 1.5 units a second this is half a second of travel, so the camera turns toward the next
// waypoint that early and cuts the corner.
constexpr float kWaypointReach = 0.75f;
constexpr float kTrackSpeed = 1.5f;
// A puff appears this far toward the camera from its bone, or the body would hide it.
constexpr float kBodyDepth = 0.25f;
constexpr float kPuffSeconds = 0.3f;
// The blow itself is seen at this time scale, for this much game time.
constexpr float kSlowMotionScale = 0.35f;
// In real time that is 0.5 / 0.35, about 1.4 seconds.
constexpr float kSlowMotionSeconds = 0.5f;

}  // namespace

void Meleeclick::describe(Fields& f) {
    f("Allyellows", Allyellows);
}

// Clickcount is left alone, so the dial opens on the zone that is next in turn.
void Meleeclick::on_enable() {
    Ismeleenow = false;
    Hitcount = 0;
    Setyellows();
}

void Meleeclick::after_frame() {
    if (!Ismeleenow) object().rotate({0, 0, -kDialDegreesPerSecond * game_time::delta()});
    if (input::key_down(Key::RightControl)) Checkstatus();
    if (input::key_down(Key::LeftControl)) Ismeleenow = false;
}

void Meleeclick::Setyellows() {
    show_only(Allyellows, Clickcount);
}

void Meleeclick::Checkstatus() {
    if (Hitcount != 1) return;
    // Counting from 0, three hits take Clickcount to 3 and the fourth switches to bare hands. It
    // is also the zone's index, so Allyellows needs at least four entries, or zone() throws.
    if (Clickcount < kWeaponUses) {
        ++Clickcount;
    } else {
        MeleepageState::Meleecountselected = gear::kBareHands;
        if (UIcontrol::Mee) UIcontrol::Mee->Meleetypeattack = UIcontrol::Mee->InitialMeleetypeattack = gear::kBareHands;
    }
    // Follows the switch above: with weapon number 2 the first three hits add 200 each, but the
    // fourth is already paid at the number of bare hands.
    if (UIcontrol::Mee) UIcontrol::Mee->Extrabonus += kTakedownBonus * MeleepageState::Meleecountselected;
    Setyellows();
    Ismeleenow = true;
    add_saved(UpgradepageState::Totalsilentkills, 1);
}

void Meleecheck::after_frame() {
    Meleeclick& dial = *object().parent()->get<Meleeclick>();
    // The dot product of two unit vectors is the cosine of the angle between them. At 20 degrees
    // it is 0.94, above cos 30 = 0.87, and counts; at 40 degrees it is 0.77 and does not.
    dial.Hitcount = dot(object().up(), dial.zone().up()) > std::cos(to_radians(kZoneHalfWidth)) ? 1 : 0;
}

void Playmeleeanim::describe(Fields& f) {
    f("Animnumber", Animnumber);
    f("Isset", Isset);
}

void Playmeleeanim::on_enable() {
    const auto animator = object().get<Animator>();
    if (!animator) return;
    if (!Isset) {
        const std::string_view set = object().parent()->name;
        // "Set12" is logged as 12. Without the min, substr would throw on a name shorter than the
        // prefix.
        log::error("---- Melee Anim Num = {}", set.substr(std::min(set.size(), kSetPrefix.size())));
        Animnumber = 0;
    }
    animator->cross_fade("Animation" + std::to_string(Animnumber));
}

void Melecam::describe(Fields& f) {
    f("Camtarget", Camtarget);
    f("Points", Points);
    f("Waypoints", Waypoints);
    f("Bloodpos", Bloodpos);
    f("timetoshow", timetoshow);
    f("Slowactinvaluemin", Slowactinvaluemin);
    f("Slowactinvaluemax", Slowactinvaluemax);
    f("Bloodparticletemplate", Bloodparticletemplate);
}

void Melecam::on_enable() {
    game_time::set_scale(1);
    object().get<Camera>()->far_plane = kFarPlane;
    take_up_next_style();
    start(slow_motion());
    prepare_blood();
    if (const auto source = object().get<AudioSource>()) source->play();
}

// Takedowns take turns between the two spots and the track, for as long as the game runs.
void Melecam::take_up_next_style() {
    // randomnum is static, so the turn passes from one camera object to the next. From 0, the
    // first takedown gets the spots and leaves 1; the second gets the track and leaves 0.
    Looknow = randomnum != 0;
    randomnum = Looknow ? 0 : 1;
    if (Looknow) {
        jump_to(Waypoints, kFirstTrackStart, kTrackStartsEnd);
    } else {
        // With six points this picks 0 or 1, and Changepos later picks from 2 to 5. Four points or
        // fewer would leave nothing to pick from here.
        jump_to(Points, 0, static_cast<int>(Points.size()) - kSecondSpots);
        after(kSecondSpotAfter, &Melecam::Changepos);
    }
    // The track is joined at waypoint 5 or 6, but the camera heads for waypoint 0 from there.
    Count = 0;
}

// Puts every puff away and times the first blow's.
void Melecam::prepare_blood() {
    for (const ObjectRef& blow : Bloodpos)
        for (const ObjectRef& puff : blow->children()) puff->set_active(false);
    if (Bloodparticletemplate && !Bloodparticle) {
        Bloodparticle = scene::instantiate(Bloodparticletemplate, Vec3{});
        if (const auto timer = Bloodparticle->get<DestroyAfter>()) timer->destroyAfter = kPuffSeconds;
        Bloodparticle->set_active(false);
    }
    i = 0;
    if (!timetoshow.empty()) after(timetoshow[0], &Melecam::Showbloodparticle);
}

void Melecam::on_disable() {
    cancel_all();
    // A takedown that ends during the slow motion must not leave the game at 0.35.
    game_time::set_scale(1);
}

std::vector<ObjectRef> Melecam::viewpoints() const {
    std::vector<ObjectRef> all = Points;
    all.insert(all.end(), Waypoints.begin(), Waypoints.end());
    return all;
}

void Melecam::jump_to(const std::vector<ObjectRef>& spots, int first, int end) {
    place_ = spots.at(random::below(first, end))->position();
    film();
}

// Only the object is moved clear of scenery; place_ stays as it was, so an obstacle does not
// disturb the path along the track.
void Melecam::film() {
    object().set_position(short_of_scenery(Camtarget->position(), place_));
    object().look_at(Camtarget->position());
}

void Melecam::Changepos() {
    const int count = static_cast<int>(Points.size());
    jump_to(Points, count - kSecondSpots, count);
}

void Melecam::on_frame() {
    if (Looknow) {
        // Measured from place_, since a camera held back by a wall might never come within reach
        // of the waypoint. After the last one Count wraps to 0.
        if (distance(place_, Waypoints.at(Count)->position()) < kWaypointReach) Count = (Count + 1) % Waypoints.size();
        place_ = move_towards(place_, Waypoints[Count]->position(), kTrackSpeed * game_time::delta());
    }
    film();
}

Routine Melecam::slow_motion() {
    const float delay = random::real(Slowactinvaluemin, Slowactinvaluemax);
    co_await seconds(delay);
    game_time::set_scale(kSlowMotionScale);
    co_await seconds(kSlowMotionSeconds);
    game_time::set_scale(1);
}

void Melecam::Showbloodparticle() {
    const Object& blow = *Bloodpos.at(i);
    // With neither a child nor a template there is nothing to show, but the next blow is still
    // timed below.
    if (const ObjectRef puff = blow.child_count() > 0 ? blow.children().front() : Bloodparticle) {
        const Vec3 outward = unit(object().position() - blow.position());
        puff->set_position(blow.position() + outward * kBodyDepth);
        // For a camera level with the blow, the sum tilts the puff 45 degrees upward.
        puff->set_rotation(look_rotation(outward + kUp));
        replay(*puff);
    }
    // Each entry is the gap since the blow before: 1 and 0.5 give blows at 1 and 1.5 seconds.
    // timetoshow must be at least as long as Bloodpos, or at() throws.
    if (++i < Bloodpos.size()) after(timetoshow.at(i), &Melecam::Showbloodparticle);
}

Routine Melecam::Camshakes() {
    struct Shake {
        float wait, degrees;
    };
    // The waits add up, so the shakes start 0.25, 1.25 and 2.5 seconds after the call.
    static constexpr Shake kShakes[] = {{0.25f, 2}, {1, 5}, {1.25f, 4}};
    for (const Shake& shake : kShakes) {
        co_await seconds(shake.wait);
        tween::shake_rotation(object(), {.y = shake.degrees, .time = 0.25f});
    }
}

}  // namespace holdover
