#include "game/missions/cover_movement.h"

#include <algorithm>
#include <limits>

#include "engine/anim/clip_player.h"
#include "engine/anim/clip_set.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/combat/cameras.h"
#include "game/combat/helpers.h"
#include "game/combat/player.h"
#include "game/combat/tutorial_steps.h"
#include "game/combat/ui_control.h"
#include "game/missions/leveltarget.h"
#include "platform/log.h"

namespace holdover {
namespace {

// Enemies use no cover that is less than this far ahead of the player.
constexpr float kLeastLead = 8;
constexpr float kNearpointRangeCut = 5;
constexpr float kMoveRange = 30;
constexpr float kRunSpeed = 10;
constexpr float kRunTurnRate = 14;
// Slower than this, he keeps the way he faces.
constexpr float kTurningSpeed = 1;
// A run ends this near its end point, in a level that advances toward +z and in one that advances toward -z.
constexpr float kArrivalTowardPlusZ = 1.25f;
constexpr float kArrivalTowardMinusZ = 1.5f;
// From the aim view he first drops into cover, and runs this much later.
constexpr float kDropBeforeRun = 0.9f;
// How often a move point checks whether the player is near enough to go to it.
constexpr float kSurroundingsPeriod = 0.5f;

std::string text_of(Vec3 point) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", point.x, point.y, point.z);
}

bool is_player(Collider& collider) {
    return collider.object().tag == "Player";
}

// The move point that the checker volume belongs to, if `visitor` is an enemy's blocker.
Ref<Disablecollider> blocked_point(Object& volume, Collider& visitor) {
    return visitor.object().name == "Canmovechecker" ? volume.parent()->get<Disablecollider>() : nullptr;
}

// Beyond the taps that any busy moment refuses: a player still rising into the aim view would be lifted into it in
// mid-run, one whose controls are hidden (planting, a cut-away, the level's end) must stay for what is shown, and one
// who has been spotted or run out of time has lost already. The controls are also still hidden for the last moment of
// the glide in after the fly-in, when the briefing has just been dismissed and the markers already show: a tap then
// is taken.
bool may_move() {
    const Player& player = *Player::Mee;
    const UIcontrol& hud = *UIcontrol::Mee;
    const bool was_drag = Camfollow::Mee->Diff == Camfollow::kDragged || Camrotate::Diff == Camfollow::kDragged;
    const bool busy = player.Isrunning || player.Isthrow || player.has_lost() || player.is_rising() ||
                      hud.Isreloading || hud.Isdocking || hud.Isswaping || hud.Iscontrol;
    const bool briefed = Camfollow::Mee->is_handing_over() && hud.briefing_dismissed();
    return !was_drag && !busy && !hud.Isclicked && (hud.controls_shown() || briefed) && game_time::scale() != 0;
}

// Scenery hides a move point; sensors and the player's own body do not.
ObjectRef move_point_along(Ray ray) {
    constexpr auto kMask = LayerMask::all_but(Layer::Parked, Layer::Playerbody, Layer::UInew, Layer::Enemyui);
    for (const physics::Hit& hit : physics::raycast_all(ray, physics::kUnlimited, kMask)) {
        if (is_move_point(*hit.object)) return hit.object;
        if (!hit.collider->trigger) break;
    }
    return {};
}

}  // namespace

void Checkwaypoints::describe(Fields& f) {
    f("Rangetoactive", Rangetoactive);
    f("Playercount", Playercount);
    f("Positionvalue", Positionvalue);
}

void Checkwaypoints::on_start() {
    if (!object().parent()) return;
    for (const ObjectRef& container : object().parent()->children())
        for (const ObjectRef& marker : container->children())
            if (const auto renderer = marker->get<Renderer>()) renderer->set_enabled(false);
}

void Checkwaypoints::on_frame() {
    if (input::key_down(Key::Space)) Checkwaypointsfunc();
}

