#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "game/state/messages.h"
#include "game/state/shared_state.h"

namespace holdover {

class Animator;
class AudioClip;
class Collider;
class DisableplayerAI;
class NavAgent;
class Rigidbody;

// The brain of an enemy soldier, on his root object. Before the alert he idles or patrols and looks out for the
// player; after it he plays his role on randomised timers. The bodies are in move_ai.cpp (senses and patrol),
// move_ai_combat.cpp (cover and fire) and move_ai_damage.cpp (hits and death).
class MoveAI : public Component,
               public MoveAIState,
               public Receives<msg::Checkhealth>,
               public Receives<msg::Headshot>,
               public Receives<msg::Dieanim>,
               public Receives<msg::Shootanim> {
public:
    enum class State { None, Stay, Walk, Hide, Unhide };
    enum class Posture { None, Stand, Sit };

    // The model's height below the root.
    static constexpr float kStandingHeight = -0.88f;
    static constexpr float kCrouchedHeight = -1.4f;

    Ref<NavAgent> Meshobj;
    // His post: one end of his patrol, and where he fights if his role keeps him in place.
    ObjectRef Movepoint;
    float Speed = 8;
    // Where he is heading.
    Vec3 Initialpos;
    // He has joined the alert.
    bool Isenabled = false;
    State Playerstate = State::Stay;
    // How he is firing, if he is.
    Posture Shootingstatus = Posture::None;
    float Health = 10;
    float Initialhealth = 0;

    ObjectRef Gunobject;
    // Its parent is the head's collider.
    ObjectRef Headobj;
    // Follows the head; he looks along its x axis.
    ObjectRef Headmanualobj;
    Ref<Animator> Playeranim;
    Ref<Animator> Gunanim;
    std::vector<ObjectRef> Ragdollobjects;

    // Dead, or frozen by the level's last kill.
    bool Stopnow = false;
    // He has identified the player.
    bool Isseen = false;
    // Before the alert he stands guard instead of patrolling.
    bool Stayhere = false;
    // The roles; with none of them he goes from cover to cover.
    bool Alwaysfire = false;
    bool Reachtarget = false;
    bool Isonhelicopter = false;
    bool Stayandshoot = false;
    // His death met the win condition.
    bool Isfinishedlevel = false;

    Asset<AudioClip> Shootsound;
    std::vector<Asset<AudioClip>> Alertsound;
    std::vector<Skin> mymats;
    Ref<MeshRenderer> myRenderer;

    void describe(Fields& f) override;
    void on_enable() override;
    void on_start() override;
    void after_frame() override;

    void receive(const msg::Checkhealth& hit) override { Checkhealth(hit.damage); }
    void receive(const msg::Headshot&) override { Headshot(); }
    void receive(const msg::Dieanim&) override { Dieanim(); }
    void receive(const msg::Shootanim&) override { Shootanim(); }

    void Checkhealth(float damage);
    void Headshot();
    // Counts the kill. The body falls at once, unless the bullet camera is to deliver "Dieanim".
    void Die();
    void Dieanim();

    // Something has caught his attention.
    void Enemystatuscheck();
    // The player has moved to other cover.
    void Changepos();
    // Takes a cover point as his own post, and gives it up again.
    void Checkfornewmovepoint();
    void Disablestayshoot();
    // Drops every plan and leaves the body to the hostage killer.
    void Stopall();

    // Strips the figure of its ragdoll.
    void Removingragdoll();
    // Does nothing: his overlay is what offers him for a takedown (DisableplayerAI::Checkenemies).
    void Checkenemies() {}
    // Where the nearest active child of `container` with that name is; the origin if there is none.
    Vec3 GetClosestEnemy(const Object& container, std::string_view name) const;

    // Alive, on foot and free to be given or relieved of a post.
    bool takes_orders() const { return !Alwaysfire && !Reachtarget && !Isonhelicopter && !Stopnow && !Hostagenow; }
    void set_model_height(float height);

    // Whether another man on his feet stands at that cover point or is on his way to it.
    bool is_taken_by_another(const Object& point) const;

    // Every man of the level, so that no two of them make for one cover point. Those that are gone read as empty.
    static inline std::vector<Ref<MoveAI>> everyone;

    static constexpr int kSkinGroups = 6;
    // The skins that each name group has handed out in this round. A round runs on from one level into the next.
    static inline std::array<std::vector<int>, kSkinGroups> _savedSkins;

private:
    int GetAnEnemyNumb(std::vector<int>& given);
    void set_up_ragdoll();
    void set_up_audio();

    void Idle();
    void Walk();
    void patrol();
    void Changepoint();
    // The cover point he is on his way to, if that is where he is going.
    const Object* bound_for() const;
    void head_for_cover();
    void follow_head();
    void look_for_player();
    Ref<Collider> player_body();
    void identify();
    void Playeridentified();
    void freeze();

    void join_alert();
    void Looktarget();
    void Hide();
    void Makewalk();
    void Unhide();
    void Changeplace();
    void Standfire();
    void Sitfire();
    void open_fire(Posture posture);
    void Stopshootcall();
    void Helicopterenemy();
    void Shootanim();
    void Emptystate();
    void Emptystate1();
    void keep_cover();
    void keep_fighting();
    bool is_passed() const;
    bool keeps_post() const { return Reachtarget || Stayandshoot; }
    void drop_plans();
    void take_up_role(bool stand_shooter);
    void ease_model_height(float height, float rate);

    void Healbarscaling(float damage);
    void Checkhitanim();
    void Makesit();
    void Makestand();
    void Checkfinaleffect();
    void Enableragdollcolliders();
    void Enableragdollrigids();
    void leave_feet();
    void put_on_boots();
    void drop_gun();
    void heed_limbs_left_behind();

    ObjectRef Waypointcontainer;
    ObjectRef Playertarget;
    Ref<DisableplayerAI> _DisableplayerAI;
    Ref<Rigidbody> head_body_;
    // His limbs that his dropped gun started among, and passes through until it is clear of them.
    std::vector<Ref<Collider>> limbs_passed_;
    // His look's target, which the player's object carries.
    Ref<Collider> player_body_;
    // The cover point chosen last, and the name it gets back when he dies.
    ObjectRef Newmovepoint;
    std::string Oldname = "Cube";

    int Walkcount = 0;
    // The skin he drew last.
    int val = 0;
    int Randomidlenumber = 1;
    int Randomwalknumber = 1;
    // The share of his health that the bar shows.
    float temp = 1;
    bool Changepostionnow = false;
    bool Islooknow = false;
    bool Ishurt = false;
    bool Ischangeplace = false;
    bool Isstandpositionreached = false;
    bool Isclearedalltargets = false;
    bool Hostagenow = false;
};

}  // namespace holdover
