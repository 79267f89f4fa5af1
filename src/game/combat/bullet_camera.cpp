#include "game/combat/bullet_camera.h"

#include <cmath>
#include <optional>

#include "engine/audio/audio.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/combat/cameras.h"
#include "game/combat/helpers.h"
#include "game/combat/player.h"
#include "game/combat/ui_control.h"
#include "game/combat/weapon_set.h"
#include "game/missions/cover_movement.h"
#include "game/missions/disableplayer_ai.h"
#include "game/missions/finishinganim.h"
#include "game/missions/helicopters.h"
#include "game/missions/leveltarget.h"
#include "game/missions/move_ai.h"
#include "game/tutorial/lessons.h"

namespace holdover {
namespace {

constexpr float kSlowMotion = 0.25f;
// Far enough to see the whole level behind the bullet.
constexpr float kFarPlane = 500;
// The opening shot of the bullet leaving the muzzle; then the camera gives chase, and a little later the bullet
// speeds up.
constexpr float kOpeningSeconds = 0.5f;
constexpr float kSpeedUpAfter = 0.35f;
// Speeds count in steps of two units a second.
constexpr float kUnitsPerSpeed = 2;
constexpr float kChaseSpeed = 8;
// Far from its victim the bullet flies faster, so that no replay lasts more than a few seconds.
constexpr float kSpeedPerUnitLeft = 4;
constexpr float kSpin = 1000;
// The muzzle, ahead of the eye.
constexpr float kMuzzleDistance = 0.9f;
// A bullet this far past the spot that the shot hit has missed, and kills all the same.
constexpr float kOvershoot = 0.35f;
// How far it flies if what the shot hit is gone.
constexpr float kBlindFlight = 10;
constexpr float kFallWatchRate = 3;
// Where the camera goes to see over the victim's cover: this far short of the spot that was hit, and above it, high
// enough to have all of him below the result's banner.
constexpr float kOverlookDistance = 1.3f;
constexpr float kOverlookHeight = 1.8f;
// The point watched once it looks down on him, from his hips toward the part that was hit: the part alone would leave
// his legs below the picture.
constexpr float kOverlookAim = 0.3f;
// As it climbs to look down on him it turns no way that takes his feet lower than this share of the picture's height
// above its foot. Still lagging a little behind the climb as it set off, close to a man still on his feet, it had his
// legs below the picture for a quarter of a second.
constexpr float kFeetAboveFoot = 0.08f;
constexpr float kOverlookRate = 2.5f;
// The layer of the kerbs under railings and parapets, which only the soldiers and what they drop meet.
constexpr LayerMask kKerbs = LayerMask::of(Layer::IgnoreRaycast);
// While it rises to look down on him it keeps him in view: turning at the rate that watches his fall, it lagged
// behind the climb, and for half a second he sank out of the picture's foot or side.
constexpr float kOverlookTurnRate = 12;
// How far past the far side of his cover the camera looks down on him.
constexpr float kPastCover = 0.3f;
// The model of a helicopter is a little fuller than its colliders, most of all round the doors.
constexpr float kHullClearance = 0.3f;
// The most of the opening picture that the player's own helicopter may fill.
constexpr float kMostHullShare = 0.05f;
constexpr float kBodyPush = 1000;
constexpr float kHeadPush = 2000;
constexpr float kBloodSeconds = 3;
// After the hit: the bullet is put away, the bolt is heard, and the replay hands over to what follows it.
constexpr float kBulletPutAwayAfter = 0.25f;
constexpr float kBoltSoundAfter = 0.75f;
constexpr float kReplayEndsAfter = 3;

// The countdown that the replay holds up, if the level has one.
Ref<Disablecollider> countdown_point() {
    const Leveltarget& mission = *Leveltarget::Mee;
    if (mission.Isspotanimtoshow || !mission.Helicopterenemy || !mission.Helicopterenemy->parent()) return {};
    return mission.Helicopterenemy->parent()->get<Disablecollider>();
}

// The share of the picture from `eye`, looking at `subject`, in which the hull of the vehicle that the player rides
// stands nearer than halfway to the subject: rays through a grid of the view, at the camera's field of view.
float hull_share(const Object& vehicle, const Camera& lens, Vec3 eye, Vec3 subject) {
    constexpr LayerMask kScenery = LayerMask::of(Layer::Default, Layer::Clutter);
    constexpr int kColumns = 8, kRows = 5;
    const Quat look = look_rotation(subject - eye);
    const float reach = distance(eye, subject) / 2, rise = std::tan(glm::radians(lens.field_of_view) / 2);
    int covered = 0;
    for (int column = 0; column < kColumns; ++column)
        for (int row = 0; row < kRows; ++row) {
            const Vec2 place = Vec2((column + 0.5f) / kColumns, (row + 0.5f) / kRows) * 2.0f - 1.0f;
            const Vec3 way = look * unit(Vec3(place.x * rise * lens.aspect(), place.y * rise, 1));
            for (const physics::Hit& hit : physics::raycast_all({eye, way}, reach, kScenery)) {
                if (!hit.collider || hit.collider->trigger) continue;
                covered += hit.collider->object().is_inside(vehicle);
                break;
            }
        }
    return static_cast<float>(covered) / (kColumns * kRows);
}

// Whether the view from `eye` to `subject` keeps clear of the hull of the vehicle that the player rides.
bool keeps_clear_of(const Object& vehicle, Vec3 eye, Vec3 subject) {
    constexpr LayerMask kScenery = LayerMask::of(Layer::Default, Layer::Clutter);
    const auto is_hull = [&](const Collider& collider) {
        return !collider.trigger && collider.object().is_inside(vehicle);
    };
    for (const Ref<Collider>& collider : physics::overlap_sphere(eye, kHullClearance, kScenery))
        if (is_hull(*collider)) return false;
    // A cone from round the lens to the subject.
    const Quat look = look_rotation(subject - eye);
    for (const Vec3& side : {Vec3{}, kRight, -kRight, kUp, -kUp}) {
        const Vec3 from = eye + look * side * kHullClearance;
        for (const physics::Hit& hit :
             physics::raycast_all({from, unit(subject - from)}, distance(from, subject), kScenery))
            if (hit.collider && is_hull(*hit.collider)) return false;
    }
    return true;
}

bool objective_remains() {
    const Leveltarget& mission = *Leveltarget::Mee;
    if (!mission.Isspotanimtoshow || Finishinganim::Mee) return true;
    if (!mission.Helicopterenemy) return false;
    for (const char* objective : {"Extractionpoint", "Bombplace", "Bombdiffuse"})
        if (mission.Helicopterenemy->name.find(objective) != std::string::npos) return true;
    return false;
}

}  // namespace

void Followbullet::describe(Fields& f) {
    f("Target", Target);
    f("Bulletobj", Bulletobj);
    f("Gun", Gun);
    f("Currentgun", Currentgun);
    f("Guns", Guns);
    f("Finalbullets", Finalbullets);
    f("Bulletairsound", Bulletairsound);
    f("Bullethitsound", Bullethitsound);
    f("Finalreload", Finalreload);
    f("opening", opening_);
}

void Followbullet::on_enable() {
    Mee = this;
    Nowfollow = Stopnow = sped_up_ = false;
    overlook_.reset();
    show_only(Guns, Weaponmanager::Changedweaponnumber);
    show_only(Finalbullets, Weaponmanager::Changedweaponnumber);
    aim_setup();
    game_time::set_scale(kSlowMotion);
    after(kOpeningSeconds, &Followbullet::Makenow);
    object().get<Camera>()->far_plane = kFarPlane;
    UIcontrol::Mee->Disablecontrols();
    play_on(object(), Bulletairsound);
}

void Followbullet::aim_setup() {
    struck_ = UIcontrol::Mee->last_hit;
    const Vec3 eye = Currentgun->position();
    const Vec3 goal =
        struck_ ? struck_->point_to_world(UIcontrol::Mee->last_hit_offset) : eye + Currentgun->forward() * kBlindFlight;
    const Vec3 muzzle = move_towards(eye, goal, std::min(kMuzzleDistance, distance(eye, goal) / 2));
    reach_ = distance(muzzle, goal);

    Object& setup = *object().parent();
    setup.set_position(muzzle);
    setup.look_at(goal);
    Target->set_local_position({});
    Target->set_active(true);
    Bulletobj->set_active(true);
    object().set_position(opening_spot(muzzle));
    object().look_at(muzzle);
    line_up_gun();
}

// Ahead of the muzzle and to its left, looking back at the gun. From the door of a helicopter the fuselage beside the
// door may stand in that view, or in front of the gun altogether, and then the camera waits to the right.
Vec3 Followbullet::opening_spot(Vec3 muzzle) const {
    const Object& setup = *object().parent();
    const auto spot = [&](float side) {
        return short_of_scenery(muzzle, setup.point_to_world({opening_.x * side, opening_.y, opening_.z}));
    };
    const auto vehicles = scene::find_all<Airlift>();
    if (vehicles.empty()) return spot(1);
    // The cone alone misses the fuselage just beside the door, which the colliders hold a little short of the model:
    // the side whose picture the hull fills least is taken.
    const Object& vehicle = vehicles.front()->object();
    const Camera& lens = *object().get<Camera>();
    std::optional<Vec3> best;
    float least = 2;
    for (const float side : {1.0f, -1.0f}) {
        const Vec3 eye = spot(side);
        const float share = hull_share(vehicle, lens, eye, muzzle);
        if (share <= kMostHullShare && keeps_clear_of(vehicle, eye, muzzle)) return eye;
        if (share < least) best = eye, least = share;
    }
    return *best;
}

// Whatever the gun's length and the shooter's pose, the bullet leaves its muzzle.
void Followbullet::line_up_gun() {
    const Vec3 muzzle = Guns.at(Weaponmanager::Changedweaponnumber)->child("Muzzle")->position();
    Gun->set_position(Gun->position() + object().parent()->position() - muzzle);
}

void Followbullet::after_frame() {
    line_up_gun();
}

void Followbullet::Makenow() {
    Nowfollow = !Stopnow;
    after(kSpeedUpAfter, &Followbullet::Doublespeed);
}

void Followbullet::on_frame() {
    if (Stopnow) {
        if (struck_) watch_fall();
        return;
    }
    const float dist = reach_ - Target->local_position().z;
    const float Speed = sped_up_ ? std::max(kChaseSpeed, dist * kSpeedPerUnitLeft) : 1;
    Bulletobj->rotate({0, 0, kSpin * game_time::delta()});
    if (Nowfollow) chase(dist, Speed);
    fly(std::min(Speed * kUnitsPerSpeed * game_time::delta(), dist + kOvershoot));
    object().look_at(Target->position());
}

void Followbullet::watch_fall() {
    const Object& man = struck_->root();
    const ObjectRef hips = man.descendant("Hips");
    if (!overlook_ && hips)
        if (const auto hidden = hidden_part(man)) overlook_ = overlook(man, *hidden);
    // The climb may bring his feet into the picture but not take them further out of it.
    const float allowed = overlook_ ? std::max(feet_below(man), 0.0f) : 0;
    if (overlook_) move_toward(object(), *overlook_, kOverlookRate);
    const Vec3 watched =
        overlook_ ? glm::mix(hips->position(), struck_->position(), kOverlookAim) : struck_->position();
    turn_toward(object(), look_rotation(watched - object().position()), overlook_ ? kOverlookTurnRate : kFallWatchRate);
    if (const float below = feet_below(man); overlook_ && below > allowed)
        object().set_rotation(object().rotation() * from_axis_angle(kRight, below - allowed));
}

// The first of his hips and feet that the level hides from the camera. His hips alone over the rim of a raised pool
// or a low wall left the camera where it stopped, with his legs behind that rim for the rest of the replay. The kerb
// at the foot of a parapet or a railing, which shots and cameras pass, hides him as well: fallen against the planks
// round a tree's platform, he lay behind them with only his head over the top.
std::optional<Vec3> Followbullet::hidden_part(const Object& man) const {
    const Vec3 eye = object().position();
    const auto behind_kerb = [&](Vec3 place) {
        for (const physics::Hit& hit : physics::raycast_all({place, unit(eye - place)}, distance(place, eye), kKerbs))
            if (hit.collider && !hit.collider->trigger && !hit.collider->object().is_inside(man)) return true;
        return false;
    };
    for (const char* part : {"Hips", "FootL", "FootR"})
        if (const ObjectRef bone = man.descendant(part)) {
            const Vec3 place = bone->position();
            if (short_of_scenery(place, eye, &man) != eye || behind_kerb(place)) return place;
        }
    return std::nullopt;
}

// How many degrees the lower of his feet stands below the lowest that the camera keeps them.
float Followbullet::feet_below(const Object& man) const {
    const float view = glm::radians(object().get<Camera>()->field_of_view);
    const float lowest = std::atan((1 - 2 * kFeetAboveFoot) * std::tan(view / 2));
    float below = -90;
    for (const char* part : {"FootL", "FootR"})
        if (const ObjectRef foot = man.descendant(part)) {
            const Vec3 seen = inverse_of(object().rotation()) * (foot->position() - object().position());
            if (seen.z > 0) below = std::max(below, glm::degrees(std::atan2(-seen.y, seen.z) - lowest));
        }
    return below;
}

// Above the line of the shot, short of the spot that it hit but past the cover that hides the man from the camera: a
// camera that stopped as soon as it saw him over that cover had its top across the foot of the picture. The rifle he
// drops is no cover: falling between him and the camera, it sent the camera up over him to look straight down.
Vec3 Followbullet::overlook(const Object& man, Vec3 hidden) const {
    const Object& setup = *object().parent();
    const Vec3 hit = setup.point_to_world({0, 0, reach_});
    const Vec3 level_flight{setup.forward().x, 0, setup.forward().z};
    float back = kOverlookDistance;
    if (const auto cover = first_wall(hidden, object().position(), &man); cover && length(level_flight) > 0.1f) {
        const Vec3 gap = hit - *cover;
        back = std::clamp(dot(Vec3{gap.x, 0, gap.z}, unit(level_flight)) - kPastCover, 0.0f, kOverlookDistance);
    }
    return short_of_scenery(hit, setup.point_to_world({0, 0, reach_ - back}) + kUp * kOverlookHeight, &man);
}

// At any speed the camera trails its goal by six units, so a goal five ahead keeps it just behind the bullet.
void Followbullet::chase(float dist, float Speed) {
    const Vec3 offset = dist > 20 ? Vec3{-0.75f, 0.25f, 5.15f} : dist > 5 ? Vec3{0.25f, 0, 5} : Vec3{0.5f, 0.5f, 2};
    move_toward(object(), object().parent()->point_to_world(Target->local_position() + offset), Speed / 3);
    object().set_position(short_of_scenery(Target->position(), object().position()));
}

void Followbullet::fly(float step) {
    Disablebullet& bullet = *Target->get<Disablebullet>();
    const Ray path{Target->position(), Target->forward()};
    for (const physics::Hit& hit : physics::raycast_all(path, step, kShotMask)) {
        if (!hit.object) continue;
        Target->set_position(hit.point);
        bullet.contact(*hit.object, struck_ && &hit.object->root() == &struck_->root());
        if (Stopnow) return;
    }
    Target->set_position(path.at(step));
    if (Target->local_position().z < reach_ + kOvershoot - 0.01f) return;
    if (struck_) bullet.contact(*struck_, true);
    if (!Stopnow) bullet.finish();
}

void Followbullet::Disablebulletnow() {
    Bulletobj->set_active(false);
    Stopnow = true;
    Nowfollow = false;
    after(kBulletPutAwayAfter, &Followbullet::Disableit);
    if (!Disablebullet::Collisionobj) return;
    play_on(object(), Bullethitsound);
    after(kBoltSoundAfter, &Followbullet::Finalsound);
    UIcontrol::Mee->Showfinalsound();
}

void Followbullet::Disableit() {
    Target->set_active(false);
}

void Followbullet::Finalsound() {
    play_on(object(), Finalreload);
}

void Followbullet::Disablethiscamer() {
    object().set_active(false);
}

void Disablebullet::describe(Fields& f) {
    f("Bloodpart", Bloodpart);
}

void Disablebullet::on_enable() {
    Collisionobj = {};
    if (Level1help::Mee) {
        Level1help::Mee->Killenemies->set_active(false);
        Level1help::Mee->Bgs.at(1)->set_active(false);
        tween::sound(Level1help::Mee->object(), {.volume = 0, .time = 1});
    }
    if (Level2help::Mee) tween::sound(Level2help::Mee->object(), {.volume = 0, .time = 1});
    Leveltarget::Mee->Stoptimer = true;
    if (const auto point = countdown_point()) point->cancel_all();
    Leveltarget::Mee->Muteallplayershooting();
    UIcontrol::Mee->Mutesound();
    tween::sound(Player::Mee->Playersoundsobj, {.volume = 0, .time = 0.01f});
}

void Disablebullet::contact(Object& part, bool is_target) {
    game_time::set_scale(1);
    if (part.name == "Explosionbomb") {
        Followbullet::Mee->Disablebulletnow();
        send_up(part, msg::Blastnow{});
        Followbullet::Mee->after(0, &Followbullet::Disablethiscamer);
        return;
    }
    if (!is_enemy_part(part)) return;

    // Dying retags the head.
    const bool headshot = part.tag == "Enemyhead";
    if (headshot) ++ChecklevelstatusState::Noofheadshots;
    send_up(part, msg::Dieanim{});
    if (headshot)
        push_body_of_head(part, object().forward() * kHeadPush);
    else if (const auto body = part.get<Rigidbody>())
        body->add_force_at(object().forward() * kBodyPush, object().position());
    if (Bloodpart) scene::instantiate(Bloodpart, object().position(), object().rotation())->destroy(kBloodSeconds);
    if (!is_target) return;
    Collisionobj = part;
    finish();
}

void Disablebullet::finish() {
    game_time::set_scale(1);
    Followbullet::Mee->Disablebulletnow();
    // The level cannot end while its deciding kill is left standing, even if something else than this shot made it.
    for (const auto& brain : scene::find_all<MoveAI>())
        if (brain->Isfinishedlevel && !brain->object().get<DisableplayerAI>()->Isdestroyed)
            send(brain->object(), msg::Dieanim{});
    after(kReplayEndsAfter, &Disablebullet::Showfinal);
}

void Disablebullet::Makeenable() {
    Level1help::Mee->Taptocontinue->set_active(true);
}

void Disablebullet::Makeenable2() {
    Level2help::Mee->Tap->set_active(true);
}

void Disablebullet::Showfinal() {
    if (Level1help::Mee) return Makeenable();
    if (Level2help::Mee) return Makeenable2();
    if (!objective_remains()) return;

    UIcontrol& hud = *UIcontrol::Mee;
    Player::Mee->Followbulletsetup->set_active(false);
    hud.Enablecontrols();
    Player::Mee->Maincam->set_active(true);
    Leveltarget::Mee->Stoptimer = false;
    MoveAIState::Islevelcomplete = false;
    hud.Iszoomclicked = hud.Isgunfire = false;
    Camrotate::Diff = 0;
    if (const auto point = countdown_point()) point->Bombtimer();
    hud.Resumesound();
}

}  // namespace holdover