void Checkwaypoints::Checkwaypointsfunc() {
    if (Leveltarget::Mee->Issnipermode || (Positionvalue != "z" && Positionvalue != "x")) return;
    const Vec3 Playerpos = Player::Mee->object().position();
    const Vec3 advance = (Positionvalue == "z" ? kForward : kRight) * direction();
    for (const ObjectRef& point : object().children()) {
        const Vec3 offset = point->position() - Playerpos;
        const float range = Rangetoactive - (point->name == "Nearpoint" ? kNearpointRangeCut : 0);
        point->set_active(length(offset) <= range && dot(offset, advance) > kLeastLead);
    }
}

void Disablecollider::describe(Fields& f) {
    f("Times", Times);
    f("Arrowobj", Arrowobj);
    f("Ischecknotrequire", Ischecknotrequire);
    f("Bombobj", Bombobj);
    f("Nextpointtogo", Nextpointtogo);
    f("Explosionobj", Explosionobj);
    f("Cameraobj", Cameraobj);
    f("Bombdiffuse", Bombdiffuse);
    f("Bombplantsound", Bombplantsound);
    f("Bombtimersound", Bombtimersound);
    f("working_sound", working_sound_);
}

// Taken once: a point that is switched off while parked would come back with the parked tag.
void Disablecollider::on_create() {
    str = object().tag;
}

void Disablecollider::on_enable() {
    watch_surroundings();
}

void Disablecollider::watch_surroundings() {
    cancel(&Disablecollider::Checksurroundings);
    if (!Ischecknotrequire) every(0, kSurroundingsPeriod, &Disablecollider::Checksurroundings);
}

void Disablecollider::on_start() {
    if (const auto renderer = object().get<Renderer>()) renderer->set_enabled(false);
    prepare_objective();
}

void Disablecollider::Disablecanmove() {
    object().tag = "Canmoveidle";
    object().layer = Layer::Parked;
    Arrowobj->set_active(false);
}

void Disablecollider::Enablecanmove() {
    if (Times < 1 || count != 0) return;
    // A point whose marker the mission has not brought in yet cannot be tapped blind.
    if (!Arrowobj->parent()->active_self()) return Disablecanmove();
    object().tag = str;
    object().layer = Layer::Sensors;
    Arrowobj->set_active(true);
}

void Disablecollider::Checksurroundings() {
    if (Istriggering) return;
    if (distance(object().position(), Player::Mee->object().position()) < kMoveRange)
        Enablecanmove();
    else
        Disablecanmove();
}

void Disablecollider::count_visit() {
    Disablecanmove();
    if (count != 0) return;
    --Times;
    count = 1;
}

void Disablecollider::on_trigger_enter(Collider& other) {
    if (!is_player(other)) return;
    if (is_objective())
        begin_objective();
    else
        log::info("reached check point");
    count_visit();
}

void Disablecollider::on_trigger_exit(Collider& other) {
    if (!is_player(other) || object().name == "Bombplace") return;
    count = 0;
    Enablecanmove();
}

void Checkcanmoveobject::on_start() {
    object().layer = Layer::Parked;
}

void Checkcanmoveobject::on_trigger_stay(Collider& other) {
    if (const auto point = blocked_point(object(), other)) {
        point->Disablecanmove();
        point->Istriggering = true;
    }
}

void Checkcanmoveobject::on_trigger_exit(Collider& other) {
    if (const auto point = blocked_point(object(), other)) {
        point->Enablecanmove();
        point->Istriggering = false;
    }
}

void Movetothis::describe(Fields& f) {
    f("Destobj", Destobj);
    f("Cam", Cam);
}

void Movetothis::on_frame() {
    if (!input::pointer_up() || !may_move()) return;
    const ObjectRef point = move_point_along(Cam->screen_ray(input::pointer_position()));
    if (!point) return;

    Player& player = *Player::Mee;
    Pos = point->position();
    player.Movestring = point->tag;
    UIcontrol::Mee->Iscontrol = true;
    if (player.is_aiming()) {
        player.Dockmove();
        after(kDropBeforeRun, &Movetothis::Moveit);
    } else {
        Moveit();
    }
    player.hide_target_icons();
}

