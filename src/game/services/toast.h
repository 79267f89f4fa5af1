#pragma once

#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace holdover {

class Label;

// A short message over everything else. It runs on real time, and waits while a full-screen ad hides it.
class ToastHandler : public Component {
public:
    static inline Ref<ToastHandler> Instance;

    void ShowToast(const std::string& msg);

    void describe(Fields& f) override;
    void on_create() override;
    void on_enable() override;

private:
    Routine appear_and_fade();

    Ref<Label> ToastTxt;
};

// Another place for the toast while the scene that holds this lives, for a world-space screen whose own pieces lie
// where it usually comes down. Its box is centred `offset` from the anchor and `size` big, both in pixels of a screen
// 720 high, so that it keeps its place among those pieces, which grow with the screen's height alone.
class ToastPlace : public Component {
public:
    void describe(Fields& f) override;
    void on_enable() override;
    void on_disable() override;
    void after_frame() override;

private:
    struct Place {
        Vec2 anchor_min, anchor_max, pivot, size;
        Vec3 offset;
    };
    static Place place_of(Object& toast);
    static void put(Object& toast, const Place& place);

    Vec2 anchor_{0.5f}, size_, offset_;
    std::optional<Place> usual_;
};

}  // namespace holdover
