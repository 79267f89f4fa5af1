#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/menu_canvas/menuscript.h"
#include "game/state/gear.h"

namespace holdover {

class Button;
class GunCarousel;

// The weapons page: five shop tabs, what has been equipped, and the button that starts the chosen level.
class Upgradescript : public CanvasPage {
public:
    static inline Ref<Upgradescript> Obj;

    void describe(Fields& f) override;
    void on_create() override;

    void Upgradeup();
    void UpgradeDown() { HidePage(); }
    // Lays the page out as it will open and has its pictures rasterised meanwhile, for a page sure to open shortly.
    void prime();

    void ShowSniperset() { show_tab(SniperTab); }
    void ShowAssaultset() { show_tab(AssaultTab); }
    void ShowMeleeset() { show_tab(MeleeTab); }
    void ShowArmorset() { show_tab(ArmourTab); }
    void ShowPackset() { show_tab(PackTab); }
    void HideAll();

    // Spends a life and starts the level; without one it opens the lives page.
    void GotoIngame();
    void GotoLevelselection();

    // Redraws what the level will get, and holds the start button back while a gun that is not owned is on display.
    void CheckSelectedStatus();
    // Shows the level's enemy strength and, where the player's guns fall short of it, the hint popup.
    void CheckUpgradeweapon();
    // The enemies' health in the chosen level; 0 if it has no record.
    static int Getdata();
    void CloseUpgradepopup() { Upgradeweaponobj->set_active(false); }
    void ShowRecommendedGun();

private:
    enum Tab { SniperTab, AssaultTab, MeleeTab, ArmourTab, PackTab };

    // The hint popup has one for each kind of gun.
    struct HintSection {
        ObjectRef whole;
        Ref<Image> picture;
        Ref<Label> name, power, scope;
    };

    // In the order of Tab.
    std::array<Ref<CanvasPage>, 5> tabs() const;
    void show_tab(Tab tab);
    // As `show_tab`, without a sound.
    void open_tab(Tab tab);
    struct Hint {
        const gear::Gun* gun;
        int scope_level;
    };
    // The gun that the hint recommends for the chosen level; none if the guns owned are a match for its enemies.
    std::optional<Hint> due_hint() const;
    void show_hint(const gear::Gun& gun, int scope_level);
    // What the hint says of the gun, without showing it.
    void fill_hint(const gear::Gun& gun, int scope_level);
    // Empty on the equipment tabs.
    Ref<GunCarousel> open_carousel() const;

    Ref<GunCarousel> _sniperref, _assaultref;
    Ref<CanvasPage> _meleescript, _armorscript, _packscript;
    // Behind the three equipment tabs.
    ObjectRef Bgobject;
    std::vector<Ref<Image>> Allbuttonimgs;
    Asset<Sprite> Normalbuttonimg, Pressedbuttonimg;

    Ref<Button> startBtn;
    Ref<Image> Assignselectedsniperimg, Assignselectedassaultimg, equipped_melee, equipped_armour;
    Ref<Label> Leveldamagetext, mission_text;
    int Leveldamagevalue = 0;

    ObjectRef Upgradeweaponobj;
    HintSection sniper_hint_, assault_hint_;
    const gear::Gun* recommended_ = nullptr;
};

}  // namespace holdover