// The run ends one unit short of the point, which marks the cover itself.
void Movetothis::Moveit() {
    const bool backwards = Checkwaypoints::Mee->Playercount == 1;
    if (!backwards) log::info("In else");
    AIMOVE::Mee->Movetopos(Pos - kForward * Checkwaypoints::Mee->direction());
    if (backwards) log::info("In if");
}

void AIMOVE::on_create() {
    Mee = this;
    if (!object().get<CharacterController>()) object().add<CharacterController>();
    Meshagent = object().get<NavAgent>();
}

void AIMOVE::Movetopos(Vec3 Pos) {
    // The escape and the pick-up send him too, and a fallen player is not dragged along the ground.
    if (Player::Mee->has_lost()) return;
    Difftocompare = Checkwaypoints::Mee->Playercount == 1 ? kArrivalTowardMinusZ : kArrivalTowardPlusZ;
    waypoint = Player::Mee->Maincam->get<Movetothis>()->Destobj;
    waypoint->set_position(Pos);
    log::info("pos={}waypointpos={}", text_of(Pos), text_of(waypoint->position()));
    Meshagent->set_enabled(true);
    Meshagent->speed = kRunSpeed;
    Meshagent->set_destination(Pos);
    log::info("MeshAgent dest={}", text_of(Meshagent->destination()));
    Player::Mee->Run();
}

void AIMOVE::after_frame() {
    const Vec3 velocity = Meshagent->velocity();
    if (length(velocity) > kTurningSpeed) turn_toward(object(), from_euler({0, yaw_of(velocity), 0}), kRunTurnRate);
    if (distance(object().position(), waypoint->position()) >= Difftocompare) return;

    Player::Mee->hide_target_icons();
    Player::Mee->Idle();
    UIcontrol& hud = *UIcontrol::Mee;
    hud.Isbombs = hud.Isknifes = hud.Iscontrol = false;
    complete_tutorial_step<Level2help>(4);
}

void MarkerFade::describe(Fields& f) {
    f("clear", clear);
    f("gone", gone);
    f("running_clear", running_clear);
    f("running_gone", running_gone);
}

// A mission's badge hangs from its marker and goes with it.
void MarkerFade::on_create() {
    faded_ = object().get_all_below<Renderer>(true);
}

void MarkerFade::after_frame() {
    const Ref<Camera> camera = Camera::main();
    if (!camera) return;
    const float away = distance(camera->object().position(), object().position());
    const bool running = Player::Mee && Player::Mee->Isrunning && running_clear > running_gone;
    const float whole = running ? running_clear : clear, none = running ? running_gone : gone;
    const float opacity = std::clamp((away - none) / (whole - none), 0.0f, 1.0f);
    for (const Ref<Renderer>& renderer : faded_)
        if (renderer) renderer->opacity = opacity;
}

void MarkerLift::on_create() {
    // Its point is the nearest object above it with a box: its parent on a cover, further up on a mission's point.
    for (ObjectRef above = object().parent(); above; above = above->parent())
        if (const auto box = above->get<BoxCollider>()) {
            point_ = above;
            centre_ = box->center();
            half_ = box->size() / 2.0f;
            break;
        }
    if ((badge_ = object().child("Badge"))) badge_rest_ = badge_->local_position();
    rest_ = object().local_position();
    // The farthest that any of its clips' waves carries it up or down.
    if (const auto player = object().get<ClipPlayer>(); player && player->clips)
        for (const anim::Clip& clip : player->clips->clips) {
            float reach = 0;
            for (const anim::Wave& wave : clip.waves)
                if (player->clips->tracks[wave.track].name == ".") reach += std::abs(wave.position.y);
            bob_ = std::max(bob_, reach);
        }
}

