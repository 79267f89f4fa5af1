// The sniper and assault tabs: browsing, buying, equipping and upgrading.

#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "game/loadout/currentupgradespage.h"
#include "game/loadout/page_parts.h"
#include "game/loadout/purchasegun.h"
#include "game/loadout/upgradepage.h"
#include "game/menu_canvas/gun_sheet.h"
#include "game/menu_canvas/gunupgradesetup.h"
#include "game/state/labels.h"
#include "game/state/save_data.h"
#include "platform/log.h"

namespace holdover {
namespace {

using gear::GunKind;
using gear::Upgrade;

// Doubles as a marker: the coin beside the price is shown when the label differs from this text.
// Label and test must therefore use the same constant.
constexpr const char* kEquip = "EQUIP";

// Maps button names to upgrade lines; tap_gun_tab compares the tapped name with each.
constexpr std::pair<std::string_view, Upgrade> kUpgradeButtons[] = {
    {"Ammoupgrade", Upgrade::Magazine}, {"Scopeupgrade", Upgrade::Scope}, {"Silenceupgrade", Upgrade::Silencer}};

// The rewards for connecting to a social network.
const gear::Gun& social_sniper() {
    // Indexes count from 0, so this is the third sniper rifle, and the one below is the second
    // assault rifle.
    return gear::gun(GunKind::Sniper, 2);
}

const gear::Gun& social_assault() {
    return gear::gun(GunKind::Assault, 1);
}

// Items without a Gunupgradesetup are passed over.
void check_values(ObjectRef item) {
    if (const auto upgrades = item->get<Gunupgradesetup>()) upgrades->Checkvalues();
}

// Ownership is one digit per gun under a key for its kind; this sets the digit at the gun's index
// and takes no coins.
void own(const gear::Gun& gun) {
    set_item_digit(gear::ownership_key(gun.kind()), gun.index(), 1);
}

}  // namespace

GunKind Upgradepage::open_kind() const {
    // Anything but "Sniper" counts as assault, including "Not". Code that needs a gun tab to be
    // open has to test Guntype itself.
    return Guntype == "Sniper" ? GunKind::Sniper : GunKind::Assault;
}

const gear::Gun& Upgradepage::shown_gun() {
    // Returned by reference on purpose: other methods compare its address with that of the
    // equipped gun.
    return gear::gun(open_kind(), tab_of(open_kind()).count);
}

Ref<Gunupgradesetup> Upgradepage::shown_upgrades() {
    return tab_of(open_kind()).items.at(shown_gun().index())->get<Gunupgradesetup>();
}

void Upgradepage::tap_gun_tab(Object& tapped) {
    // Arrows and tiles both carry a Gunupgradesetup. The kind is compared so that a tile of the
    // other tab, still on its way out, cannot move this tab's cursor.
    if (const auto item = tapped.get<Gunupgradesetup>(); item && item->gun().kind() == open_kind()) {
        const bool next = tapped.name == "NextBtn";
        if (next || tapped.name == "PrevBtn") {
            // At either end the arrow is ignored altogether. With the cursor at 1, "PrevBtn"
            // returns here, since 1 is less than 2.
            if (next ? hitCount >= gear::kGunsPerKind : hitCount < 2) return;
            open_kind() == GunKind::Sniper ? CheckSnipersNext(next) : CheckAssultsNext(next);
        } else if (item->Gunnumber != hitCount) {
            browse_to(open_kind(), item->Gunnumber);
        }
        // Also reached by a tap on the gun already on show, which refreshes its values without
        // replaying the change of gun.
        show_gun_values();
        start(CheckToShowCashImage(0.1f));
    }
    // A gun has to be owned before it can be upgraded; until then these taps have no effect.
    for (const auto& [button, line] : kUpgradeButtons)
        if (tapped.name == button && gear::owns(shown_gun())) tap_upgrade(line);
    if (tapped.name == "Buy") tap_buy();
}

void Upgradepage::tap_upgrade(Upgrade line) {
    const auto upgrades = shown_upgrades();
    // A refused purchase skips the refresh of bars and model, but the coin total is still redrawn
    // and the click still sounds.
    if (upgrades && upgrades->purchase(line)) {
        show_gun_values();
        Changetextnow();
        // The strip pictures the equipped gun, so its silencer mark changes only if the upgraded
        // gun is that one.
        if (line == Upgrade::Silencer && &shown_gun() == &gear::equipped(open_kind())) show_silencer(open_kind(), true);
    }
    Checkcash();
    Menusounds::click(Menusounds::Plain);
}

void Upgradepage::tap_buy() {
    const gear::Gun& gun = shown_gun();
    // One button does two jobs: the first successful tap buys the gun, and a later one equips it.
    // Buying alone does not equip.
    if (!gear::owns(gun)) {
        Purchaseguns(gun.index());
        Purchasegun::advance(gun.kind(), Purchasegun::Equip);
        if (Currentupgradespage::Mee) Currentupgradespage::Mee->Isinupgrade = "Upgrade";
    } else {
        // Comes before show_gun_values, which compares the shown gun with the equipped one to set
        // the status, the button and the ticks.
        gear::equip(gun);
        Purchasegun::advance(gun.kind(), Purchasegun::StartMission);
        Setclick();
        log::info(" In Equip");
        gun.kind() == GunKind::Sniper ? ShowEquipSnipItem(gun.index()) : ShowEquipAssulItem(gun.index());
    }
    show_gun_values();
    start(CheckToShowCashImage(0));
    Buttonanim(Buybtn);
    Menusounds::click(Menusounds::Plain);
}

void Upgradepage::browse_to(GunKind kind, int cursor) {
    // Covers the change of model; Changetextnow switches it off 0.2 seconds later.
    Gunchangeparticle->set_active(true);
    Menusounds::click(Menusounds::Arrow);
    if (kind == GunKind::Assault) {
        // Shrinks the holder for 0.2 seconds. The growth below waits exactly that long, so the two
        // do not overlap.
        tween::scale(Allgunset, {.x = 0.4f, .y = 0.4f, .time = 0.2f, .ease = Ease::Linear});
        tween::scale(Allgunset, {.x = 1, .y = 1, .time = 0.1f, .delay = 0.2f, .ease = Ease::Linear});
    }
    // The cursor counts from 1 and gun indexes from 0, so cursor 3 shows gun 2. It is set first
    // because the frame and the delayed model change both look up the gun on show.
    set_cursor(cursor);
    Checkguns(cursor - 1);
    frame_shown_gun();
    show_buy_button(true);
    Purchasegun::advance(kind, Purchasegun::Buy);
}

void Upgradepage::set_cursor(int cursor) {
    GunTab& tab = tab_of(open_kind());
    hitCount = cursor;
    // Must precede the two labels below, which go through shown_gun and so read count. At cursor 1
    // count is 0 and the previous arrow is hidden.
    tab.count = cursor - 1;
    tab.previous->set_active(cursor > 1);
    tab.next->set_active(cursor < gear::kGunsPerKind);
    show_text(Gunnameobj, upper_case(shown_gun().name));
    show_text(gun_type_text_, upper_case(shown_gun().type_name()));
}

// The guns share their labels, so this also publishes the stats of the one on show.
void Upgradepage::show_gun_values() {
    const gear::Gun& gun = shown_gun();
    if (const auto upgrades = shown_upgrades()) upgrades->Checkvalues();
    const auto shares = stat_shares(gun);
    for (std::size_t stat = 0; stat < stat_bars_.size(); ++stat) show_share(stat_bars_[stat], shares.at(stat));
    for (std::size_t row = 0; row < upgrade_bars_.size(); ++row) {
        // The row number is used as the Upgrade value, so the bars must be listed in that enum's
        // order.
        const auto line = static_cast<Upgrade>(row);
        show_share(upgrade_bars_[row], upgrade_share(gun, line));
        // The hint is for lines that have steps to buy. A line without any shows its usual note,
        // even on a gun that is not owned.
        const bool must_buy = !gear::owns(gun) && !gun.steps(line).empty();
        show_text(upgrade_notes_.at(row), must_buy ? "Buy the gun first" : upgrade_note(gun, line));
    }
    const bool equipped = &gun == &gear::equipped(gun.kind());
    show_ownership(gun_status_text_, gear::owns(gun), equipped);
    show_buy_button_state(Buybtn, equipped);
    show_tile_marks();
}

// An item's position in its tab is its gun's index. Both tabs are redrawn, so a tick leaves the
// old gun when another is equipped.
void Upgradepage::show_tile_marks() {
    for (const GunKind kind : {GunKind::Sniper, GunKind::Assault})
        for (int index = 0; index < std::ssize(tab_of(kind).items); ++index) {
            const gear::Gun& gun = gear::gun(kind, index);
            const ObjectRef tile = tab_of(kind).items[index];
            show_text(tile->child("Name"), upper_case(gun.name));
            show_child(tile, "Lock", !gear::owns(gun));
            show_child(tile, "Tick", &gun == &gear::equipped(kind));
        }
}

void Upgradepage::Checkguns(int Gunnumber) {
    const gear::Gun& gun = gear::gun(open_kind(), Gunnumber);
    // Shows the price until the gun is owned. CheckToShowCashImage later reads this label to
    // decide about the coin.
    show_text(Buytext, gear::owns(gun) ? kEquip : std::to_string(gun.price));
    if (gear::owns(gun)) {
        show_child(tab_of(gun.kind()).items.at(Gunnumber), "Lock", false);
        log::info("In {}", gun.kind() == GunKind::Sniper ? "sniper" : "Assault");
    }
    // The delayed call looks up the gun on show at that time, not Gunnumber, so several calls in a
    // row settle on the same model.
    after(0.2f, &Upgradepage::Changetextnow);
    Checkcash();
}

void Upgradepage::Changetextnow() {
    const gear::Gun& gun = shown_gun();
    const ObjectRef shown = tab_of(gun.kind()).models.at(gun.index());
    // Walks the models of both tabs, so that one gun at most is visible in the shared holder.
    for (const GunTab& tab : gun_tabs_)
        for (const ObjectRef& model : tab.models) model->set_active(model == shown);
    // The silencer is part of the asset's name as 0 or 1: a silenced gun numbered 3 loads
    // "guns/gun3(silencer=1)". This is why buying a silencer calls this method again.
    shown->get<MeshRenderer>()->model =
        Asset<Model>::named(fmt::format("guns/gun{}(silencer={:d})", gun.number, gear::stats_of(gun).silenced));
    Gunchangeparticle->set_active(false);
}

void Upgradepage::Purchaseguns(int Gunnumber) {
    const gear::Gun& gun = gear::gun(open_kind(), Gunnumber);
    // If the coins do not suffice, nothing is recorded, and the call below writes the price again.
    if (spend_coins(gun.price)) own(gun);
    Checkguns(Gunnumber);
}

void Upgradepage::Checkgunvalues() {
    // Both tabs return to their first gun, while set_cursor redraws the arrows and labels of the
    // open kind alone.
    for (GunTab& tab : gun_tabs_) tab.count = 0;
    set_cursor(1);
    show_buy_button(true);
    show_gun_values();
    Checkguns(0);
    // Reads the label that the line above has just written, so the order matters.
    show_coin(buyCashImg, text_of(Buytext) != kEquip);
}

void Upgradepage::Checkvaluesnow() {
    for (const GunTab& tab : gun_tabs_) check_values(tab.items.at(0));
    // With no gun tab open there is no gun on show to publish, so the shared labels are left
    // alone.
    if (Guntype != "Not") show_gun_values();
}

Routine Upgradepage::CheckToShowCashImage(float delay) {
    // The label is read after the wait, so the coin follows whatever gun is on show by then.
    co_await seconds(delay);
    log::info("+++Cost of slected= {}", text_of(Buytext));
    show_coin(buyCashImg, text_of(Buytext) != kEquip);
}

// The buy and connect buttons are alternatives: exactly one of them is active after this call.
void Upgradepage::show_buy_button(bool shown) {
    Buybtn->set_active(shown);
    Fbconnectbtn->set_active(!shown);
}

void Upgradepage::offer_for_connecting(const gear::Gun& gun) {
    // An owned gun brings back the buy button, where it can be equipped; otherwise the connect
    // button is offered.
    show_buy_button(gear::owns(gun));
    tween::stop(Fbconnectbtn);
    tween::fade(Fbconnectbtn, {.a = 1, .time = 0.15f, .delay = 0.5f});
}

void Upgradepage::grant_for_connecting(const gear::Gun& gun) {
    // Granted without spending coins.
    own(gun);
    // The buy button sells the gun on show, so its label must stay that gun's.
    Checkguns(shown_gun().index());
    show_gun_values();
    start(CheckToShowCashImage(0));
    offer_for_connecting(gun);
}

void Upgradepage::UnlockonfbconnectSniper() {
    offer_for_connecting(social_sniper());
}

void Upgradepage::UnlockonfbconnectAssault() {
    offer_for_connecting(social_assault());
}

void Upgradepage::Unlocksnipergun() {
    grant_for_connecting(social_sniper());
}

void Upgradepage::UnlockAssaultGun() {
    grant_for_connecting(social_assault());
    log::info("--Assaultgunsunlocked--{}", save::get_string(Assaultgunsunlocked));
}

}  // namespace holdover
