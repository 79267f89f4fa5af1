#pragma once

#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace holdover {

class Label;
class ToastPlace;

// A short message over everything else. It runs on real time, and waits while a full-screen ad hides it.
class ToastHandler : public Component {
public:
    static inline Ref<ToastHandler> Instance;

    void ShowToast(const std::string& msg);

    void describe(Fields& f) override;
    void on_create() override;
    void on_enable() override;

    // Back where the scene put it, unless another place is in force or it is showing: a toast stays where it came down
    // until it has gone.
    void go_home(const ToastPlace* leaving = nullptr);

private:
    friend class ToastPlace;
    struct Place {
        Vec2 anchor_min, anchor_max, pivot, size;
        Vec3 offset;
    };
    void put(const Place& place);

    Routine appear_and_fade();

    Ref<Label> ToastTxt;
    Place home_;
};

// Another place for the toast while this is enabled, for a screen or a popup whose own pieces lie where it usually
// comes down. Its box is centred `offset` from the anchor and `size` big, both in pixels of a screen 720 high, so
// that it keeps its place among those pieces. They grow with the screen's height alone, as a world-space screen's
// do, or, with `canvas`, as a popup's panel does, which also shrinks on a screen narrower than 16:9.
class ToastPlace : public Component {
public:
    // Whether one is in force, other than `leaving`.
    static bool is_any_enabled(const ToastPlace* leaving = nullptr);

    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;
    void after_frame() override;

private:
    Vec2 anchor_{0.5f}, size_, offset_;
    bool canvas_ = false;
};

}  // namespace holdover
