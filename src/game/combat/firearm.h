#pragma once

#include <span>
#include <string_view>

#include "engine/physics/physics.h"
#include "game/state/messages.h"

namespace holdover {

class AudioClip;
class Camera;
class ClipPlayer;
class Model;
class Sprite;
class Template;

// What every first-person gun has: a magazine, a ray through the crosshair, the move between hip and aim with its
// fields of view, kick, flash and sounds. Hiding a gun lowers it and cuts short whatever it was doing.
class Firearm : public Component, public Receives<msg::Gunfire>, public Receives<msg::Zoom> {
public:
    static constexpr float kHipFieldOfView = 40;

    int damage = 50;
    int bulletsPerMag = 50;
    int bulletsLeft = 0;
    // Spare magazines, or loose bullets.
    int magazines = 5;
    // Zoomed field of view.
    int FOV = 40;
    // The player asked for the aiming position.
    bool Iszoom = false;

    void describe(Fields& f) override;
    void on_create() override;
    void on_enable() override;
    void on_start() override { make_ready(); }
    void on_frame() override;
    void on_gui() override;
    void on_disable() override;
    void receive(const msg::Gunfire&) override { Gunfire(); }
    void receive(const msg::Zoom&) override { Iszoom = !Iszoom; }

    virtual void Gunfire() = 0;
    // For scene controls: bringing the gun up, during which it cannot fire; putting it away; a delayed change of aim.
    void DrawWeapon() { start(bring_up()); }
    virtual void Deselect();
    void Makeit(bool value) { start(zoom_shortly(value)); }

    // Loads the gun if it has never been drawn, and shows its ammunition on the HUD. It may still be hidden.
    void make_ready();
    // The line that a shot would take now.
    Ray aim() const;

protected:
    static constexpr float kShotVolume = 0.7f;

    // What a shot leaves on a surface of one tag: the gun's own hole effect, and a mark of its own if any.
    struct Surface {
        std::string_view tag;
        ObjectRef Firearm::*hole;
        Asset<Template> Firearm::*mark = nullptr;
    };

    // How a gun changes a whole magazine.
    struct MagazineChange {
        const char* clip;
        float clip_speed;
        float seconds;
        int magazines_used;
    };

    // Takes the stats that the menus published; until they have, the scene's values stand.
    template <class Stats>
    void take_stats() {
        if (forces_tutorial_scope()) Stats::Scopevalue = kTutorialScope;
        if (Stats::Powervalue > 0) damage = static_cast<int>(Stats::Powervalue);
        if (Stats::Magazinesvalue > 0) bulletsPerMag = static_cast<int>(Stats::Magazinesvalue);
        if (Stats::Scopevalue > 0) FOV = static_cast<int>(Stats::Scopevalue);
        if (Stats::Silencevalue == 1) fit_silencer();
    }

    virtual void refresh_stats() {}
    virtual void load() { bulletsLeft = bulletsPerMag; }
    virtual std::string ammunition_text() const;
    virtual void deliver(const physics::Hit& hit);
    virtual bool shows_spread() const { return true; }
    virtual std::span<const Surface> surfaces() const;
    // Moves the gun between hip and aim as the player asks; a reload holds it where it is.
    virtual void follow_aim();
    // Looking through the scope, where the shot shows no flash.
    virtual bool in_scope_view() const { return Iszoom && has_scope_; }

    bool interval_is_over() const { return game_time::now() > nextFireTime; }
    bool shot_is_due() const { return !draw && interval_is_over(); }
    void start_shot_interval() { nextFireTime = game_time::now() + fireRate; }
    bool can_reload() const { return !reloading && magazines >= 1 && bulletsLeft != bulletsPerMag; }
    bool reload_key_down() const;

