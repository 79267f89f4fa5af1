#pragma once

#include "engine/scene/component.h"

namespace holdover {

// What both forms of the menu need. It wakes the form that the settings ask for; the other is never created.
class MenuFrame : public Component {
public:
    void describe(Fields& f) override;
    void on_create() override;

private:
    ObjectRef canvas_form, world_form;
};

// Keeps its object facing `target`, wherever tweens carry either.
class LookAt : public Component {
public:
    ObjectRef target;

    void describe(Fields& f) override { f("target", target); }
    void after_frame() override { object().look_at(target->position()); }
};

}  // namespace holdover
