#pragma once

#include "engine/scene/component.h"

namespace holdover {

// Switches its object off again a moment after each time it is switched on.
class DestroyAfter : public Component {
public:
    float destroyAfter = 0.15f;

    void describe(Fields& f) override { f("destroyAfter", destroyAfter); }
    void on_enable() override { after(destroyAfter, &DestroyAfter::Setfalse); }

private:
    void Setfalse() { object().set_active(false); }
};

}  // namespace holdover
