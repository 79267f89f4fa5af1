#pragma once

#include "engine/scene/component.h"

namespace holdover {

// Makes an object with a collider shrink and turn grey while it is pressed.
class ClickButtonEffect : public Component {
public:
    void on_create() override;
    void on_press() override;
    void on_release() override;
    void on_click() override;

private:
    void onCompleteTween();

    Vec3 orgScale;
};

}  // namespace holdover
