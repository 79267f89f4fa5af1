#pragma once

#include <string>
#include <vector>

#include "engine/scene/messages.h"
#include "game/state/messages.h"
#include "game/state/shared_state.h"

namespace holdover {

class Animator;
class AudioClip;
class CapsuleCollider;

// The player of a level: stance, health, and the poses for throws and takedowns. Its object is the centre of the
// standing body, one unit above the ground.
class Player : public Component, public PlayerState, public Receives<msg::Checkhealth> {
public:
    // The values of the body animator's "Animcount".
    enum class Pose {
        CoverLeft = 0,
        Reload = 1,
        Run = 2,
        Skid = 4,
        ShortSkid = 5,
        CoverRight = 10,
        Rise = 11,
        Drop = 12,
        SwapLeft = 13,
        HoldThrowable = 14,
        ThrowGrenade = 15,
        PutAway = 16,
        Plant = 20,
        Die = 21,
        SwapRight = 22,
        Spotted = 25,
        ThrowKnife = 26,
    };

    static constexpr float kFullHealth = 100;
    // Of the aim view, above the centre of the body.
    static constexpr float kEyeHeight = 0.68f;
    // A takedown is offered on a guard this near.
    static constexpr float kTakedownRange = 5;
    static inline Ref<Player> Mee;

    Ref<Animator> Playeranim;
    // The gun in the body's hands.
    Ref<Animator> Weaponanim;
    ObjectRef Fpssetup, Maincam, Cameraweapon, Followbulletsetup, Meleesetup;
    // What enemies aim at.
    ObjectRef Tagetshootai;
    ObjectRef Knifeobj, Bombobj, Totalguns, Playersoundsobj, Spotenemy;
    std::vector<ObjectRef> Campos;
    ObjectRef Bombcampos, Bombcamclose, Deadcampos, Spotcampos;

    bool Isrunning = false;
    // A takedown is on offer or under way.
    bool Ismeleeattack = false;
    bool Isbombplanting = false;
    bool Iscamclose = false;
    bool Isplayerdead = false;
    bool Isbombplace = false;
    // Spotted, or out of time.
    bool Istimeout = false;
    bool Isthrow = false;
    int Randomcamval = 0;
    std::string Movestring = "CanmoveLeft";

    float Health = kFullHealth;
    float Initialhealth = kFullHealth;
    float Armorhealth = 10;
    // The fills of the health bar and the armour bar.
    float temp = 1;
    float Armortemp = 1;

    void describe(Fields& f) override;
    void on_create() override;
    void on_start() override;
    void on_frame() override;
    void receive(const msg::Checkhealth& hit) override { Checkhealth(hit.damage); }

    bool is_aiming() const { return Fpssetup->active_self(); }
    bool is_rising() const;
    bool has_lost() const { return Isplayerdead || Istimeout; }
    bool at_left_cover() const { return Movestring == "CanmoveLeft"; }
    // The two cameras of the aim rig, and with them the gun.
    void show_aim_cameras(bool shown);

    // Stance.
    void Idle();
    void Run();
    void Skidnow();
    void Skidtosmalldistance();
    void Dockmove();
    void Nowenablefps();
    void Nowdisablefps();
    void Reload();
    Routine Swapweapon();
    void Hideweapon(bool status, float timeval);
    void Changepositionofanim(float Value);
    void Changerotaionofanim(float Value);
    void Changeplayerrotation();
    void Checkcanmoves(bool Enablestatus);
    void Bombplant();
    void Bombplanted();
    void Enablefollowbullet();

    // Health and the ends of a level.
    void Checkhealth(float Damage);
    void Hidelowhealth();
    void Dieanim();
    void Playerspotted();

    // Grenades and knives.
    void Checkbombs(bool Enablestatus);
    void Checkknifes(bool Enablestatus);
    void hide_target_icons();
    void Bombanim();
    void Knifeanim();
    void Bombthrowanim();
    void Knifethrowanim();

    // Takedowns.
    void Checkenemies();
    Routine Enablemelee();
    Routine Disablemelee();

private:
    Pose pose() const;
    void set_pose(Pose pose);
    void Enablefps();
    void Disablefps();
    void Isdockfalse();
    void Reloadfalse();
    void Showlevelfail();
    void Makefastertime();
    void Lowhealth();
    void Hideit();
    void Setanimcount();
    void Scalein();
    void Scaleout();
    void Changepos();
    void set_volume(float radius, float height, float aim_height);
    void show_guns(bool shown);
    void withdraw_melee_offer();
    void draw_bars();
    void give_up(Pose last_pose);
    void take_in_hand(ObjectRef throwable, ObjectRef other);
    void throw_with(Pose throw_pose);
    void stage_takedown(Object& opponent);
    void break_off_takedown();
    void end_takedown();

    // How the body's clips want the model turned and shifted.
    float cover_yaw_ = 180;
    float run_yaw_ = 90;
    float right_cover_shift_ = 0.5f;
    float run_shift_ = -0.6f;
    // In real time, as the cry of pain is heard: before this a hit is silent.
    double next_cry_ = 0;

    Quat Initalrot;
    // The rig's character controller, which is also what shots hit.
    Ref<CapsuleCollider> Thiscollider;
    bool Enablevalue = true;
};

// The player's breath and steps.
class Playersounds : public Component {
public:
    static inline Ref<Playersounds> Mee;

    void describe(Fields& f) override;
    void on_create() override { Mee = this; }

    void Normalbreathsound();
    void Fastbreathsound();
    void Footstepssound();
    void Slidesound();

private:
    void play(const Asset<AudioClip>& clip, bool loop);

    Asset<AudioClip> Normalbreath, Fastbreath, Footsteps, Slide;
};

}  // namespace holdover
