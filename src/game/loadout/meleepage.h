#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/state/shared_state.h"

namespace holdover {

// The melee tab: a card for each weapon, which a tap buys or equips. The choice lasts until the menu is loaded again.
// It sits on the camera that its taps are cast through.
class Meleepage : public Component, public MeleepageState {
public:
    void describe(Fields& f) override { f("Buybuttons", Buybuttons); }
    void on_start() override;
    void on_frame() override;

private:
    // Redraws that weapon's card and, if it is owned, selects it.
    void Checkmelees(int index);
    void Purchasemelees(int index);
    void equip(int index);
    void mark_selection();

    std::vector<ObjectRef> Buybuttons;
};

}  // namespace holdover
