/*
 * Adapts a UI laid out for one aspect ratio to that of the camera. UIResolutionSet measures the
 * camera in on_create, keeps the quotient of the two ratios in the static Multiplier, and then
 * changes the chosen axes of each entry's position, rotation or scale. adjustToScreen reads the
 * same factor in on_start, so the measuring has to come before it; otherwise it uses whatever the
 * factor held until then.
 */
#include "game/state/ui_resolution_set.h"

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "platform/log.h"

namespace holdover {
namespace {

// The axes of each direction, in the order in which they are changed.
std::string_view axes_of(Direction direction) {
    // The order must match Direction, whose value is the index: YZ is 4 and gives "yz".
    constexpr std::string_view kAxes[] = {"x", "y", "z", "xy", "yz", "xz", "xyz"};
    return kAxes[static_cast<int>(direction)];
}

Direction single(char axis) {
    // Relies on x, y and z being adjacent both as characters and in Direction: 'z' - 'x' is 2,
    // which is Z.
    return static_cast<Direction>(axis - 'x');
}

// Scales by the factor, then takes back the entry's weight times the unscaled value.
float fitted(float value, const ObjectCustom& entry) {
    const float factor = UIResolutionSet::Multiplier;
    const float scaled = value * factor;
    // With a value of 10, a factor of 1.25 and a Multiply of 0.25, scaled is 12.5 and 0.8 * 3.125
    // = 2.5 is taken off, which leaves 10. The factor must not be 0.
    return scaled + (-1 / factor) * (entry.Multiply * scaled);
}

Vec3 fitted(Vec3 value, const ObjectCustom& entry, Direction axis) {
    // Only X, Y and Z are valid here, as they double as the vector's indices 0 to 2.
    const int index = static_cast<int>(axis);
    value[index] = fitted(value[index], entry);
    return value;
}

}  // namespace

float rounded_aspect(float ratio) {
    // 1280 / 720 is 1.7777..., which becomes 1778 and then 1.778.
    return static_cast<float>(std::nearbyint(ratio * 1000.0) / 1000);
}

void ObjectCustom::describe(Fields& f) {
    f("MainObject", MainObject);
    f.choice("transformPropery", transformPropery, {"POSITION", "ROTATION", "SCALE"});
    f.choice("direction", direction, {"X", "Y", "Z", "XY", "YZ", "XZ", "XYZ"});
    f("Multiply", Multiply);
}

void UIResolutionSet::describe(Fields& f) {
    f("UICamera", UICamera);
    f("DefaultRes", DefaultRes);
    f.records("fit", UIObjects);
}

void UIResolutionSet::on_create() {
    defaultAspectRatio = rounded_aspect(DefaultRes.x / DefaultRes.y);
    if (!UICamera)
        if (const ObjectRef main = scene::find_tagged("MainCamera")) UICamera = main->get<Camera>();
    // This exit and the next leave Multiplier as it was and fit no entry.
    if (!UICamera) return log::info("No Camera found with the tag MainCamera");
    if (!UICamera->orthographic) return log::info("It works for only OrthoGraphic Cameras");

    currentAspectRatio = rounded_aspect(UICamera->aspect());
    // A camera aspect of 2.222 against a design of 1.778 gives about 1.25.
    Multiplier = currentAspectRatio / defaultAspectRatio;
    // Not just a shortcut: at a factor of 1, an entry with a Multiply of 0.25 would still be
    // changed, to 0.75 of its value.
    if (currentAspectRatio == defaultAspectRatio) return;
    for (const ObjectCustom& entry : UIObjects) checkResolution(entry);
}

void UIResolutionSet::checkResolution(const ObjectCustom& entry) {
    switch (entry.transformPropery) {
        case TransformProperty::POSITION: return checkPosition(entry);
        case TransformProperty::ROTATION: return checkRotation(entry);
        case TransformProperty::SCALE: return checkScale(entry);
    }
}

// Several axes are changed one at a time, each on the property as it reads after the last: for a rotation that is not
// the same as changing them together, since the angles read back may be another triple for the same turn.
void UIResolutionSet::checkPosition(const ObjectCustom& entry) {
    for (const char axis : axes_of(entry.direction)) checkPosition(entry, single(axis));
}

void UIResolutionSet::checkRotation(const ObjectCustom& entry) {
    for (const char axis : axes_of(entry.direction)) checkRotation(entry, single(axis));
}

void UIResolutionSet::checkScale(const ObjectCustom& entry) {
    for (const char axis : axes_of(entry.direction)) checkScale(entry, single(axis));
}

void UIResolutionSet::checkPosition(const ObjectCustom& entry, Direction axis) {
    entry.MainObject->set_position(fitted(entry.MainObject->position(), entry, axis));
}

void UIResolutionSet::checkRotation(const ObjectCustom& entry, Direction axis) {
    entry.MainObject->set_local_euler(fitted(entry.MainObject->local_euler(), entry, axis));
}

void UIResolutionSet::checkScale(const ObjectCustom& entry, Direction axis) {
    entry.MainObject->set_local_scale(fitted(entry.MainObject->local_scale(), entry, axis));
}

void adjustToScreen::describe(Fields& f) {
    f("ShouldScale", ShouldScale);
    f("scalexy", scalexy);
}

void adjustToScreen::on_start() {
    const Vec3 wider(UIResolutionSet::Multiplier, 1, 1);
    object().set_position(object().position() * wider);
    // ShouldScale wins if both flags are set. It stretches x alone, while scalexy scales x and y
    // alike.
    if (ShouldScale)
        object().set_local_scale(object().local_scale() * wider);
    else if (scalexy)
        object().set_local_scale(UIResolutionSet::checkScale(object().local_scale()));
}

}  // namespace holdover
