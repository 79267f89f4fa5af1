#pragma once

#include "game/menu_canvas/carousel.h"
#include "game/state/gear.h"

namespace holdover {

class Gunupgradesetup;

// The six guns of one kind, with their upgrades. It opens on the equipped gun.
class GunCarousel : public Carousel {
public:
    // Empty until that tab has been shown, and in the world-space menu.
    static Ref<GunCarousel> of(gear::GunKind kind);

    void describe(Fields& f) override;
    void on_enable() override;

    // 0 is the magazine, 1 the scope and 2 the silencer of the gun on display.
    void ItemUpgradepurchase(int Upgradeindexvalue);
    void turn_to(int index);
    bool shows_owned_gun() const { return GetUnlockStatus(indexvalue); }
    // The index of the equipped gun.
    int selectedGun() const { return gear::equipped(kind_).index(); }
    // Equips the gun on display.
    void SelectGun() { gear::equip(gun()); }
    // What the start button would take along: the gun on display if it is owned, or else the equipped one.
    const gear::Gun& gun_for_level() const { return shows_owned_gun() ? gun() : gear::equipped(kind_); }

protected:
    explicit GunCarousel(gear::GunKind kind) : kind_(kind) {}

private:
    int& shown() override { return indexvalue; }
    const char* ownership_key() const override { return gear::ownership_key(kind_); }
    Offer offer() override;
    void show_item() override;
    void equip_item() override { SelectGun(); }

    const gear::Gun& gun() const { return gear::gun(kind_, indexvalue); }
    void show_upgrade(gear::Upgrade line);

    gear::GunKind kind_;
    int indexvalue = 0;
    std::vector<Ref<Gunupgradesetup>> _Itemupgraderef;
    Ref<Label> type_text;
    // That an upgrade buys the gun too; only on a gun that is not owned and has an upgrade to sell.
    ObjectRef upgrade_warning;
    // For each upgrade line: what its next level brings, and how much of it has been bought.
    std::vector<Ref<Label>> upgrade_notes;
    std::vector<Ref<Image>> upgrade_bars;
};

class Sniperscript : public GunCarousel {
public:
    static inline Ref<Sniperscript> Obj;

    Sniperscript() : GunCarousel(gear::GunKind::Sniper) {}
    void on_create() override { Obj = this; }

    using GunCarousel::SelectGun;
    // Marks that rifle, and no other, as the chosen one in the saved string. It counts as owned.
    static void SelectGun(int Indexnumber);
};

class Assaultscript : public GunCarousel {
public:
    static inline Ref<Assaultscript> Obj;

    Assaultscript() : GunCarousel(gear::GunKind::Assault) {}
    void on_create() override { Obj = this; }
};

}  // namespace holdover
