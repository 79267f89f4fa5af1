#pragma once

#include <string>

#include "engine/scene/component.h"

// Small behaviours for decorative objects.
namespace holdover {

class Canvas;

// "X", "Y" or "Z", in either case.
Vec3 axis_named(std::string_view name);

// Turns its object steadily without end.
class Pingpong : public Component {
public:
    std::string Axis = "Z";
    float timetofinish = 1.5f;

    void describe(Fields& f) override;
    void on_start() override;

    // Flips it to and fro about y instead, once a second.
    void Rotate() { flip(180, &Pingpong::Rotate1); }
    void Rotate1() { flip(0, &Pingpong::Rotate); }

private:
    void flip(float yaw, void (Pingpong::*next)());
};

// A flash: each time its object is activated it fades in and out and switches itself off.
class Makealpha : public Component {
public:
    void on_enable() override;

private:
    void Makeitnow() { object().set_active(false); }
};

// Types `mytext` into the TextMesh on its object, once.
class OnStartText : public Component {
public:
    float letterspeed = 0.1f;
    float Startdelay = 0;
    std::string mytext;

    void describe(Fields& f) override;
    void on_start() override;

private:
    void Startnow() { after(letterspeed, &OnStartText::Strconcact); }
    void Strconcact();

    std::size_t typed_ = 0;
};

// Scrolls the texture of the mesh on its object.
class ArrowPanelAnimation : public Component {
public:
    float AnimationSpeed = 1;
    // Vertically instead of sideways; the other two reverse either way.
    bool front = false;
    bool backward = false;
    bool ToLeft = false;

    void describe(Fields& f) override;
    void on_frame() override;
};

// Keeps a canvas running for just as long as it runs itself.
class Canvashandler : public Component {
public:
    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;

private:
    Ref<Canvas> _Thiscanvas;
};

// Activates another object when its own first becomes active.
class Enableobjectnow : public Component {
public:
    ObjectRef Objecttobeenabled;

    void describe(Fields& f) override { f("Objecttobeenabled", Objecttobeenabled); }
    void on_create() override { Objecttobeenabled->set_active(true); }
};

}  // namespace holdover
