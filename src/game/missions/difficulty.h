#pragma once

#include "engine/scene/component.h"

// Two switches with which a layout sets how hard it fights.
namespace holdover {

// Its object is there only from that round of the campaign on; the layouts are met once in each of four.
class FromRound : public Component {
public:
    void describe(Fields& f) override { f("round", round_); }
    void on_create() override;

private:
    int round_ = 1;
};

// The dead are missed, however quietly they fell: after so many kills its sound plays and the alert goes up.
class Alarm : public Component {
public:
    void describe(Fields& f) override { f("kills", kills_); }
    void on_frame() override;

private:
    void raise();

    int kills_ = 0;
};

}  // namespace holdover
