#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"

namespace holdover {

class AudioClip;
class Camera;
class NavAgent;
class Renderer;

// On the container of the enemies' cover points: holds the direction of advance and keeps only the points ahead of
// the player active.
class Checkwaypoints : public Component {
public:
    static inline Ref<Checkwaypoints> Mee;

    float Rangetoactive = 25;
    // 0 advances toward +z, 1 toward -z.
    int Playercount = 0;
    std::string Positionvalue = "z";

    void describe(Fields& f) override;
    void on_create() override { Mee = this; }
    void on_start() override;
    void on_frame() override;

    void Checkwaypointsfunc();
    // +1 or -1 along the axis of advance.
    float direction() const { return Playercount == 0 ? 1.0f : -1.0f; }
};

// A move point: usable while it has visits left, is in range, and neither the player nor an enemy stands in it.
// One named "Bombplace", "Bombdiffuse" or "Extractionpoint" also runs that mission (objectives.cpp).
class Disablecollider : public Component {
public:
    // Visits left.
    int Times = 1;
    // 1 while the player stands here.
    int count = 0;
    ObjectRef Arrowobj;
    // An enemy stands here.
    bool Istriggering = false;
    bool Ischecknotrequire = false;

    // A bomb that is active when the level starts is ticking.
    ObjectRef Bombobj;
    // Where the player runs after planting, or to be picked up.
    ObjectRef Nextpointtogo;
    ObjectRef Explosionobj;
    // Films the blast of a bomb that was not defused.
    ObjectRef Cameraobj;
    Asset<AudioClip> Bombdiffuse, Bombplantsound, Bombtimersound;

    void describe(Fields& f) override;
    void on_create() override;
    void on_enable() override;
    void on_start() override;
    void on_trigger_enter(Collider& other) override;
    void on_trigger_exit(Collider& other) override;

    void Disablecanmove();
    void Enablecanmove();
    void Checksurroundings();
    // Arms the countdown bomb, if this point has one, with the level's remaining time.
    void Bombtimer();
    void Playbombtimersound();

private:
    void watch_surroundings();
    void count_visit();

    bool is_ticking() const;
    // Named for a mission, whether or not any of it is left to do.
    bool is_objective() const;
    void prepare_objective();
    void begin_objective();
    void Placebomb();
    void Escapefromthere();
    void run_on();
    Routine escape();
    Routine keep_bomb_in_view();
    void detonate();
    void Diffuseit();
    void Showfinishinganim();
    void Bombdiffused();
    void Diffusedsoundnow();
    void Bombblast();
    Routine extract();
    void Makelevelcomplete();
    void Makelevelfail();

    // The tag it has while usable.
    std::string str;
    // Loops under the cut-scene.
    Asset<AudioClip> working_sound_;
    // The countdown has come to its last seconds.
    bool beeping_ = false;
};

// A volume below a move point that parks the point while an enemy is inside.
class Checkcanmoveobject : public Component {
public:
    void on_start() override;
    void on_trigger_stay(Collider& other) override;
    void on_trigger_exit(Collider& other) override;
};

// On the main camera: turns a released tap on a move point into a run.
class Movetothis : public Component {
public:
    ObjectRef Destobj;

    void describe(Fields& f) override;
    void on_frame() override;

    void Moveit();

private:
    Ref<Camera> Cam;
    Vec3 Pos;
};

// On the player: drives a run and notices the arrival. Enabled only while running.
class AIMOVE : public Component {
public:
    static inline Ref<AIMOVE> Mee;

    void on_create() override;
    void after_frame() override;

    void Movetopos(Vec3 Pos);

private:
    Ref<NavAgent> Meshagent;
    ObjectRef waypoint;
    float Difftocompare = 0;
};

// On a move point's marker: fades it out as the camera comes up to it, so that a marker that a run passes close by
// does not sweep across the screen at many times its size, over the HUD. A mission's marker fades with its badge, which
// would otherwise loom over the player in the last steps of the run up to the point.
class MarkerFade : public Component {
public:
    // Whole at `clear` metres from the camera and gone at `gone`; while the player runs, at `running_clear` and
    // `running_gone` where those are set, as a marker that the run passes beside him needs to be gone sooner than one
    // beside him as he waits in cover, which he may want to tap.
    float clear = 6;
    float gone = 3;
    float running_clear = 0;
    float running_gone = 0;

    void describe(Fields& f) override;
    void on_create() override;
    void after_frame() override;

private:
    // The marker and all that hangs from it.
    std::vector<Ref<Renderer>> faded_;
};

// On a move point's marker: slides it in from a side of the screen that would cut it, and raises it over a HUD button
// that the view puts across it, as the Swap button at 4:3 lies over the horizon where the markers of the nearer covers
// stand. A mission's marker carries its badge along, and comes down as far as a plate at the top of the screen would
// hide the badge, as the clock's does over the bomb's place on the run up to it; a cover's marker in the top half of
// the screen comes down from under a plate itself. It goes no further than its point's box reaches, so that a tap on it
// still finds the point. Held over a button, it bobs wholly above it. As it fades (MarkerFade), it lets go.
class MarkerLift : public Component {
public:
    void on_create() override;
    void after_frame() override;
    // Where on the HUD it is drawn through its whole bob, in the HUD camera's units, while it shows; a marker faded
    // more than half away has none.
    std::optional<Rect> drawn_on_hud() const { return drawn_on_hud_; }

private:
    // How far along `right` the middle of a marker that wide may go from `middle` and still lie, seen from `eye`, all
    // over its point's box, where a tap finds the point: further than the box reaches at the marker's own depth where
    // the view meets the box slantwise, as it does at a screen's side.
    std::pair<float, float> room_across(Vec3 eye, Vec3 middle, Vec3 right, float width) const;

    // The point, and its box in the point's space.
    ObjectRef point_;
    Vec3 centre_, half_;
    // A mission's badge, which hangs over the marker, and where it hangs at rest.
    ObjectRef badge_;
    Vec3 badge_rest_;
    // Where the marker rests, and how far its bob carries it up or down from there.
    Vec3 rest_;
    float bob_ = 0;
    std::optional<Rect> drawn_on_hud_;
};

}  // namespace holdover
