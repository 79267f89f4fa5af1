#include "game/combat/guns.h"

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "game/combat/helpers.h"
#include "game/combat/shot_effects.h"
#include "game/combat/tutorial_steps.h"
#include "game/combat/ui_control.h"

namespace holdover {
namespace {

constexpr float kModeSwitchSeconds = 0.6f;
constexpr float kLauncherReloadDelay = 0.5f;
constexpr float kLauncherReloadClipSpeed = 1.2f;
constexpr float kBoltDelay = 0.35f;
constexpr float kSniperClickDelay = 0.2f;
constexpr float kFullTurn = 360;
// A part of that name stays dark when the rifle shows again: only a shot lights it.
constexpr std::string_view kMuzzleFlashName = "muzzle_flash";

}  // namespace

void Weaponscript::describe(Fields& f) {
    Firearm::describe(f);
    const std::initializer_list<std::string_view> modes{"none", "semi", "auto", "burst", "launcher"};
    f.choice("firstMode", firstMode, modes);
    f.choice("secondMode", secondMode, modes);
    f.choice("ammoMode", ammoMode, {"Magazines", "Bullets"});
    f("fireRateFirstMode", fireRateFirstMode);
    f("fireRateSecondMode", fireRateSecondMode);
    f("shotsPerBurst", shotsPerBurst);
    f("burstTime", burstTime);
    f("reloadTime", reloadTime);
    f("reloadAnimSpeed", reloadAnimSpeed);
    f("switchModeSound", switchModeSound);
    f("soundReloadLauncher", soundReloadLauncher);
    f("projectile", projectile);
    f("projectiles", projectiles);
    f("projectileSpeed", projectileSpeed);
    f("rocket", rocket);
    f("launchPosition", launchPosition);
    f("canReloadLauncher", canReloadLauncher);
    f("launcherReloadTime", launcherReloadTime);
    f("reloadlauncher", reloadlauncher);
}

void Weaponscript::load() {
    Firearm::load();
    currentMode = firstMode;
    fireRate = fireRateFirstMode;
    if (ammoMode == Ammo::Bullets) magazines *= bulletsPerMag;
}

void Weaponscript::on_disable() {
    Firearm::on_disable();
    bursting = launcjerReload = false;
}

void Weaponscript::on_frame() {
    if ((selected && bulletsLeft == 0) || reload_key_down()) Reload();
    Firearm::on_frame();
    if (input::key_down(Key::X) && secondMode != FireMode::None && canSwicthMode())
        start(currentMode == firstMode ? SecondFireMode() : FirstFireMode());
}

// A launcher's magazine is its one rocket in the tube, so the count that means something to the player is the rockets
// left.
std::string Weaponscript::ammunition_text() const {
    return std::to_string(currentMode == FireMode::Launcher ? projectiles : bulletsLeft);
}

void Weaponscript::Gunfire() {
    switch (currentMode) {
        case FireMode::Semi:
        case FireMode::Auto: fireSemi(); break;
        case FireMode::Burst: start(fireBurst()); break;
        case FireMode::Launcher: fireLauncher(); break;
        case FireMode::None: break;
    }
    if (bulletsLeft > 0)
        isFiring = true;
    else
        Reload();
}

void Weaponscript::fireSemi() {
    if (bulletsLeft <= 0) return start(OutOfAmmo());
    if (reloading || !shot_is_due()) return;
    start_shot_interval();
    fireOneBullet();
}

Routine Weaponscript::fireBurst() {
    if (bulletsLeft <= 0) start(OutOfAmmo());
    if (reloading || bursting || bulletsLeft <= 0 || !shot_is_due()) co_return;
    bursting = true;
    for (int shot = 0; shot < shotsPerBurst; ++shot) {
        if (bulletsLeft > 0) fireOneBullet();
        co_await seconds(burstTime);
    }
    start_shot_interval();
    bursting = false;
}

void Weaponscript::fireOneBullet() {
    flash();
    after(0, &Weaponscript::finish_shot);
    shoot_ray();
}

void Weaponscript::finish_shot() {
    PlayAudioClip(soundFire);
    play_clip("Fire");
    KickBack();
    bulletsLeft = std::max(0, bulletsLeft - 1);
}

// A pull while the tube is being reloaded launches nothing, but still counts as a shot for the interval.
void Weaponscript::fireLauncher() {
    if (projectiles <= 0) return start(OutOfAmmo());
    if (reloading || !interval_is_over()) return;
    start_shot_interval();
    fireProjectile();
}

void Weaponscript::fireProjectile() {
    if (projectiles < 1 || draw || launcjerReload) return;
    --projectiles;

    // It leaves the tube beside the eye and closes in on whatever is under the crosshair.
    const auto sighted = physics::raycast(aim(), range, kShotMask);
    const Vec3 from = launchPosition->position();
    const Vec3 to = sighted ? sighted->point : aim().at(range);
    Rocket& launched = *scene::instantiate(projectile, from, look_rotation(to - from))->get<Rocket>();
    launched.speed = projectileSpeed;
    launched.damage = static_cast<float>(damage);
    play_clip("FireGL");
    // A launch is heard and seen like any shot; a silent rocket leaving the tube would feel broken.
    PlayAudioClip(soundFire);
    flash();
    if (canReloadLauncher) start(ReloadLauncher());
}

Routine Weaponscript::ReloadLauncher() {
    DisableProjectileRenderer();
    if (projectiles == 0) co_return;
    launcjerReload = true;
    co_await seconds(kLauncherReloadDelay);
    PlayAudioClip(soundReloadLauncher);
    play_clip(reloadlauncher.c_str(), kLauncherReloadClipSpeed);
    co_await seconds(launcherReloadTime);
    launcjerReload = false;
}

void Weaponscript::DisableProjectileRenderer() {
    if (rocket) rocket->set_active(false);
    after(launcherReloadTime / 1.5f, &Weaponscript::EnableProjectileRenderer);
}

void Weaponscript::EnableProjectileRenderer() {
    if (rocket && projectiles > 0) rocket->set_active(true);
}

void Weaponscript::Reload() {
    if (!can_reload()) return;
    if (ammoMode == Ammo::Bullets)
        start(top_up());
    else
        start(change_magazine({.clip = "Reload", .clip_speed = reloadAnimSpeed, .seconds = 0, .magazines_used = 1}));
}

Routine Weaponscript::top_up() {
    reloading = true;
    play_clip("Reload", reloadAnimSpeed);
    PlayAudioClip(soundReload);
    co_await seconds(reloadTime);
    const int moved = std::min(magazines, bulletsPerMag - bulletsLeft);
    magazines -= moved;
    bulletsLeft += moved;
    reloading = false;
}

Routine Weaponscript::switch_mode(FireMode mode, float rate) {
    selected = false;
    play_clip("SwitchAnim");
    PlayAudioClip(switchModeSound);
    co_await seconds(kModeSwitchSeconds);
    selected = true;
    currentMode = mode;
    fireRate = rate;
}

Sniper::Sniper() {
    range = 1000;
    inaccuracyIncreaseOverTime = 0.01f;
    drawTime = 1;
    jolts_when_empty_ = false;
    flash_keeps_pending_end_ = true;
}

// Coming back into the hands leaves the scope.
void Sniper::on_enable() {
    if (inScope) Zoom();
    refresh_stats();
    Disablefireeffect();
}

void Sniper::on_frame() {
    Firearm::on_frame();
    if (input::key_down(Key::Z) && !reloading) Zoom();
}

void Sniper::Zoom() {
    const bool entering = !inScope;
    if (inScope) {
        if (aiming) {
            aiming = inScope = false;
            head_for(hipPosition);
            show_model(true);
        }
        move_to(hipPosition);
    } else {
        if (!aiming) {
            aiming = true;
            head_for(aimPosition);
        }
        move_to(aimPosition);
        inScope = true;
        show_model(false);
    }
    if (const ObjectRef overlay = UIcontrol::Mee->Crosshairimage) overlay->set_active(entering);
}

void Sniper::Deselect() {
    Firearm::Deselect();
    inScope = false;
    show_model(true);
}

std::span<const Firearm::Surface> Sniper::surfaces() const {
    static constexpr Surface kSurfaces[] = {
        {"metal", &Sniper::MetalHole, &Sniper::Metalmark}, {"concrete", &Sniper::Concretehole, &Sniper::Groundmark},
        {"wood", &Sniper::Woodhole, &Sniper::Woodmark},    {"Untagged", &Sniper::Untaggedhole, &Sniper::Groundmark},
        {"Dirt", &Sniper::Dirthole, &Sniper::Groundmark},
    };
    return kSurfaces;
}

// The rifle and the hands holding it. A muzzle flash stays dark when they show again: only a shot lights it.
void Sniper::show_model(bool shown) {
    for (const Ref<Renderer>& part : object().get_all_below<Renderer>(true))
        if (!shown || part->object().name != kMuzzleFlashName) part->set_enabled(shown);
}

void Sniper::describe(Fields& f) {
    Firearm::describe(f);
    f("Reloadsound", Reloadsound);
}

// Empty with nothing left to load, it goes on clicking.
void Sniper::after_frame() {
    if (bulletsLeft != 0) return;
    start(OutOfAmmo(kSniperClickDelay));
    start(change_magazine({.clip = "Reload", .clip_speed = 1, .seconds = 1, .magazines_used = 1}));
}

void Sniper::Gunfire() {
    fireSniper();
    if (bulletsLeft > 0) isFiring = true;
}

void Sniper::fireSniper() {
    if (bulletsLeft == 0) return start(OutOfAmmo(kSniperClickDelay));
    if (reloading || !shot_is_due()) return;
    start_shot_interval();
    flash();
    play_detached(soundFire, kShotVolume);
    if (const auto source = object().get<AudioSource>(); source && !source->is_playing()) {
        source->clip = Reloadsound;
        source->play(kBoltDelay);
    }
    play_clip("sniperFire");
    shoot_ray();
    --bulletsLeft;
    KickBack();
    complete_tutorial_step<Level1help>(4);
}

Shortgun::Shortgun() {
    range = 250;
    widening_rate_ = 80;
    has_scope_ = false;
}

void Shortgun::describe(Fields& f) {
    Firearm::describe(f);
    f("pelletsPerShot", pelletsPerShot);
    f("muzzleFlash", muzzleFlash);
}

void Shortgun::on_frame() {
    Firearm::on_frame();
    if (reload_key_down()) Reload();
}

void Shortgun::FireShotgun() {
    if (bulletsLeft == 0) {
        start(OutOfAmmo());
        return Reload();
    }
    if (reloading || !shot_is_due()) return;
    start_shot_interval();
    --bulletsLeft;
    fired_this_frame_ = true;
    PlayAudioClip(soundFire);
    play_clip("ShotgunFire");
    // Pellets pass the layers that the other guns' shots pass, so a guard's sensor or a move point does not stop them
    // short of the man. The pellet that starts the bullet camera puts the gun away.
    for (int pellet = 0; pellet < pelletsPerShot && is_running(); ++pellet) shoot_ray();
}

void Shortgun::after_frame() {
    const bool fired = std::exchange(fired_this_frame_, false);
    if (!muzzleFlash) return;
    muzzleFlash->set_active(fired);
    if (fired) muzzleFlash->rotate({0, 0, random::real(0, kFullTurn)});
}

void Shortgun::Reload() {
    start(change_magazine({.clip = "ShotgunReload", .clip_speed = 0.8f, .seconds = 1, .magazines_used = 2}));
}

void Shortgun::deliver(const physics::Hit& hit) {
    if (hit.object->tag == "Enemy" || hit.object->tag == "Enemyhead") {
        // Like any gun, it says whom it hit: a last kill made with it is filmed on that man, not on an earlier one.
        wound(hit);
        show_hole(Bloodhole, hit.point);
    }
    strike_surface(hit);
}

// Pellets leave no marks, and know stone and timber only by their capitalised tags.
std::span<const Firearm::Surface> Shortgun::surfaces() const {
    static constexpr Surface kSurfaces[] = {
        {"metal", &Shortgun::MetalHole},       {"Concrete", &Shortgun::Concretehole}, {"Wood", &Shortgun::Woodhole},
        {"Untagged", &Shortgun::Untaggedhole}, {"Dirt", &Shortgun::Dirthole},
    };
    return kSurfaces;
}

}  // namespace holdover
