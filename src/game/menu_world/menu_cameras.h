#pragma once

#include "engine/scene/component.h"

namespace holdover {

class Rigidbody;

// Lets `camPostion` creep to and fro along z.
class camera : public Component {
public:
    void describe(Fields& f) override;
    void on_start() override { after(0, &camera::CamMoving2); }

private:
    void CamMoving();
    void CamMoving2();
    void drift(float z, void (camera::*then)());

    ObjectRef camPostion;
    float smooth = 0;
};

// Faces `Target`, which a held pointer drags about the plane z = 0, one unit to the pixel.
class Newcam : public Component {
public:
    void describe(Fields& f) override { f("Target", Target); }
    void on_frame() override;

private:
    ObjectRef Target;
};

// Circles `target` with the pointer and closes in with the wheel, or when something comes between.
class Mouseorbit : public Component {
public:
    void describe(Fields& f) override;
    void on_start() override;
    void after_frame() override;

    static float ClampAngle(float angle, float min, float max);

private:
    ObjectRef target;
    float distance = 5;
    float xSpeed = 120, ySpeed = 120;
    float yMinLimit = -20, yMaxLimit = 80;
    float distanceMin = 0.5f, distanceMax = 15;
    Ref<Rigidbody> rigidbody1;
    // Yaw and pitch.
    float x = 0, y = 0;
};

}  // namespace holdover
