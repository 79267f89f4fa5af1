#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace holdover {

class Camera;

enum class TransformProperty { POSITION, ROTATION, SCALE };
enum class Direction { X, Y, Z, XY, YZ, XZ, XYZ };

// One object to fit: each named axis of the property is multiplied by (Multiplier - Multiply).
struct ObjectCustom {
    ObjectRef MainObject;
    TransformProperty transformPropery = TransformProperty::POSITION;
    Direction direction = Direction::X;
    float Multiply = 0;

    void describe(Fields& f);
};

// Fits world-space UI that was laid out for one aspect ratio to the screen's. Its entries are <fit> elements.
class UIResolutionSet : public Component {
public:
    // The screen's aspect ratio over the design's. 1 until measured, so that a scene without a fitting component is
    // laid out as designed rather than squeezed onto its centre line.
    static inline float Multiplier = 1;

    static float newPosX(float posX) { return Multiplier * posX; }
    static float newScaleValue(float scaleValue) { return Multiplier * scaleValue; }
    static Vec3 checkPosition(Vec3 position) { return position; }
    static Vec3 checkScale(Vec3 scale) { return {scale.x * Multiplier, scale.y * Multiplier, scale.z}; }

    void describe(Fields& f) override;
    void on_create() override;

private:
    static void checkResolution(const ObjectCustom& entry);
    static void checkPosition(const ObjectCustom& entry);
    static void checkRotation(const ObjectCustom& entry);
    static void checkScale(const ObjectCustom& entry);
    // One axis, X, Y or Z.
    static void checkPosition(const ObjectCustom& entry, Direction axis);
    static void checkRotation(const ObjectCustom& entry, Direction axis);
    static void checkScale(const ObjectCustom& entry, Direction axis);

    Ref<Camera> UICamera;
    Vec2 DefaultRes{1280, 720};
    std::vector<ObjectCustom> UIObjects;
    float defaultAspectRatio = 0;
    float currentAspectRatio = 0;
};

// Moves its object sideways by the screen's factor, and optionally scales it.
class adjustToScreen : public Component {
public:
    void describe(Fields& f) override;
    void on_start() override;

private:
    bool ShouldScale = false;
    bool scalexy = false;
};

// To three decimals, midpoints to even: the precision at which aspect ratios are compared.
float rounded_aspect(float ratio);

}  // namespace holdover
