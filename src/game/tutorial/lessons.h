#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace holdover {

// The first lesson: looking, aiming, zooming and firing. While it exists, the level is a tutorial.
class Level1help : public Component {
public:
    static inline Ref<Level1help> Mee;

    // The step last started.
    int Helpcount = 0;
    // The introduction is still showing.
    bool Isnow = false;
    ObjectRef Killenemies;
    std::vector<ObjectRef> Bgs;
    ObjectRef Taptocontinue;

    void Checkhelp(int Countofhelp);
};

// The second lesson: healing, knives, moving and takedowns.
class Level2help : public Component {
public:
    static inline Ref<Level2help> Mee;

    int Helpcount = 0;
    ObjectRef Tap;

    void Checkhelp(int Countofhelp);
};

inline bool in_tutorial() {
    return Level1help::Mee || Level2help::Mee;
}

}  // namespace holdover
