/*
 * Small components that animate scenery and interface: a spinning object, a pulsing fade, text
 * typed out letter by letter, a scrolling texture and a canvas switched along with its component.
 * They work independently, driven by tweens, timers or the frame clock.
 */
#include "game/missions/scene_effects.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/text.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"

namespace holdover {
namespace {

constexpr float kFullTurn = 360;

// UTF-8 continuation bytes have the form 10xxxxxx: in "é", C3 A9, only A9 passes.
bool continues_character(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

Vec3 axis_named(std::string_view name) {
    return name == "X" || name == "x" ? kRight : name == "Y" || name == "y" ? kUp : kForward;
}

void Pingpong::describe(Fields& f) {
    f("Axis", Axis);
    f("timetofinish", timetofinish);
    f.handler("Rotate", this, &Pingpong::Rotate);
}

void Pingpong::on_start() {
    tween::rotate_by(object(), {.all = axis_named(Axis) * -kFullTurn,
                                .time = timetofinish,
                                .ease = Ease::Linear,
                                .loop = tween::Loop::Repeat});
}

// The wait equals the tween's one second, so next starts as this turn ends.
void Pingpong::flip(float yaw, void (Pingpong::*next)()) {
    tween::rotate(object(), {.y = yaw, .time = 1});
    after(1, next);
}

// Alpha reaches 1 at 0.25 s, holds until 0.45 s and is 0 by 0.65 s. Cancelling first keeps a
// repeated enable from leaving two Makeitnow timers.
void Makealpha::on_enable() {
    tween::fade(object(), {.a = 1, .time = 0.25f, .ease = Ease::Linear});
    tween::fade(object(), {.a = 0, .time = 0.2f, .delay = 0.45f, .ease = Ease::Linear});
    cancel_all();
    after(1, &Makealpha::Makeitnow);
}

void OnStartText::describe(Fields& f) {
    f("letterspeed", letterspeed);
    f("Startdelay", Startdelay);
    f("mytext", mytext);
}

void OnStartText::on_start() {
    const auto label = object().get<TextMesh>();
    if (!label) return;
    label->text.clear();
    after(Startdelay, &OnStartText::Startnow);
}

void OnStartText::Strconcact() {
    if (typed_ == mytext.size()) return;
    // Steps over whole characters, so the label never shows half of one: "é!" goes from 0 to 2
    // bytes, then 3.
    do ++typed_;
    while (continues_character(mytext[typed_]));
    object().get<TextMesh>()->text = mytext.substr(0, typed_);
    after(letterspeed, &OnStartText::Strconcact);
}

void ArrowPanelAnimation::describe(Fields& f) {
    f("AnimationSpeed", AnimationSpeed);
    f("front", front);
    f("backward", backward);
    f("ToLeft", ToLeft);
}

void ArrowPanelAnimation::on_frame() {
    // Taken from the clock rather than added up per frame, so the frame rate does not alter the
    // scroll.
    const auto offset = static_cast<float>(game_time::now() * AnimationSpeed);
    Vec2& shift = object().get<MeshRenderer>()->texture_offset;
    if (front)
        shift.y = backward ? -offset : offset;
    else
        shift.x = ToLeft ? -offset : offset;
}

void Canvashandler::describe(Fields& f) {
    f("_Thiscanvas", _Thiscanvas);
}

void Canvashandler::on_enable() {
    _Thiscanvas->set_enabled(true);
}

void Canvashandler::on_disable() {
    if (_Thiscanvas) _Thiscanvas->set_enabled(false);
}

}  // namespace holdover
