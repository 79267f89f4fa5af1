#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

// Small scripts that dress a menu scene. Each acts on its own object and fields, and no code calls them.
namespace holdover {

class Renderer;
class TextMesh;

// Scrolls the texture of its object's mesh along one axis, `speed` tiles a second.
class TextureScroller : public Component {
public:
    void describe(Fields& f) override { f("speed", speed); }
    void on_frame() override;

protected:
    explicit TextureScroller(Vec2 axis) : axis_(axis) {}

private:
    Vec2 axis_;
    float speed = 5;
    float Offset = 0;
};

class cloudrun : public TextureScroller {
public:
    cloudrun() : TextureScroller({1, 0}) {}
};

class runimage : public TextureScroller {
public:
    static inline Ref<runimage> mee;

    runimage() : TextureScroller({0, 1}) {}
    void on_create() override { mee = this; }
};

// An endless road of four segments, this object being the first. They slide along -z, `speed` units a frame.
class LoopingPath : public Component {
public:
    static inline Ref<LoopingPath> mee;

    void describe(Fields& f) override;
    void on_create() override { mee = this; }
    void on_start() override { offset = kForward * speed; }
    void on_frame() override;

private:
    float speed = 0.05f;
    Vec3 offset;
    ObjectRef path2, path3, path4;
};

// Switches its object off some time after each time it is switched on.
class DisableScript : public Component {
public:
    void describe(Fields& f) override { f("DisableTime", DisableTime); }
    void on_enable() override { after(DisableTime, &DisableScript::switch_off); }

private:
    void switch_off() { object().set_active(false); }

    float DisableTime = 0;
};

// Spins its object about its own axes, in degrees a frame.
class rotateobject : public Component {
public:
    void describe(Fields& f) override;
    void on_frame() override { object().rotate({Xrot, Yrot, Zrot}); }

private:
    float Xrot = 0, Yrot = 5, Zrot = 0;
};

// Turns its object by `Value1` and `Value2` degrees by turns, with a rest between.
class Rotateobj : public Component {
public:
    void describe(Fields& f) override;
    void on_enable() override { Rotate1(); }

    void Rotate1() { turn(Value1, &Rotateobj::Rotate2); }
    void Rotate2() { turn(Value2, &Rotateobj::Rotate1); }

private:
    enum class Axis { X, Y, Z };

    void turn(float degrees, void (Rotateobj::*then)());

    Axis Axisname = Axis::Y;
    float Value1 = 0, Value2 = 0, Timevalue = 0, Delayvalue = 0;
};

// Plays the game's movie once, when its object starts.
class Playmovieclip : public Component {
public:
    void on_start() override { start(Playmovieclipfunc()); }
    Routine Playmovieclipfunc();
};

// Lets a button open another scene.
class SceneLink : public Component {
public:
    void describe(Fields& f) override { f.handler("Open", this, &SceneLink::Open); }
    void Open(const std::string& name);
};

// The rest only mark an object or hold data.
class Mousedown : public Component {};
class Assignleveldata : public Component {};

class Cardrifting : public Component {
public:
    std::vector<ObjectRef> Movepoints;
    float Timetodrift = 5;

    void describe(Fields& f) override;
    void Makecardrift() {}
};

class LevelTile : public Component {
public:
    Ref<TextMesh> _name, _score;
    Ref<Renderer> _profilePic, _profilePicBG;

    void describe(Fields& f) override;
};

}  // namespace holdover
