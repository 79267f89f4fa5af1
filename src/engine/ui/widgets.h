#pragma once

#include <string>

#include "engine/render/sprite.h"
#include "engine/render/text.h"

namespace holdover {

// Fills its rectangle with a sprite, or with its colour if it has none.
class Image : public Tinted {
public:
    enum class Fit { Stretch, Contain, Cover };
    enum class Fill { Horizontal, Vertical, Radial };

    Asset<Sprite> sprite;
    Fit fit = Fit::Stretch;
    Fill fill_mode = Fill::Horizontal;
    float border_scale = 1;
    // Takes the touches that begin over it, keeping them from widgets behind it and from the game.
    bool blocks = false;

    void describe(Fields& f) override;

    float fill() const { return fill_; }
    void set_fill(float fill) { fill_ = clamp01(fill); }

private:
    float fill_ = 1;
};

// Text that wraps in its rectangle and shrinks until it fits.
class Label : public Tinted {
public:
    std::string text;
    TextStyle style{.size = 32};

    void describe(Fields& f) override;
};

// Takes touches on its rectangle, shows that it is pressed, and acts when the finger lifts over it.
class Button : public Component {
public:
    // Otherwise it is dimmed and ignores touches.
    bool interactable = true;
    Action action;
    // A finger is on it.
    bool pressed = false;

    void describe(Fields& f) override;
};

// Shows the part of `content` that lies inside its own rectangle, and lets a drag move it. The content is
// anchored at the left, or at the top if vertical.
class ScrollView : public Component {
public:
    ObjectRef content;
    bool vertical = false;

    // 0 shows the start of the content, 1 its end.
    float value() const { return value_; }
    void set_value(float value);

    // A finger moved it by that many canvas units in this frame; let go, it glides on.
    void drag(Vec2 distance);
    void let_go() { held_ = false; }

    void describe(Fields& f) override;
    void on_frame() override;

private:
    float travel() const;
    void scroll_by(float distance);

    float value_ = 0;
    float velocity_ = 0;
    bool held_ = false;
};

// Shows and sets the position of a ScrollView.
class Scrollbar : public Component {
public:
    Ref<ScrollView> view;
    ObjectRef handle;

    float value() const { return view->value(); }
    void set_value(float value) { view->set_value(value); }

    void describe(Fields& f) override;
    void after_frame() override;
};

}  // namespace holdover
