/*
 * Runs the sniper and assault tabs: Carousel handles browsing and buying, while a Gunupgradesetup
 * for each gun shows its numbers and sells its upgrades. The tab's index selects both the gun and
 * its setup, so _Itemupgraderef has to follow the order of the guns. Opening a tab drops the last
 * browsing position and returns to the equipped gun.
 */
#include "game/menu_canvas/gun_carousel.h"

#include <algorithm>

#include "engine/ui/widgets.h"
#include "game/menu_canvas/gun_sheet.h"
#include "game/menu_canvas/gunupgradesetup.h"
#include "game/menu_canvas/menu_widgets.h"
#include "game/menu_canvas/upgradescript.h"
#include "game/state/labels.h"
#include "game/state/save_data.h"

namespace holdover {
namespace {

using gear::Upgrade;

// A button's number picks its upgrade by position in this list, whereas show_upgrade finds notes
// and bars by the enum's value. Reordering the list therefore changes what the buttons sell but
// not where the notes appear.
constexpr Upgrade kLines[] = {Upgrade::Magazine, Upgrade::Scope, Upgrade::Silencer};

}  // namespace

Ref<GunCarousel> GunCarousel::of(gear::GunKind kind) {
    if (kind == gear::GunKind::Sniper) return Sniperscript::Obj.get();
    return Assaultscript::Obj.get();
}

void GunCarousel::describe(Fields& f) {
    Carousel::describe(f);
    f("_Itemupgraderef", _Itemupgraderef);
    f("type_text", type_text);
    f("upgrade_warning", upgrade_warning);
    f("upgrade_notes", upgrade_notes);
    f("upgrade_bars", upgrade_bars);
    f.handler("ItemUpgradepurchase", this, &GunCarousel::ItemUpgradepurchase);
}

void GunCarousel::on_enable() {
    turn_to(selectedGun());
}

void GunCarousel::turn_to(int index) {
    indexvalue = index;
    CheckItems();
}

Carousel::Offer GunCarousel::offer() {
    return {gun().price, equip_caption(indexvalue == selectedGun())};
}

void GunCarousel::show_item() {
    for (int i = 0; i < std::ssize(_Itemupgraderef); ++i) _Itemupgraderef[i]->object().set_active(i == indexvalue);
    _Itemupgraderef.at(indexvalue)->Checkvalues();
    type_text->text = upper_case(gun().type_name());
    const bool sells_upgrades = std::ranges::any_of(kLines, [&](Upgrade line) { return !gun().steps(line).empty(); });
    upgrade_warning->set_active(sells_upgrades && !shows_owned_gun());

    show_bars(stat_shares(gun()));
    for (const Upgrade line : kLines) show_upgrade(line);
    if (Upgradescript::Obj) Upgradescript::Obj->CheckSelectedStatus();
}

void GunCarousel::show_upgrade(Upgrade line) {
    upgrade_notes.at(static_cast<int>(line))->text = upgrade_note(gun(), line);
    slide_fill(upgrade_bars.at(static_cast<int>(line)), upgrade_share(gun(), line));
}

void GunCarousel::ItemUpgradepurchase(int Upgradeindexvalue) {
    if (Upgradeindexvalue < 0 || Upgradeindexvalue >= std::ssize(kLines)) return;
    Menuscript::Obj->answer_purchase(_Itemupgraderef.at(indexvalue)->purchase(kLines[Upgradeindexvalue]));
    // On its own, purchase ends by refreshing just the setup's labels and buttons, so the
    // carousel's notes and bars are redrawn here with the new level.
    CheckItems();
    Playbuttonsound();
}

void Sniperscript::SelectGun(int Indexnumber) {
    constexpr int kOwned = 1, kChosen = 2;
    const char* rifles = UpgradepageState::Snippergunsunlocked;
    // The earlier choice is demoted before the new one is marked; the other way round, the loop
    // would turn the new mark back to 1. Choosing index 1 turns the digits 2, 1, 0 into 1, 2, 0.
    for (int index = 0; index < kItemCount; ++index)
        if (item_digit(rifles, index) == kChosen) set_item_digit(rifles, index, kOwned);
    set_item_digit(rifles, Indexnumber, kChosen);
}

}  // namespace holdover
