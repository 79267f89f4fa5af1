/*
 * Runs a row of weapon cards: the card that a touch was released over is looked up, and its place
 * in the row is the weapon's index in gear::melee_weapons(). An owned weapon is equipped, another
 * is bought if the coins suffice, and the ticks are redrawn after either. Ownership is saved,
 * while the selection is the shared Meleecountselected, a takedown number.
 */
#include "game/loadout/meleepage.h"

#include "game/loadout/currentupgradespage.h"
#include "game/loadout/page_parts.h"
#include "game/loadout/upgradepage.h"
#include "game/state/labels.h"
#include "game/state/save_data.h"
#include "platform/log.h"

namespace holdover {
namespace {

using Keys = UpgradepageState;

}  // namespace

void Meleepage::on_start() {
    for (int index = 0; index < std::ssize(Buybuttons); ++index) Checkmelees(index);
    // Checkmelees selects each owned weapon that it draws, so the loop leaves the last owned one
    // chosen. The reset to bare hands has to come after it, and the ticks after both.
    Meleecountselected = gear::kBareHands;
    MeleeclickState::Clickcount = 0;
    mark_selection();
}

void Meleepage::on_frame() {
    const ObjectRef tapped = released_over(object(), layerMasknew);
    const auto card = std::ranges::find(Buybuttons, tapped);
    if (card == Buybuttons.end()) return;

    Menusounds::click(Menusounds::Plain);
    const int Meleenumber = static_cast<int>(card - Buybuttons.begin());
    owns_item(Keys::Meleeunlocked, Meleenumber) ? equip(Meleenumber) : Purchasemelees(Meleenumber);
    mark_selection();
    Buttonanim(tapped);
}

void Meleepage::Checkmelees(int index) {
    const gear::MeleeWeapon& weapon = gear::melee_weapons()[index];
    const ObjectRef card = Buybuttons.at(index);
    const bool owned = owns_item(Keys::Meleeunlocked, index);
    show_text(card->child("Name"), upper_case(weapon.name));
    show_text(card->child("Buytext"), owned ? "Equip" : std::to_string(weapon.price));
    show_child(card, "Lock", !owned);
    if (owned) Meleecountselected = gear::takedown_of_weapon(index);
}

void Meleepage::Purchasemelees(int index) {
    log::info("No cash{}", coins());
    if (spend_coins(gear::melee_weapons()[index].price)) {
        set_item_digit(Keys::Meleeunlocked, index, 1);
        add_saved(Keys::Totalmeleeunlocked, 1);
        if (Upgradepage::Mee) Upgradepage::Mee->Checkcash();
    }
    // Runs even when the coins fell short. After a purchase it finds the weapon owned, so it hides
    // the lock and selects it.
    Checkmelees(index);
}

void Meleepage::equip(int index) {
    Meleecountselected = gear::takedown_of_weapon(index);
    MeleeclickState::Clickcount = 0;
    if (Currentupgradespage::Mee) Currentupgradespage::Mee->Isinupgrade = "Upgrade";
    if (Upgradepage::Mee) Upgradepage::Mee->ShowEquipMeleeItem(index);
}

void Meleepage::mark_selection() {
    for (int index = 0; index < std::ssize(Buybuttons); ++index)
        show_child(Buybuttons[index], "Tick", Meleecountselected == gear::takedown_of_weapon(index));
}

}  // namespace holdover
