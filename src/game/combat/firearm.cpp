#include "game/combat/firearm.h"

#include "engine/anim/clip_player.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/gui.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/text.h"
#include "game/combat/helpers.h"
#include "game/combat/player.h"
#include "game/combat/shot_effects.h"
#include "game/combat/ui_control.h"
#include "game/missions/vans.h"
#include "game/tutorial/lessons.h"
#include "platform/log.h"

namespace holdover {
namespace {

constexpr float kWeaponViewAtHip = 50;
constexpr float kWeaponViewAiming = 40;
// The weapon camera widens this much faster than the view.
constexpr float kWeaponViewWidening = 1.25f;
constexpr float kBarrelPush = 200;
// Marks on this floor lie flat on it, whatever way the other marks are turned.
constexpr std::string_view kFlatFloorName = "Basecube";
constexpr float kFlatFloorTurn = 90;
constexpr float kDryFireSeconds = 0.2f;
constexpr float kDryFireClipSpeed = 2;
constexpr float kViewWhenPutAway = 60;
constexpr float kZoomDelay = 0.25f;
constexpr float kSpreadPixels = 6;
// Crosshair sprites have their own size on a screen this high.
constexpr float kCrosshairScreenHeight = 600;
// Where tracers start, as seen from the eye.
const Vec3 kTracerStartAtHip{0.16f, -0.13f, 1.2f};
const Vec3 kTracerStartAiming{0, -0.12f, 1.2f};
// The screen's shape that the guns are posed for.
constexpr float kPosedAspect = 16.0f / 9;

void draw_centred(const Asset<Sprite>& sprite, Vec2 centre, Vec2 size) {
    gui::draw({centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y}, sprite);
}

void remember_for_replay(const physics::Hit& hit) {
    UIcontrol::Mee->last_hit = hit.object;
    UIcontrol::Mee->last_hit_offset = hit.object->point_to_local(hit.point);
}

}  // namespace

void Firearm::describe(Fields& f) {
    f("damage", damage);
    f("bulletsPerMag", bulletsPerMag);
    f("magazines", magazines);
    f("FOV", FOV);
    f("fireRate", fireRate);
    f("range", range);
    f("weaponAnim", weaponAnim);
    f("drawTime", drawTime);
    f("soundDraw", soundDraw);
    f("soundFire", soundFire);
    f("soundReload", soundReload);
    f("soundEmpty", soundEmpty);
    f("Fireeffect", Fireeffect);
    f("fireeffectrate", fireeffectrate);
    f("Gunobj", Gunobj);
    f("Handsobj", Handsobj);
    f("hipPosition", hipPosition);
    f("aimPosition", aimPosition);
    f("aimSpeed", aimSpeed);
    f("zoomSpeed", zoomSpeed);
    f("kickUpside", kickUpside);
    f("kickSideways", kickSideways);
    f("baseInaccuracyAIM", baseInaccuracyAIM);
    f("maxInaccuracyAIM", maxInaccuracyAIM);
    f("baseInaccuracyHIP", baseInaccuracyHIP);
    f("maxInaccuracyHIP", maxInaccuracyHIP);
    f("inaccuracyIncreaseOverTime", inaccuracyIncreaseOverTime);
    f("crosshairFirstModeHorizontal", crosshairFirstModeHorizontal);
    f("crosshairFirstModeVertical", crosshairFirstModeVertical);
    f("crosshairSecondMode", crosshairSecondMode);
    f("Metal", Metal);
    f("Concrete", Concrete);
    f("Wood", Wood);
    f("Dirt", Dirt);
    f("Blood", Blood);
    f("untagged", untagged);
    f("Metalmark", Metalmark);
    f("Woodmark", Woodmark);
    f("Groundmark", Groundmark);
    f("silenced_model", silenced_model_);
    f("silenced_sound", silenced_sound_);
    f.handler("DrawWeapon", this, &Firearm::DrawWeapon);
    f.handler("Deselect", this, &Firearm::Deselect);
    f.handler("Makeit", this, &Firearm::Makeit);
}

bool Firearm::forces_tutorial_scope() {
    return in_tutorial();
}

// A gun bought with its silencer shows it and sounds like it; the weapon set still decides what counts as silent.
void Firearm::fit_silencer() {
    if (!silenced_model_) return;
    Gunobj->get<MeshRenderer>()->model = silenced_model_;
    soundFire = silenced_sound_;
    Fireeffect = {};
}

void Firearm::on_create() {
    weaponCamera = object().get_above<Camera>();
    mainCamera = weaponCamera->object().child("Cameraweapon")->get<Camera>();
    hold_for_screen();
}

// On a screen wider than the guns are posed for, the buttons fitted to its edges move out with them, and the gun at
// the hip moves out too, so that it lies among them as it does there instead of running under the COVER button: each
// point of it keeps its share of the screen's width. Aiming down the sights stays where it is.
void Firearm::hold_for_screen() {
    widening_ = std::max(screen::aspect() / kPosedAspect, 1.0f);
    const ObjectRef rig = object().child("Rig");
    const float grip = hipPosition.x + (rig ? rig->local_position().x : 0);
    hipPosition.x += grip * (widening_ - 1);
    object().set_local_position(hipPosition);
}

void Firearm::on_enable() {
    refresh_stats();
    Iszoom = false;
    set_aiming(false);
    Disablefireeffect();
    object().set_local_position(hipPosition);
}

void Firearm::make_ready() {
    refresh_stats();
    if (!std::exchange(loaded_, true)) {
        load();
        make_holes();
    }
    UIcontrol::Mee->Noofbullets->text = ammunition_text();
}

void Firearm::on_disable() {
    if (UIcontrol::Mee && blocks_hud_) UIcontrol::Mee->Isreloading = false;
    if (UIcontrol::Mee && UIcontrol::Mee->Crosshairimage && aiming) UIcontrol::Mee->Crosshairimage->set_active(false);
    reloading = playing = draw = blocks_hud_ = false;
    selected = true;
}

void Firearm::on_frame() {
    if (selected) UIcontrol::Mee->Noofbullets->text = ammunition_text();
    follow_aim();
    adjust_fields_of_view();
    widen_spread();
}

Routine Firearm::bring_up() {
    draw = true;
    PlayAudioClip(soundDraw);
    play_clip("Draw");
    co_await seconds(drawTime);
    reloading = draw = false;
    selected = true;
}

void Firearm::Deselect() {
    selected = Iszoom = false;
    set_aiming(false);
    mainCamera->field_of_view = kViewWhenPutAway;
    weaponCamera->field_of_view = kWeaponViewAtHip;
    object().set_local_position(hipPosition);
}

Routine Firearm::zoom_shortly(bool wanted) {
    co_await seconds(kZoomDelay);
    Iszoom = wanted;
}

std::string Firearm::ammunition_text() const {
    return std::to_string(bulletsPerMag) + "/" + std::to_string(bulletsLeft);
}

void Firearm::set_aiming(bool aim) {
    const bool changed = aim != aiming;
    aiming = aim;
    if (!changed || !has_scope_) return;
    for (const ObjectRef& part : {Gunobj, Handsobj})
        if (part) part->set_active(!aim);
    if (const ObjectRef overlay = UIcontrol::Mee->Crosshairimage) overlay->set_active(aim);
}

void Firearm::follow_aim() {
    if (!reloading) Iszoom ? Zoomin() : Zoomout();
}

void Firearm::Zoomin() {
    if (!aiming) head_for(aimPosition);
    set_aiming(true);
    move_to(aimPosition);
}

void Firearm::Zoomout() {
    if (aiming) head_for(hipPosition);
    set_aiming(false);
    move_to(hipPosition);
}

void Firearm::head_for(Vec3 target) {
    path_length_ = distance(object().local_position(), target);
}

// A move takes `aimSpeed` however far it has to go, also when it turns back halfway.
void Firearm::move_to(Vec3 position) {
    const float step = path_length_ * game_time::delta() / aimSpeed;
    object().set_local_position(move_towards(object().local_position(), position, step));
}

void Firearm::adjust_fields_of_view() {
    const auto adjust = [&](Camera& camera, float zoomed, float wide, float widening) {
        float& view = camera.field_of_view;
        view = aiming ? std::max(zoomed, view - zoomed / zoomSpeed * game_time::delta())
                      : std::min(wide, view + widening * game_time::delta());
    };
    adjust(*mainCamera, static_cast<float>(FOV), kHipFieldOfView, widening_rate_);
    adjust(*weaponCamera, kWeaponViewAiming, kWeaponViewAtHip, widening_rate_ * kWeaponViewWidening);
}

void Firearm::widen_spread() {
    baseInaccuracy = aiming ? baseInaccuracyAIM : baseInaccuracyHIP;
    maximumInaccuracy = aiming ? maxInaccuracyAIM : maxInaccuracyHIP;
    if (isFiring) triggerTime += inaccuracyIncreaseOverTime;
    // A scene may set the floor above the cap; the floor wins.
    triggerTime = std::max(std::min(triggerTime, maximumInaccuracy), baseInaccuracy);
    if (!shot_is_due()) isFiring = false;
}

// A gun without a scope keeps its crosshair while aiming: nothing else would show where it points. No crosshair is
// drawn over a paused screen, whose panel is in the middle of it.
void Firearm::on_gui() {
    if (!selected || game_time::scale() == 0 || (aiming && has_scope_)) return;
    const Vec2 centre = screen::size() / 2.0f;
    const float scale = screen::size().y / kCrosshairScreenHeight;
    if (crosshairSecondMode) draw_centred(crosshairSecondMode, centre, crosshairSecondMode->size() * scale / 2.0f);
    if (!crosshairFirstModeHorizontal || !shows_spread()) return;

    // Each piece keeps half its length clear of the centre, and the spread on top of that.
    const Vec2 size = crosshairFirstModeHorizontal->size() * scale;
    const Vec2 reach = size + triggerTime * kSpreadPixels * scale;
    for (const float side : {-1.0f, 1.0f}) {
        draw_centred(crosshairFirstModeHorizontal, centre + Vec2{side * reach.x, 0}, size);
        draw_centred(crosshairFirstModeVertical, centre + Vec2{0, side * reach.y}, size);
    }
}

Ray Firearm::aim() const {
    return {mainCamera->object().position(), mainCamera->object().forward()};
}

void Firearm::shoot_ray() {
    const Ray ray = aim();
    const auto hit = physics::raycast(ray, range, kShotMask);
    // Every shot answers with a streak to where it struck, so that a miss can be seen and corrected.
    const Vec3 from_hip{kTracerStartAtHip.x * widening_, kTracerStartAtHip.y, kTracerStartAtHip.z};
    const Vec3 start = mainCamera->object().point_to_world(aiming ? kTracerStartAiming : from_hip);
    ShotEffects::Mee->show_tracer(start, hit ? hit->point : ray.at(range));
    if (!hit) return;
    if (hit->object->name == "Gunobj") log::info("Parent{}", hit->object->root().name);
    deliver(*hit);
}

void Firearm::wound(const physics::Hit& hit) {
    UIcontrol::Mee->Finalhit = "Enemy";
    UIcontrol::Mee->Enemyname = hit.object->root().name;
    remember_for_replay(hit);
    if (hit.object->tag == "Enemyhead")
        send_up(hit.object, msg::Headshot{});
    else
        send_up(hit.object, msg::Checkhealth{static_cast<float>(damage)});
}

void Firearm::make_holes() {
    const std::pair<ObjectRef Firearm::*, const Asset<Template>*> kinds[] = {
        {&Firearm::MetalHole, &Metal}, {&Firearm::Concretehole, &Concrete}, {&Firearm::Woodhole, &Wood},
        {&Firearm::Dirthole, &Dirt},   {&Firearm::Bloodhole, &Blood},       {&Firearm::Untaggedhole, &untagged},
    };
    for (const auto& [hole, source] : kinds) {
        if (!*source) continue;
        this->*hole = scene::instantiate(*source, Vec3(0));
        (this->*hole)->set_active(false);
    }
}

std::span<const Firearm::Surface> Firearm::surfaces() const {
    static constexpr Surface kSurfaces[] = {
        {"metal", &Firearm::MetalHole, &Firearm::Metalmark}, {"concrete", &Firearm::Concretehole, &Firearm::Metalmark},
        {"wood", &Firearm::Woodhole, &Firearm::Woodmark},    {"Untagged", &Firearm::Untaggedhole, &Firearm::Metalmark},
        {"Dirt", &Firearm::Dirthole, &Firearm::Metalmark},
    };
    return kSurfaces;
}

void Firearm::strike_surface(const physics::Hit& hit) {
    for (const Surface& surface : surfaces()) {
        if (hit.object->tag != surface.tag) continue;
        show_hole(this->*surface.hole, hit.point);
        if (surface.mark) leave_mark(this->*surface.mark, hit);
    }
}

void Firearm::show_hole(const ObjectRef& hole, Vec3 point) {
    if (!hole) return;
    hole->set_position(point);
    replay(*hole);
}

// Marks stay for the rest of the level, on whatever they were left.
void Firearm::leave_mark(const Asset<Template>& mark, const physics::Hit& hit) const {
    if (!mark) return;
    const Quat turn = hit.object->name == kFlatFloorName ? from_euler({kFlatFloorTurn, 0, 0}) : Groundmark->rotation();
    const ObjectRef pit = scene::instantiate(mark, hit.point, turn);
    // On what moves, a van or a helicopter, the pit goes along with it.
    if (pit && !hit.object->is_static) pit->set_parent(hit.object);
}

void Firearm::deliver(const physics::Hit& hit) {
    Object& struck = *hit.object;
    if (is_enemy_part(struck)) {
        wound(hit);
        show_hole(Bloodhole, hit.point);
    }
    strike_surface(hit);
    // Whoever a blast kills gets no bullet camera.
    if (struck.tag == "Explosionbarell" || struck.name.starts_with("Explosionbomb"))
        UIcontrol::Mee->Finalhit = "Barell";
    // The replay's bullet sets it off. While the vans stand the bomb ignores a blast, and a replay would leave the
    // clock stopped and the guards silent.
    if (struck.name == "Explosionbomb" && !Vehicle::Isstop) {
        remember_for_replay(hit);
        Player::Mee->Enablefollowbullet();
    }
    if (struck.name == "Explosionbomb_Save") send_up(struck, msg::Safeblast{});
    if (struck.tag == "Hostage") send_up(struck, msg::Death{});
    if (struck.tag == "Explosionbarell") send_up(struck, msg::Blastnow{});
    if (struck.tag == "Normalbarell")
        if (const auto body = struck.get<Rigidbody>()) body->add_force_at(aim().direction * kBarrelPush, hit.point);
}

void Firearm::flash() {
    if (!Fireeffect || in_scope_view()) return;
    replay(*Fireeffect);
    if (!flash_keeps_pending_end_) cancel(&Firearm::Disablefireeffect);
    after(fireeffectrate, &Firearm::Disablefireeffect);
}

void Firearm::Disablefireeffect() {
    if (Fireeffect) Fireeffect->set_active(false);
}

void Firearm::KickBack() {
    Object& view = weaponCamera->object();
    view.set_local_euler(view.local_euler() - Vec3{kickUpside, random::real(-kickSideways, kickSideways), 0});
}

void Firearm::play_clip(const char* clip, float speed) {
    if (!weaponAnim) return;
    weaponAnim->set_speed(clip, speed);
    weaponAnim->restart(clip);
}

// Detached, because a reload or the bullet camera hides the gun while it still rings.
void Firearm::PlayAudioClip(const Asset<AudioClip>& sound) {
    play_detached(sound, kShotVolume, random::real(0.95f, 1.05f));
}

Routine Firearm::OutOfAmmo(float wait) {
    if (reloading || playing) co_return;
    playing = true;
    if (wait > 0) co_await seconds(wait);
    PlayAudioClip(soundEmpty);
    if (jolts_when_empty_) play_clip("Fire", kDryFireClipSpeed);
    co_await seconds(kDryFireSeconds);
    playing = false;
}

bool Firearm::reload_key_down() const {
    return selected && input::key_down(Key::R);
}

Routine Firearm::change_magazine(MagazineChange change) {
    if (!can_reload()) co_return;
    reloading = blocks_hud_ = true;
    UIcontrol::Mee->Isreloading = true;
    play_clip(change.clip, change.clip_speed);
    PlayAudioClip(soundReload);
    co_await seconds(change.seconds);
    bulletsLeft = bulletsPerMag;
    magazines -= change.magazines_used;
    reloading = blocks_hud_ = isFiring = false;
    UIcontrol::Mee->Noofbullets->text = ammunition_text();
    Player::Mee->Reload();
}

}  // namespace holdover
