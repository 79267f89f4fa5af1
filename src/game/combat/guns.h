#pragma once

#include "engine/scene/scene.h"
#include "game/combat/firearm.h"
#include "game/state/shared_state.h"

namespace holdover {

// An assault rifle or, in launcher mode, the rocket launcher.
class Weaponscript : public Firearm, public WeaponscriptState {
public:
    enum class FireMode { None, Semi, Auto, Burst, Launcher };
    // What `magazines` counts.
    enum class Ammo { Magazines, Bullets };

    FireMode currentMode = FireMode::None;
    Ammo ammoMode = Ammo::Magazines;
    int projectiles = 20;

    void describe(Fields& f) override;
    void on_frame() override;
    void on_disable() override;
    void Gunfire() override;

private:
    void refresh_stats() override { take_stats<WeaponscriptState>(); }
    void load() override;
    std::string ammunition_text() const override;
    bool shows_spread() const override { return currentMode != FireMode::Launcher; }

    void fireSemi();
    Routine fireBurst();
    void fireOneBullet();
    void finish_shot();
    void fireLauncher();
    void fireProjectile();
    Routine ReloadLauncher();
    void DisableProjectileRenderer();
    void EnableProjectileRenderer();
    void Reload();
    Routine top_up();
    bool canSwicthMode() const { return selected && !draw && !reloading && !launcjerReload; }
    Routine FirstFireMode() { return switch_mode(firstMode, fireRateFirstMode); }
    Routine SecondFireMode() { return switch_mode(secondMode, fireRateSecondMode); }
    Routine switch_mode(FireMode mode, float rate);

    FireMode firstMode = FireMode::None;
    FireMode secondMode = FireMode::None;
    float fireRateFirstMode = 0.1f;
    float fireRateSecondMode = 0.1f;
    int shotsPerBurst = 3;
    float burstTime = 0.07f;
    float reloadTime = 3;
    float reloadAnimSpeed = 1.2f;
    Asset<AudioClip> switchModeSound, soundReloadLauncher;

    Asset<Template> projectile;
    // The rocket that shows on the launcher.
    ObjectRef rocket;
    ObjectRef launchPosition;
    float projectileSpeed = 30;
    bool canReloadLauncher = false;
    float launcherReloadTime = 2;
    std::string reloadlauncher = "reloadlauncher";

    bool bursting = false;
    bool launcjerReload = false;
};

// A bolt-action rifle. Its scope goes on and off at once with each "Zoom": the rifle vanishes and the HUD's overlay
// shows, while the view narrows and widens frame by frame.
class Sniper : public Firearm, public SniperState {
public:
    // The scope view is on.
    bool inScope = false;

    Sniper();

    void describe(Fields& f) override;
    void on_enable() override;
    void on_frame() override;
    void after_frame() override;
    void receive(const msg::Zoom&) override { Zoom(); }
    void Gunfire() override;
    void Deselect() override;
    void Zoom();

private:
    void refresh_stats() override { take_stats<SniperState>(); }
    // The rifle moves only when its scope is switched.
    void follow_aim() override {}
    bool in_scope_view() const override { return inScope; }
    std::span<const Surface> surfaces() const override;
    void show_model(bool shown);
    void fireSniper();

    // The bolt.
    Asset<AudioClip> Reloadsound;
};

// Its pellets all follow the aim. No upgrade reaches it, and it harms nothing but soldiers.
class Shortgun : public Firearm {
public:
    Shortgun();

    void describe(Fields& f) override;
    void on_frame() override;
    void after_frame() override;
    void Gunfire() override { FireShotgun(); }

private:
    void deliver(const physics::Hit& hit) override;
    std::span<const Surface> surfaces() const override;
    void FireShotgun();
    void Reload();

    int pelletsPerShot = 10;
    // Shows for the frame of a shot alone, turned at random about the barrel; it carries its own light.
    ObjectRef muzzleFlash;
    bool fired_this_frame_ = false;
};

}  // namespace holdover
