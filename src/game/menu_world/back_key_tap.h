#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace holdover {

// Turns the back key into a tap on the first of `buttons` that lies uncovered in the view of this object's camera, so
// the pages need no second way out. With none in view, the key is left to the exit dialog.
class BackKeyTap : public Component {
public:
    void describe(Fields& f) override { f("buttons", buttons_); }
    void on_frame() override;

private:
    std::vector<ObjectRef> buttons_;
};

}  // namespace holdover
