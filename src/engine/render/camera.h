#pragma once

#include <vector>

#include "engine/render/listed.h"
#include "engine/scene/component.h"

namespace holdover {

// Looks along its object's z axis and fills the screen. Cameras draw in rising `depth`.
class Camera : public Component, public Listed<Camera> {
public:
    enum class Clear { Sky, Color, Depth };

    bool orthographic = false;
    // Vertical, in degrees.
    float field_of_view = 60;
    // Half the height of an orthographic view.
    float size = 5;
    float near_plane = 0.3f;
    float far_plane = 1000;
    float depth = 0;
    Clear clear = Clear::Sky;
    Color background{0, 0, 0, 1};
    LayerMask culling;
    // The camera, on another object, whose picture this one draws a part of at its own depth while a third camera
    // draws between the two: of its culling, only the layers that the other one also sees at the time, which that one
    // then leaves to it. The heads-up display draws the guards' bars so, beneath the first-person gun, while its own
    // camera still sees them for every test.
    ObjectRef follows;

    void describe(Fields& f) override;

    float aspect() const;
    // Whether it draws its part now: only while another camera draws between it and the one that it follows.
    bool takes_part() const;
    // What it draws of its culling, after what it follows or is followed by.
    LayerMask drawn_layers() const;
    // From the world to the camera's own space, whatever its object's scale, and from there to clip space.
    Mat4 view_matrix() const;
    Mat4 projection() const;
    // Screen pixels to one unit across the view one unit ahead, or at any distance in an orthographic view.
    float pixels_per_unit_ahead() const;

    // Screen points are pixels and viewport points are 0 to 1, both from the bottom left; z is the distance ahead.
    Vec3 world_to_viewport(Vec3 point) const;
    Vec3 viewport_to_world(Vec3 point) const;
    Vec3 world_to_screen(Vec3 point) const;
    Vec3 screen_to_world(Vec3 point) const;
    // Starts on the near plane.
    Ray screen_ray(Vec2 pixel) const;

    // The first running camera tagged "MainCamera".
    static Ref<Camera> main();
    // The running cameras in drawing order.
    static std::vector<Ref<Camera>> all();

private:
    // Half the width and height of what is seen that far ahead.
    Vec2 half_extent(float ahead) const;
};

// How large things look to the running cameras that see in perspective, gathered once for many questions a frame.
class ScreenGauge {
public:
    ScreenGauge();

    // Whether any camera was running to judge by.
    bool has_cameras() const { return !eyes_.empty(); }
    // The most pixels across that a ball of `radius` at `centre`, on `layer`, covers in any of them; 0 if it lies out
    // of all their views.
    float pixels_across(Vec3 centre, float radius, int layer) const;

private:
    struct Eye {
        Vec3 position;
        Quat to_local;
        // Half the view's width and height one unit ahead.
        Vec2 half_slope;
        float pixels_per_unit_ahead;
        float far_plane;
        LayerMask culling;
    };
    std::vector<Eye> eyes_;
};

}  // namespace holdover
