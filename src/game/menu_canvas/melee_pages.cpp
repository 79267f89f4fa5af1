/*
 * Sells melee weapons and bundles of kits for coins. Purchases go through Menuscript::charge,
 * which tests the balance and takes the price, and only a true result from it leads to a change in
 * the saved goods. Meleescript decides what is visible: show_kit puts either the shelf or one kit
 * page on screen, and a kit page calls back into it after a sale and when it closes. The row
 * tapped last is kept in static data, so equipping needs no argument and works on whatever BuyItem
 * stored before.
 */
#include "game/menu_canvas/melee_pages.h"

#include "engine/ui/widgets.h"
#include "game/menu_canvas/upgradescript.h"
#include "game/state/labels.h"
#include "game/state/save_data.h"
#include "platform/log.h"

namespace holdover {
namespace {
constexpr const char* kOwnedWeapons = UpgradepageState::Meleeunlocked;
}

void KitPage::describe(Fields& f) {
    f("Meleebuttons", Meleebuttons);
    f("Pricetextvalues", Pricetextvalues);
    f("Availbelcash", Availbelcash);
    f.handler("BuyItem", this, &KitPage::BuyItem);
    f.handler("HidePage", this, &KitPage::HidePage);
}

// The button is the only record that a bundle was sold: once it is not interactable, its row reads
// EQUIPPED instead of the price. There must be a button and a label for each price, or at()
// throws.
void KitPage::CheckItems() {
    for (std::size_t row = 0; row < kit_.prices.size(); ++row)
        Pricetextvalues.at(row)->text =
            Meleebuttons.at(row)->interactable ? std::to_string(kit_.prices[row]) : "EQUIPPED";
    CheckCash();
}

void KitPage::CheckCash() {
    Availbelcash->text = std::to_string(GetAvailablecash());
}

void KitPage::BuyItem(int itemindexvalue) {
    last_row_ = itemindexvalue;
    Button& button = *Meleebuttons.at(itemindexvalue);
    // The order matters, as charge takes the coins at once: a row already sold must fail the first
    // test and never reach it.
    if (button.interactable && Menuscript::charge(kit_.prices.at(itemindexvalue))) {
        button.interactable = false;
        // Row 0 adds one piece to the stock and row 2 adds three.
        add_saved(kit_.stock_key, itemindexvalue + 1);
        CheckItems();
        Meleescript::Obj->CheckAvailableItems();
    }
    Playbuttonsound();
}

// Hides the function of the same name in CanvasPage. Going through show_kit switches this page off
// and also brings the shelf back, which merely deactivating the object would not do.
void KitPage::HidePage() {
    Meleescript::Obj->show_kit({});
    Playbuttonsound();
}

void Meleescript::describe(Fields& f) {
    f("shelf", shelf);
    f("Pricetextvalues", Pricetextvalues);
    f("name_texts", name_texts);
    f("chosen_marks", chosen_marks);
    f("_Ninjastarsref", _Ninjastarsref);
    f("_granaderef", _granaderef);
    f("_Medikitref", _Medikitref);
    f("_Ninjastarstext", _Ninjastarstext);
    f("_Granadestext", _Granadestext);
    f("_Medikittext", _Medikittext);

    f.handler("BuyItem", this, &Meleescript::BuyItem);
    f.handler("Equipbuttonclicked", this, &Meleescript::Equipbuttonclicked);
    f.handler("ShowNinjastarpage", this, &Meleescript::ShowNinjastarpage);
    f.handler("ShowGranadepage", this, &Meleescript::ShowGranadepage);
    f.handler("ShowMedikitpage", this, &Meleescript::ShowMedikitpage);
}

void Meleescript::on_enable() {
    CheckItems();
    show_kit({});
}

void Meleescript::CheckItems() {
    for (int row = 0; row < std::ssize(gear::melee_weapons()); ++row) {
        const gear::MeleeWeapon& weapon = gear::melee_weapons()[row];
        const bool chosen = MeleepageState::Meleecountselected == gear::takedown_of_weapon(row);
        name_texts.at(row)->text = upper_case(weapon.name);
        // A weapon not owned shows its price, whatever is chosen; an owned one tells whether it is
        // in use.
        Pricetextvalues.at(row)->text = !GetUnlockStatus(row) ? std::to_string(weapon.price)
                                        : chosen              ? "EQUIPPED"
                                                              : "EQUIP";
        chosen_marks.at(row)->set_active(chosen);
    }
}

void Meleescript::CheckAvailableItems() {
    const auto stock = [](const gear::Kit& kit) { return std::to_string(save::get_int(kit.stock_key)); };
    _Ninjastarstext->text = stock(gear::kKnives);
    _Granadestext->text = stock(gear::kGrenades);
    _Medikittext->text = stock(gear::kMedikits);
}

bool Meleescript::GetUnlockStatus(int Checkindexvalue) {
    return owns_item(kOwnedWeapons, Checkindexvalue);
}

void Meleescript::UnlockItem() {
    set_item_digit(kOwnedWeapons, indexvalue, 1);
}

void Meleescript::BuyItem(int itemindexvalue) {
    indexvalue = itemindexvalue;
    // An owned weapon skips the charge, so tapping it again costs nothing. After a refused payment
    // the call below still runs, but its own ownership test keeps the weapon from being equipped
    // and only the click is heard.
    if (!GetUnlockStatus(indexvalue) && Menuscript::charge(gear::melee_weapons()[indexvalue].price)) UnlockItem();
    Equipbuttonclicked();
}

void Meleescript::Equipbuttonclicked() {
    if (GetUnlockStatus(indexvalue)) {
        log::info("Equip clicked...");
        MeleepageState::Meleecountselected = gear::takedown_of_weapon(indexvalue);
        CheckItems();
        Upgradescript::Obj->CheckSelectedStatus();
    }
    Playbuttonsound();
}

// Works on static data alone, so the page need not be open. If the row was tapped but not bought,
// the present choice stays.
void Meleescript::take_last_weapon() {
    if (GetUnlockStatus(indexvalue)) MeleepageState::Meleecountselected = gear::takedown_of_weapon(indexvalue);
}

void Meleescript::show_kit(Ref<KitPage> page) {
    // A null page matches none of the three, so all of them go off and the shelf comes on.
    for (const Ref<KitPage>& kit : {_Ninjastarsref, _granaderef, _Medikitref}) kit->object().set_active(kit == page);
    shelf->set_active(!page);
    CheckAvailableItems();
}

void Meleescript::open_kit(Ref<KitPage> page) {
    show_kit(page);
    Playbuttonsound();
}

}  // namespace holdover
