#pragma once

#include "engine/scene/component.h"
#include "game/state/gear.h"

namespace holdover {

// One gun's upgrades, in either form of the menu: shows its numbers and prices, and sells the next level of a line.
// Every label is optional, and is a canvas label or a 3D text; several guns may share them.
class Gunupgradesetup : public Component {
public:
    // From 1, within its kind.
    int Gunnumber = 1;
    bool Issnipergun = false;

    void describe(Fields& f) override;
    void on_frame() override;

    const gear::Gun& gun() const;

    // Fills the labels and hands this gun's stats to the weapons of its kind.
    void Checkvalues();

    // A refused purchase changes nothing; the scope needs more coins than it costs. For a gun that is not owned, the
    // carousel of its kind then tries to buy the gun as well; without a carousel such a purchase is refused.
    void Purchasemagazines() { purchase(gear::Upgrade::Magazine); }
    void Purchasescopes() { purchase(gear::Upgrade::Scope); }
    void Purchasesilencers() { purchase(gear::Upgrade::Silencer); }
    // The same by line. Tells whether it was sold.
    bool purchase(gear::Upgrade line);

    // Takes the silencer off the gun at that index of this kind.
    void Clearsilencers(int Assignedgunnumber);

private:
    void show_offer(gear::Upgrade line, ObjectRef cost_text, ObjectRef button) const;

    ObjectRef Gunnametext;
    // The next level's price; "EQUIP" when the line is complete, "N/A" when the gun does not have it.
    ObjectRef Ammoscosttext, Scopecosttext, Silencercosttext;
    ObjectRef AssignPowertext, AssignMagazinetext, AssignStabilitytext, AssignScopetext, AssignReloadtimetext;
    // Those with a canvas Button are interactable only while their line has a next level.
    ObjectRef Ammobutton, Scopebutton, Silencerbutton;
};

}  // namespace holdover
