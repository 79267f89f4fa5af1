#pragma once

#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/component.h"

namespace holdover {

// Has the overlay of the gun in the hands painted ahead of time; on first use that would stall several frames.
class ScopePrimer : public Component {
public:
    void describe(Fields& f) override;
    void on_gui() override;

private:
    // By gun number.
    std::vector<ObjectRef> scopes_;
    // The orthographic one that shows them.
    Ref<Camera> camera_;
};

}  // namespace holdover
