#pragma once

#include "game/menu_canvas/carousel.h"
#include "game/state/shared_state.h"

// Both tabs reopen on the item shown last, also after a level.
namespace holdover {

class Armorscript : public Carousel {
public:
    static inline Ref<Armorscript> Obj;
    static inline int indexvalue = 0;

    void describe(Fields& f) override;
    void on_create() override { Obj = this; }
    void on_enable() override;

private:
    int& shown() override { return indexvalue; }
    const char* ownership_key() const override { return UpgradepageState::Armorunlocked; }
    Offer offer() override;
    void show_item() override;
    void equip_item() override;
    void UnlockItem(int Indexnumber) override;
    // Putting a vest on is answered by the vest in the footer, not by a click.
    bool clicks_on_equip() const override { return false; }

    Ref<Image> Armoimg;
    // Points, durability and name.
    std::vector<Ref<Label>> Setdetailstext;
};

// Bundles of a gun, an armour and kits.
class Packscript : public Carousel {
public:
    static inline Ref<Packscript> Obj;
    static inline int indexvalue = 0;

    void describe(Fields& f) override;
    void on_create() override { Obj = this; }

private:
    int& shown() override { return indexvalue; }
    const char* ownership_key() const override { return UpgradepageState::Equipmentunlocked; }
    Offer offer() override;
    void show_item() override;
    // What a pack holds is equipped on its own tabs.
    void equip_item() override {}
    void UnlockItem(int Indexnumber) override;
    static void Allocateequitpment(int Equipnum);

    Ref<Image> Packimg;
    // The gun's power and magazine, the armour's durability, and the pack's name.
    std::vector<Ref<Label>> Setdetailstext;
    // Of the gun and the armour; the texts go on with grenades, knives and medikits.
    std::vector<Ref<Image>> content_pictures;
    std::vector<Ref<Label>> content_texts;
};

}  // namespace holdover
