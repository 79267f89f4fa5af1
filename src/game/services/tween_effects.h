#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

// Effects that content puts on widgets. Each plays whenever its object is enabled, on game time.
namespace holdover {

// Fades the object's own image from transparent, or from opaque, to `fadeAmount`.
class FadeEffectHandler : public Component {
public:
    enum class eFADE_MODE { FadeIn, fadeOut };

    void describe(Fields& f) override;
    void on_enable() override;

private:
    float first_alpha() const { return _fademode == eFADE_MODE::FadeIn ? 0 : 1; }
    void SetToDefaultValue() { OnUpdateProcess(first_alpha()); }
    void RequestToFadeFrom(float _fd_time, float _fd_delay, float _fd_Amount);
    void OnUpdateProcess(float _value);

    eFADE_MODE _fademode = eFADE_MODE::FadeIn;
    float fadeAmount = 0, fadeTime = 0, fadeDelay = 0;
};

// Pulses in size.
class LoopScaleTweenAnim : public Component {
public:
    void describe(Fields& f) override;
    void on_enable() override;

private:
    void StartAnim();

    float _xx = 1.1f, _yy = 1.1f, _time = 0.5f, _delay = 0;
    Ease _easetype = Ease::Linear;
    tween::Loop _looptype = tween::Loop::PingPong;
};

// Slides in from one side.
class MoveTweenAnim : public Component {
public:
    enum class eMOVE_MODE { Up, Down, Left, Right };

    void describe(Fields& f) override;
    void on_enable() override;

private:
    eMOVE_MODE _moveMode = eMOVE_MODE::Up;
    float moveTime = 0.5f, moveDelay = 0;
    // The distance.
    float defaultValue = 1000;
    // Its place at the first enable, unless given. Not a zero for "not yet known": a widget often rests at its parent's
    // origin, and would then take its place afresh from wherever a slide was cut short.
    std::optional<Vec3> _InitialPosition;
    Ease tweenType = Ease::Spring;
};

// Grows out of nothing.
class ScaleTweenAnim : public Component {
public:
    void describe(Fields& f) override;
    void on_enable() override;

private:
    float AnimTime = 0.5f, AnimDelay = 0;
    Vec3 DefaultScaleValue{1};
    Ease tweenType = Ease::Spring;
    bool IsAnimOncePerSceneActive = false;
    int Animcount = 0;
};

// Spins about its z axis.
class Rotateobject : public Component {
public:
    enum class Direction { clockwise, anticlockwise };

    void describe(Fields& f) override;
    void on_enable() override { directionmodifier = direction == Direction::clockwise ? 1 : -1; }
    void on_frame() override;

private:
    // Degrees a second.
    float speed = 5;
    Direction direction = Direction::clockwise;
    int directionmodifier = 1;
};

}  // namespace holdover
