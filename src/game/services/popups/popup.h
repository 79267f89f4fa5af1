#pragma once

#include <string>

#include "game/services/overlay.h"

namespace holdover {

// An overlay with a panel. It may outlive scenes, but closes when the one it was opened over is left.
class Popup : public Overlay {
public:
    void Close() { object().set_active(false); }

    void describe(Fields& f) override;
    void on_enable() override;
    void on_frame() override;

protected:
    static inline const Vec2 kFromLeft{-1000, 0};
    static inline const Vec2 kFromAbove{0, 1000};

    void on_back_key() override { Close(); }
    // Shows the popup, with its panel springing in to its rest place from that local x or y.
    void slide_in(Vec2 offset, Vec2 rest = {});
    // The button grows out of nothing after the delay.
    static void pop_in(ObjectRef button, float delay, float time = 0.5f);

    ObjectRef PopUp;

private:
    std::string opened_over_;
};

}  // namespace holdover
