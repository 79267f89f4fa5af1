#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace holdover {

class AudioClip;

// What the two lessons share. A lesson is six hints, each started by the play that completes the one before.
class Lesson : public Component {
public:
    // The step last started.
    int Helpcount = 0;
    // The speech bubbles.
    std::vector<ObjectRef> Bgs;

    void describe(Fields& f) override;
    void on_start() override;

    // A number that is no step is only stored.
    void Checkhelp(int Countofhelp);

protected:
    virtual void show_step(int step) = 0;

    void start_glow(ObjectRef glow, float high, float low);
    void end_glow(ObjectRef glow);

    // The holders of the HUD's buttons. They wait off the screen until a step brings them in.
    ObjectRef Dock, Swap, Fire, Zoom;
    // The count of rounds, which hangs below the swap button.
    ObjectRef Bulletset;

private:
    Routine Scaleglowmin(ObjectRef obj);

    ObjectRef Pausebtn;
    // Announces each step.
    Asset<AudioClip> chime_;
    float Scalevalue = 0;
    float Scalemin = 0;
};

// The first lesson: looking, aiming, zooming and firing. While it exists, the level is a tutorial.
class Level1help : public Lesson {
public:
    enum Step { Look = 1, TakeAim, ZoomIn, Shoot, ShotFired, KillTheRest };

    static inline Ref<Level1help> Mee;

    // The introduction is still showing.
    bool Isnow = false;
    ObjectRef Killenemies;
    ObjectRef Taptocontinue;

    void describe(Fields& f) override;
    void on_create() override;
    void on_start() override;

private:
    struct ButtonHint {
        ObjectRef button;
        float x;
        ObjectRef arrow, glow, text, bubble;
    };

    void show_step(int step) override;
    void retire(const ButtonHint& learnt);
    void point_out(const ButtonHint& next);
    void teach_looking();
    void teach_aiming();
    void teach_zooming();
    void teach_firing();
    void clear_the_view();
    void order_the_kills();
    void dim(float darkness);
    void face_first_target();
    void Makerunfalse() { Isnow = false; }
    void Slideleft();
    void Slideright();

    ObjectRef Alphascreen, Medikitbtn;
    ObjectRef shipyardtext, Slidetext, Docktext, Zoomtext, Firetext;
    ObjectRef Arrow1, Arrow2, Arrow3, Glow1, Glow2, Glow3;
    // The swipe hand.
    ObjectRef Slideobj, Slideimage;
    ObjectRef first_target_;
    // For a player whose first shot has missed.
    ObjectRef reminder_;
};

// The second lesson: healing, knives, moving and takedowns.
class Level2help : public Lesson {
public:
    enum Step { Heal = 1, DrawKnife, ThrowKnife, Move, Takedown, Reward };

    static inline Ref<Level2help> Mee;

    ObjectRef Tap;

    void describe(Fields& f) override;
    void on_create() override;
    void on_start() override;
    void after_frame() override;

private:
    void show_step(int step) override;
    void teach_healing();
    void teach_drawing();
    void teach_throwing();
    void teach_moving();
    void teach_takedown();
    void reward();
    void pass_on(ObjectRef old_text, ObjectRef new_text, int new_bubble);
    void Makefieldview();
    void Scalemedikitmin();
    void Scalemedikitmax();

    ObjectRef Bomb, Medikit, Knife;
    // The move point that the player is to run to.
    ObjectRef Canmoveobj;
    ObjectRef Healtext, Knifetext, Checkknifetext, Movetext, Meleetext, Rewardtext;
    ObjectRef Arrow0, Arrow1, Arrow2, Arrow3, Arrow4, Glow1;
};

inline bool in_tutorial() {
    return Level1help::Mee || Level2help::Mee;
}

}  // namespace holdover