    // Casts the ray, draws its tracer and delivers the hit.
    void shoot_ray();
    void wound(const physics::Hit& hit);
    // The hole and mark that the surface's tag calls for.
    void strike_surface(const physics::Hit& hit);
    // Moves the hole effect to the point and plays it there; it stays unturned.
    static void show_hole(const ObjectRef& hole, Vec3 point);
    void flash();
    // Sets the way from where the gun is to `target` that the steps of `move_to` follow.
    void head_for(Vec3 target);
    // One frame's step along the way, or onto `position` when that is nearer.
    void move_to(Vec3 position);
    void Disablefireeffect();
    void KickBack();
    void play_clip(const char* clip, float speed = 1);
    void PlayAudioClip(const Asset<AudioClip>& sound);
    // The empty trigger: a click after `wait`, and none again until that has died away.
    Routine OutOfAmmo(float wait = 0);
    Routine change_magazine(MagazineChange change);

    float fireRate = 0.1f;
    float range = 2000;
    // Degrees a second at which the view widens again.
    float widening_rate_ = 200;
    // Whether the aiming position is a view through the HUD's scope overlay.
    bool has_scope_ = true;
    bool reloading = false;
    bool isFiring = false;
    // False while the fire mode is being switched, and once the gun is put away.
    bool selected = true;
    // It is being brought up, which takes `drawTime`.
    bool draw = false;
    float drawTime = 1.5f;
    // The empty trigger jolts the gun.
    bool jolts_when_empty_ = true;
    // A new flash keeps the earlier flash's end, so a quick second shot may lose its flash early.
    bool flash_keeps_pending_end_ = false;
    // The gun is in, or on its way to, the aiming position.
    bool aiming = false;
    Vec3 hipPosition, aimPosition;
    // How much wider than the guns' posed shape the screen is, and at least 1.
    float widening_ = 1;
    float inaccuracyIncreaseOverTime = 0.2f;
    Ref<ClipPlayer> weaponAnim;
    // The gun's own hole effects, one for each kind of surface, made when it is first readied.
    ObjectRef MetalHole, Concretehole, Woodhole, Dirthole, Bloodhole, Untaggedhole;
    Asset<Template> Metalmark, Woodmark, Groundmark;
    Asset<AudioClip> soundDraw, soundFire, soundReload, soundEmpty;

private:
    static constexpr float kTutorialScope = 10;
    static bool forces_tutorial_scope();

    void fit_silencer();
    void hold_for_screen();
    void make_holes();
    void leave_mark(const Asset<Template>& mark, const physics::Hit& hit) const;
    Routine bring_up();
    Routine zoom_shortly(bool wanted);
    void Zoomin();
    void Zoomout();
    void set_aiming(bool aim);
    void adjust_fields_of_view();
    void widen_spread();

    ObjectRef Fireeffect, Gunobj, Handsobj;
    Asset<Template> Metal, Concrete, Wood, Dirt, Blood, untagged;
    Asset<Model> silenced_model_;
    Asset<AudioClip> silenced_sound_;
    float fireeffectrate = 0.25f;
    float aimSpeed = 0.25f;
    float zoomSpeed = 0.5f;
    float kickUpside = 0.5f;
    float kickSideways = 0.5f;
    float baseInaccuracyAIM = 0.005f;
    float maxInaccuracyAIM = 1;
    float baseInaccuracyHIP = 1.5f;
    float maxInaccuracyHIP = 5;
    Asset<Sprite> crosshairFirstModeHorizontal, crosshairFirstModeVertical, crosshairSecondMode;

    Ref<Camera> weaponCamera, mainCamera;
    double nextFireTime = 0;
    // The crosshair's spread; shots themselves never stray.
    float triggerTime = 0.05f;
    // The spread's floor and cap in force: the aiming pair or the hip pair.
    float baseInaccuracy = 0;
    float maximumInaccuracy = 0;
    // From where the current move between hip and aim began to where it ends.
    float path_length_ = 0;
    // The empty trigger has just clicked.
    bool playing = false;
    bool loaded_ = false;
    bool blocks_hud_ = false;
};

}  // namespace holdover
