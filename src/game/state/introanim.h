#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace holdover {

// Plays animator states one after another. A delay of 0 or less ends the sequence on that state.
class Introanim : public Component {
public:
    void describe(Fields& f) override;
    void on_start() override;
    void Playnow();

private:
    ObjectRef Playanim;
    std::vector<std::string> Clipname;
    std::vector<float> Delay;
    std::size_t i = 0;
};

}  // namespace holdover
