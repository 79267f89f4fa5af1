#pragma once

#include "game/tutorial/lessons.h"

namespace holdover {

// Starts the next hint if that tutorial is running and waits at `step`.
template <class Tutorial>
void complete_tutorial_step(int step) {
    if (Tutorial::Mee && Tutorial::Mee->Helpcount == step) Tutorial::Mee->Checkhelp(step + 1);
}

}  // namespace holdover
