#pragma once

#include "engine/scene/component.h"

namespace holdover {

// The first menu the game had: 3D texts that turn green when tapped. It sits on the camera that shows them.
class Menu : public Component {
public:
    void on_start() override;
    void on_frame() override;

private:
    void choose(const Object& item);
};

}  // namespace holdover
