#pragma once

#include <vector>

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
};

}  // namespace holdover
