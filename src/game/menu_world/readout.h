#pragma once

#include <string>

#include "engine/scene/component.h"

namespace holdover {

// Writes a fact into its object's text when the menu opens.
class Readout : public Component {
public:
    void describe(Fields& f) override;
    void on_create() override;

private:
    enum class Fact { Kills, Headshots, Version };

    Fact fact = Fact::Kills;
    std::string prefix;
};

}  // namespace holdover