std::pair<float, float> MarkerLift::room_across(Vec3 eye, Vec3 middle, Vec3 right, float width) const {
    const ObjectRef point = point_;
    if (!point) return {0, 0};
    const Vec3 from = point->point_to_local(eye) - centre_;
    const Vec3 at = point->point_to_local(middle) - centre_;
    const Vec3 along = point->point_to_local(middle + right) - centre_ - at;
    // Whether a tap where the view puts `middle + right * t` finds the box: the ray from the eye through it meets it.
    const auto reaches = [&](float t) {
        const Vec3 toward = at + along * t - from;
        float enter = 0, leave = std::numeric_limits<float>::infinity();
        for (int axis = 0; axis < 3; ++axis) {
            constexpr float kParallel = 1e-6f;
            if (std::abs(toward[axis]) < kParallel) {
                if (std::abs(from[axis]) > half_[axis]) return false;
                continue;
            }
            const float a = (-half_[axis] - from[axis]) / toward[axis], b = (half_[axis] - from[axis]) / toward[axis];
            enter = std::max(enter, std::min(a, b));
            leave = std::min(leave, std::max(a, b));
        }
        return enter <= leave;
    };
    // Those rays that meet it make one run along `right`, around the middle, which is in the box.
    const auto edge = [&](float sign) {
        constexpr float kFarthest = 50;
        if (reaches(sign * kFarthest)) return sign * kFarthest;
        float in = 0, out = kFarthest;
        for (int step = 0; step < 20; ++step) {
            const float half_way = (in + out) / 2;
            (reaches(sign * half_way) ? in : out) = half_way;
        }
        return sign * in;
    };
    if (!reaches(0)) return {0, 0};
    const float low = edge(-1) + width / 2, high = edge(1) - width / 2;
    return low <= high ? std::pair{low, high} : std::pair{0.0f, 0.0f};
}

