#pragma once

#include "engine/scene/component.h"

namespace holdover {

// On a badge that hangs over something far off: keeps the disc it draws between `least` and `most` of the screen's
// height across, in whichever view of play shows it largest. A van's flag a hundred metres down the road stays big
// enough to find, and in the scope it stays small enough to leave the road in view and lie whole within the ring
// while the van does.
class ApparentSize : public Component {
public:
    float least = 0;
    float most = 1;

    void describe(Fields& f) override;
    void after_frame() override;
};

}  // namespace holdover
