#pragma once

#include "engine/scene/component.h"

namespace holdover {

// The cut-scene that ends some levels.
class Finishinganim : public Component {
public:
    static inline Ref<Finishinganim> Mee;

    int Settoshow = 0;
    bool Isshown = false;

    void Showfinalanim();
};

}  // namespace holdover
