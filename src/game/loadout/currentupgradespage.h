#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace holdover {

class Sprite;

// The loadout summary: the hero with everything that is equipped. It also owns the kit buttons beside the tabs.
class Currentupgradespage : public Component {
public:
    static inline Ref<Currentupgradespage> Mee;

    // "Menu" on arrival, "Upgrade" once something was bought or equipped: then the hero appears sooner.
    std::string Isinupgrade = "Upgrade";
    // The page's backgrounds: 0 for the summary, 1 for the tabs.
    std::vector<Asset<Sprite>> Bgs;
    // The plates behind the tabs.
    ObjectRef Box1, Box2;

    void describe(Fields& f) override;
    void on_create() override;

    void ShowKits();
    void HideKits();
    void SetAvailKitValues();
    void Showcurrentupgrades();
    void Hidecurrentupgrades();
    // The tabs' background and plates, and nothing of the summary but the kit buttons.
    void show_tabs_view();
    void show_boxes(bool shown);

private:
    struct Fade;
    static const Fade kFades[];

    Routine Hidecharacter(float delay, bool show);
    void show_background(int index);
    void show_loadout();
    void show_briefing();
    void put_cards_away();

    ObjectRef Currentupgradeset, Upgradecharacter, Character;
    ObjectRef Sniperbutton, Assaultbutton, Medikitbutton, Knifebutton, Granadebutton, Armorbutton, Meleebutton;
    ObjectRef Startmissionbutton, Invitebtn;
    ObjectRef Sniperimage, Assaultimage;
    ObjectRef Availablemedikits, Availableknifes, Availablebombs;
    // Holds all but the kit buttons, and is off while the summary is closed.
    ObjectRef cards_;
    ObjectRef briefing_, hero_gun_;
};

}  // namespace holdover
