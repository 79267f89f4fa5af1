#pragma once

#include "engine/scene/component.h"

namespace holdover {

// Flies the main camera along "Path1" at the start of a level, then hands over to the cover camera.
class Initialcam : public Component {
public:
    void describe(Fields& f) override;
    void on_start() override;
    void after_frame() override;

private:
    void Stopnewenable();

    ObjectRef Targetlookobj;
    float Timetofinish = 5;
    bool Stopnow = false;
};

// The third-person camera: orbits the player under a drag, follows runs, and films planting, death and discovery.
class Camfollow : public Component {
public:
    static constexpr float kDragged = 10;
    static inline Ref<Camfollow> Mee;

    // World yaw and signed pitch. The scene gives the yaw relative to the player's.
    float x = 0;
    float y = 0;
    // kDragged once the current touch has moved.
    float Diff = 0;

    void describe(Fields& f) override;
    void on_create() override { Mee = this; }
    void on_start() override;
    void on_enable() override;
    void on_frame() override;
    void after_frame() override;
    void on_disable() override;

    void Setposnow();
    void Enableisreset();
    void Resetcamera1();
    void Resetcamera();
    void Rotatearound();
    // Jumps to the place behind the player that looks that way.
    void face(float yaw, float pitch);
    // Swings the camera round the player with the pointer's travel, or round any point by those degrees.
    void OrbitCamera();
    void OrbitCamera(Vec3 target, float y_rotate, float x_rotate);
    static float ClampAngle(float angle, float min, float max);
    // Gliding in behind the player after the fly-in, the controls still hidden.
    bool is_handing_over() const { return Initialsetpos; }

private:
    void Disablenow();
    void Makeisresetfalse() { Isreset = false; }
    void take_yaw_limits();
    Quat orbit_rotation() const;
    Vec3 orbit_offset() const;
    Vec3 orbit_position() const;
    void orbit(float rate);
    void glide(ObjectRef anchor, float rate, Vec3 look_offset = {});

    float Speed = 2.5f;
    // Of the orbit, above the centre of the player.
    float height_ = 0.3f;
    float distance = 5;
    float xSpeed = 60;
    float ySpeed = 60;
    float RotateAmount = 15;
    float distanceMin = 0.5f;
    float distanceMax = 15;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float XMinlimit = 0;
    float Xmaxlimit = 0;
    // A drag turns further on a screen that is wider than this shape.
    Vec2 DefaultRes{1200, 800};
    float Multiplier = 1;
    // The orbit's offset in the last drag step; none before the first.
    Vec3 Resetpos;
    // What the camera shows in play; a close-up shows less.
    LayerMask play_culling_;
    Vec2 first_delta_;
    bool Isclicked = false;
    bool Isreset = false;
    bool Initialsetpos = false;
};

// Turns the aim rig under a drag, more finely the narrower the view, and lets the kick of the gun settle.
class Camrotate : public Component {
public:
    // Camfollow::kDragged in a frame in which a touch moved.
    static inline float Diff = 0;

    // The yaw, and the pitch counted upward, that the view is turning to.
    float rotationX = 0;
    float rotationY = 0;

    void describe(Fields& f) override;
    void on_start() override;
    void on_enable() override;
    void after_frame() override;
    void on_disable() override;

    // How far a drag turns the view at the moment.
    float degrees_per_pixel() const;

private:
    void Makefalse() { Ishold = false; }

    ObjectRef Camweapon;
    // What the guns kick.
    ObjectRef Recoil;
    Vec2 DefaultRes{1200, 800};
    float Multiplier = 1;
    Vec2 first_delta_;
    // The yaw's upper and lower bound, in that order.
    float minX = 100;
    float maxX = -100;
    float rotationSpeed = 8;
    bool Ishold = false;
};

// Watches the first knife of a level.
class Knifecam : public Component {
public:
    void describe(Fields& f) override;
    void on_frame() override;

private:
    ObjectRef Lookobj;
};

// The camera of a finishing cut-scene, with its three choreographies.
class Finishcam : public Component {
public:
    void describe(Fields& f) override;
    void on_enable() override;
    void after_frame() override;

private:
    void Lookcd();
    void Enablecd();
    void Looklap();
    void Lookserver();

    ObjectRef Objecttolook, Camtoreach, Lapobj, Bar, Serverlap, Serverlaptop;
    float speed = 0.5f;
};

}  // namespace holdover
