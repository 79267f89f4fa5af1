#pragma once

#include <vector>

#include "game/menu_canvas/menuscript.h"
#include "game/state/gear.h"

namespace holdover {

class Button;

// Bundles of one, two and three of a kit. Each can be bought once in a visit to the menu.
class KitPage : public CanvasPage {
public:
    void describe(Fields& f) override;
    void on_enable() override { CheckItems(); }

    void BuyItem(int itemindexvalue);
    // Also brings the melee page up to date.
    void HidePage();

protected:
    KitPage(const gear::Kit& kit, int& last_row) : kit_(kit), last_row_(last_row) {}

private:
    void CheckItems();
    void CheckCash();

    const gear::Kit& kit_;
    int& last_row_;
    std::vector<Ref<Button>> Meleebuttons;
    std::vector<Ref<Label>> Pricetextvalues;
    Ref<Label> Availbelcash;
};

template <const gear::Kit& kit>
class KitPageFor : public KitPage {
public:
    static inline Ref<KitPage> Obj;
    // The row that was tapped last.
    static inline int indexvalue = 0;

    KitPageFor() : KitPage(kit, indexvalue) {}
    void on_create() override { Obj = this; }
};

class Granadesscript : public KitPageFor<gear::kGrenades> {};
class Medikitscript : public KitPageFor<gear::kMedikits> {};
class Ninjastarsscript : public KitPageFor<gear::kKnives> {};

// The melee weapons and the stock of kits. An open kit page takes the place of the weapons.
class Meleescript : public CanvasPage {
public:
    static inline Ref<Meleescript> Obj;
    // The row that was tapped last.
    static inline int indexvalue = 0;

    void describe(Fields& f) override;
    void on_create() override { Obj = this; }
    void on_enable() override;

    // Buys the weapon unless it is owned, and takes it into the next level.
    void BuyItem(int itemindexvalue);
    // Takes the weapon tapped last, if it is owned.
    void Equipbuttonclicked();
    void ShowNinjastarpage() { open_kit(_Ninjastarsref); }
    void ShowGranadepage() { open_kit(_granaderef); }
    void ShowMedikitpage() { open_kit(_Medikitref); }
    void CheckAvailableItems();
    // Takes again the weapon last tapped here in this run, or the first if none was, provided it is owned. A level puts
    // its weapon away once the takedowns are spent, and the menu hands it back as it comes up, tab open or not.
    static void take_last_weapon();
    // Shows that kit page, or the weapons if there is none.
    void show_kit(Ref<KitPage> page);

private:
    void CheckItems();
    static bool GetUnlockStatus(int Checkindexvalue);
    static void UnlockItem();
    void open_kit(Ref<KitPage> page);

    ObjectRef shelf;
    std::vector<Ref<Label>> Pricetextvalues, name_texts;
    std::vector<ObjectRef> chosen_marks;
    Ref<KitPage> _Ninjastarsref, _granaderef, _Medikitref;
    Ref<Label> _Ninjastarstext, _Granadestext, _Medikittext;
};

}  // namespace holdover
