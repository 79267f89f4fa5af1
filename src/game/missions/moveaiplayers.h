#pragma once

#include <optional>
#include <vector>

#include "game/state/messages.h"

namespace holdover {

class Animator;
class NavAgent;

// A simple soldier: he patrols until any of his kind is hit, then fires, hides and steps out at random.
// His death counts as a kill, but neither wins the level nor brings reinforcements.
class Moveaiplayers : public Component,
                      public Receives<msg::Checkhealth>,
                      public Receives<msg::Headshot>,
                      public Receives<msg::Dieanim> {
public:
    enum class Activity { Walk, Run, Fire, Hide, Unhide, Find, Die };

    // Shared by all of them: their own alert, and which end of the patrol is next.
    static inline bool Isattack = false;
    static inline int ChangeNumber = 0;

    float Health = 10;
    float speed = 15;
    ObjectRef Gunobject;
    Activity State = Activity::Walk;

    void describe(Fields& f) override;
    void on_start() override;
    void on_frame() override;

    void receive(const msg::Checkhealth& hit) override { Checkhealth(hit.damage); }
    void receive(const msg::Headshot&) override { Checkhealth(Health); }
    void receive(const msg::Dieanim&) override { object().set_active(false); }

    void Checkhealth(float Damage);
    void Actions(Activity Stringstate);
    void Findtarget();

private:
    Routine fight();
    void Dopatrol();
    void Changedestination(int Number);
    void Firenow();
    void Hide();
    void Unhide();
    void Die();
    void fall();
    const char* pose() const;

    std::vector<ObjectRef> Totalpoints;
    // The home end of his patrol.
    Vec3 Waypoint1;
    // Where he looks for the player: so far to his side, and so far short of him.
    float Xvaries = 0;
    float Zvaries = 0;
    ObjectRef Playertarget;
    Ref<NavAgent> agent_;
    Ref<Animator> figure_;
    // 1 once he has begun to fight.
    int Restrictcount = 0;
    std::optional<Activity> logged_;
};

}  // namespace holdover
