/*
 * Plays simple fades, pulses, slides, growth and spins on the object that carries them. The
 * tweened effects share one pattern on enable: stop what still runs on the object, put it into a
 * known state, then start anew, so an effect cut short by disabling does not leave its halfway
 * state behind. Stopping covers the whole object, so two of these effects on one object can end
 * each other's tweens. The spin uses no tween and turns a little each frame.
 */
#include "game/services/tween_effects.h"

#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"

namespace holdover {

void FadeEffectHandler::describe(Fields& f) {
    f.choice("_fademode", _fademode, {"FadeIn", "fadeOut"});
    f("fadeAmount", fadeAmount);
    f("fadeTime", fadeTime);
    f("fadeDelay", fadeDelay);
}

void FadeEffectHandler::on_enable() {
    tween::stop(object());
    // Sets the first alpha at once, so the image already shows it while the delay runs.
    SetToDefaultValue();
    RequestToFadeFrom(fadeTime, fadeDelay, fadeAmount);
}

void FadeEffectHandler::RequestToFadeFrom(float _fd_time, float _fd_delay, float _fd_Amount) {
    // With fadeAmount 0.8, FadeIn runs from 0 to 0.8 and fadeOut from 1 to 0.8.
    tween::value(object(), {.from = first_alpha(),
                            .to = _fd_Amount,
                            .time = _fd_time,
                            .delay = _fd_delay,
                            .ease = Ease::Linear,
                            .on_update = bound(&FadeEffectHandler::OnUpdateProcess)});
}

void FadeEffectHandler::OnUpdateProcess(float _value) {
    // Changes only this object's own image, which must exist; the colour itself stays as it is.
    object().get<Image>()->color.a = _value;
}

void LoopScaleTweenAnim::describe(Fields& f) {
    f("_xx", _xx);
    f("_yy", _yy);
    f("_time", _time);
    f("_delay", _delay);
    f("_easetype", _easetype);
    f.choice("_looptype", _looptype, {"none", "loop", "pingPong"});
}

void LoopScaleTweenAnim::on_enable() {
    // An object disabled and enabled again within the delay could still have a start pending, and
    // the pulse would then begin twice.
    cancel(&LoopScaleTweenAnim::StartAnim);
    tween::stop(object());
    object().set_local_scale(Vec3(1));
    after(_delay, &LoopScaleTweenAnim::StartAnim);
}

void LoopScaleTweenAnim::StartAnim() {
    tween::stop(object());
    object().set_local_scale(Vec3(1));
    // With the defaults the size goes from 1 to 1.1 in half a second and back in the next.
    tween::scale(object(), {.x = _xx, .y = _yy, .time = _time, .ease = _easetype, .loop = _looptype});
}

void MoveTweenAnim::describe(Fields& f) {
    f.choice("_moveMode", _moveMode, {"Up", "Down", "Left", "Right"});
    f("moveTime", moveTime);
    f("moveDelay", moveDelay);
    f("defaultValue", defaultValue);
    f("_InitialPosition", _InitialPosition);
    f("tweenType", tweenType);
}

void MoveTweenAnim::on_enable() {
    // In the order of the modes.
    static const Vec3 kSides[] = {kUp, -kUp, -kRight, kRight};
    if (!_InitialPosition) _InitialPosition = object().local_position();
    tween::stop(object());
    // Must come before the world position is read below, or the slide would end wherever the last
    // one was cut short.
    object().set_local_position(*_InitialPosition);

    // A widget comes from `defaultValue` beyond its own resting place. Its world position is no measure of that: it
    // leaves out the anchors of the boxes above it.
    const bool local = static_cast<bool>(object().get_above<Canvas>());
    const Vec3 rest = local ? *_InitialPosition : object().position();
    // The tween runs from this point to where the object stands now. In mode Up with a distance of
    // 1000, a widget resting at y = 50 starts at y = 1050 and comes down.
    tween::move_from(object(), {.all = rest + kSides[static_cast<int>(_moveMode)] * defaultValue,
                                .time = moveTime,
                                .delay = moveDelay,
                                .ease = tweenType,
                                .local = local});
}

void ScaleTweenAnim::describe(Fields& f) {
    f("AnimTime", AnimTime);
    f("AnimDelay", AnimDelay);
    f("DefaultScaleValue", DefaultScaleValue);
    f("tweenType", tweenType);
    f("IsAnimOncePerSceneActive", IsAnimOncePerSceneActive);
}

void ScaleTweenAnim::on_enable() {
    // Animcount belongs to the component, so a newly created one plays again. On a skipped enable
    // the scale is left as it is.
    if (IsAnimOncePerSceneActive && Animcount > 0) return;
    tween::stop(object());
    // scale_from ends at the scale the object has when it is called, so the final size has to be
    // set first.
    object().set_local_scale(DefaultScaleValue);
    tween::scale_from(object(), {.x = 0, .y = 0, .time = AnimTime, .delay = AnimDelay, .ease = tweenType});
    ++Animcount;
}

void Rotateobject::describe(Fields& f) {
    f("speed", speed);
    f.choice("direction", direction, {"clockwise", "anticlockwise"});
}

void Rotateobject::on_frame() {
    // Scaling by the frame time keeps the speed independent of the frame rate: 90 degrees a second
    // over a frame of 0.02 seconds turns it by 1.8. The sign is fixed on enable, so a later change
    // of direction waits for the next enable.
    object().rotate({0, 0, speed * static_cast<float>(directionmodifier) * game_time::delta()});
}

}  // namespace holdover