void MarkerLift::after_frame() {
    constexpr float kMiddle = 0.5f;
    // How far it keeps from the screen's sides, in HUD units, as an enemy's name does.
    constexpr float kSideMargin = 0.1f;
    drawn_on_hud_.reset();
    const auto sprite = object().get<SpriteRenderer>();
    if (!sprite || sprite->size.x <= 0 || sprite->size.y <= 0) return;
    sprite->pivot = Vec2(kMiddle);
    const Ref<Camera> camera = Camera::main();
    const Ref<UIcontrol> hud = UIcontrol::Mee;
    if (!camera || !hud || !hud->Cam || !camera->culling.has(object().layer)) return;

    const Vec3 middle = object().position();
    if (camera->world_to_viewport(middle).z <= camera->near_plane) return;
    const auto on_hud = [&](Vec3 place) {
        const Vec3 at = camera->world_to_viewport(place);
        return hud->Cam->viewport_to_world({at.x, at.y, 1});
    };
    // A billboard's width lies along the camera's right.
    const Vec3 right = camera->object().right();
    const Vec3 at = on_hud(middle);
    const float per_unit_across = on_hud(middle + right).x - at.x;
    const float per_unit_up = on_hud(middle + camera->object().up()).y - at.y;
    if (per_unit_across <= 0 || per_unit_up <= 0) return;

    const auto disc = badge_ ? badge_->get<SpriteRenderer>() : nullptr;
    const float badge_size = disc ? disc->size.y * std::abs(badge_->world_scale().y) : 0;
    const Camera& overlay = *hud->Cam;
    const float centre = overlay.object().position().x;
    // How far along `right` something that wide at `place` may go and stay inside the screen's sides.
    const auto inside = [&](Vec3 place, float wide) {
        const float seen = on_hud(place).x, per_unit = on_hud(place + right).x - seen;
        const float reach = overlay.size * overlay.aspect() - per_unit * wide / 2 - kSideMargin;
        constexpr float kEverywhere = std::numeric_limits<float>::infinity();
        if (per_unit <= 0) return std::pair{-kEverywhere, kEverywhere};
        return std::pair{(centre - reach - seen) / per_unit, (centre + reach - seen) / per_unit};
    };
    // The marker and its badge each keep inside them. The badge is measured where it hangs: in a view that looks down,
    // it leans out toward the side further than the marker below it, and at 4:3 it was cut there.
    auto [low, high] = inside(middle, sprite->size.x);
    if (disc) {
        const auto [badge_low, badge_high] = inside(object().point_to_world(badge_rest_), badge_size);
        low = std::max(low, badge_low);
        high = std::min(high, badge_high);
    }
    // One wider than the screen, as a marker close to the eye can be, has no place to slide to and stays.
    float across = 0;
    if (low < high) {
        const auto [least, most] =
            room_across(camera->object().position(), middle, right, std::max(sprite->size.x, badge_size));
        across = std::clamp(std::clamp(0.0f, low, high), least, most);
    }

    // Held over a button it bobs wholly above it, from the lowest point of its bob up, and a badge held under a plate
    // wholly below it.
    const ObjectRef parent = object().parent();
    const auto in_world = [&](Vec3 local) { return parent ? parent->point_to_world(local) : local; };
    const Vec3 rest = in_world(rest_);
    const Vec3 bob = in_world(rest_ + Vec3(0, bob_, 0)) - rest;
    const Vec3 held = on_hud(rest - bob + right * across);
    float up = (hud->raised_clear_of_buttons(held, per_unit_up * sprite->size.y / 2).y - held.y) / per_unit_up;
    // A badge that a plate at the top of the screen would hide brings the marker down with it until it clears.
    const Vec3 lifted = camera->object().up();
    if (disc) {
        const Vec3 badge_top = object().point_to_world(badge_rest_) - (middle - rest) + bob;
        const Vec3 badge_at = on_hud(badge_top + right * across + lifted * up);
        up += (hud->lowered_clear_of_plates(badge_at, per_unit_up * badge_size / 2).y - badge_at.y) / per_unit_up;
    } else if (const Vec3 top = on_hud(rest + bob + right * across + lifted * up);
               top.y > overlay.object().position().y) {
        // A cover's marker in the top half of the screen comes down likewise from under a plate there, as the clock's,
        // and from above the screen's top; lower down it keeps where the buttons leave it.
        const float half = per_unit_up * std::max(sprite->size.x, sprite->size.y) / 2;
        up += (hud->lowered_clear_of_plates(top, half).y - top.y) / per_unit_up;
    }
    const float height = point_ ? point_->point_to_local(middle).y : object().local_position().y;
    const float room_up = centre_.y + half_.y - height, room_down = centre_.y - half_.y - height;
    up = std::clamp(up, std::min(room_down, 0.0f), std::max(room_up, 0.0f));
    // One that fades as the camera comes up to it lets go as it fades, so that a marker which a run passes leaves by
    // the side, where it was held in, faint and several times its size, over the player running by.
    across *= sprite->opacity;
    up *= sprite->opacity;
    sprite->pivot = {kMiddle - across / sprite->size.x, kMiddle - up / sprite->size.y};
    constexpr float kShown = 0.5f;
    if (sprite->enabled() && sprite->opacity >= kShown) {
        const Vec3 shift = right * across + lifted * up;
        const Vec2 lowest(on_hud(rest - bob + shift)), highest(on_hud(rest + bob + shift));
        const Vec2 half = Vec2(per_unit_across, per_unit_up) * sprite->size / 2.0f;
        const Vec2 corner = glm::min(lowest, highest) - half;
        const Vec2 size = glm::abs(highest - lowest) + 2.0f * half;
        drawn_on_hud_ = Rect{corner.x, corner.y, size.x, size.y};
    }
    if (badge_) {
        const Vec3 shift = right * across + lifted * up;
        badge_->set_local_position(badge_rest_ + object().point_to_local(middle + shift) -
                                   object().point_to_local(middle));
    }
}

}  // namespace holdover
