/*
 * Runs a shelf of six items that is browsed with arrows or tiles and has one button to buy or
 * equip. ShelfPage does the browsing, drawing and paying, and the two pages derived from it supply
 * the items and what follows a purchase. A tap goes from on_frame either to browse_to, which
 * redraws the details, or to tap_buy, which equips an owned item and buys any other. The cursor
 * hitCount counts from 1, while items and tiles are indexed from 0.
 */
#include "game/loadout/shelf_pages.h"

#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/loadout/currentupgradespage.h"
#include "game/loadout/page_parts.h"
#include "game/loadout/upgradepage.h"
#include "game/state/labels.h"
#include "game/state/save_data.h"
#include "platform/log.h"

namespace holdover {
namespace {

constexpr int kItems = 6;
constexpr const char* kEquip = "Equip";
constexpr float kOpenSetY = -3;
constexpr float kMarkerOffset = 0.1f;

// A count of 1 gives "1 knife"; 0 and 2 both take the plural, as in "0 knives".
std::string counted(int count, std::string_view one, std::string_view several) {
    return fmt::format("{} {}", count, count == 1 ? one : several);
}

}  // namespace

void ShelfPage::describe(Fields& f) {
    // The names are built from the page's style, which therefore has to be set by the constructor:
    // the stem "Armor" gives Armorset and Armorbuy. The same stem finds the arrows in on_start.
    f(style_.stem + "set", set_);
    f(style_.stem + "buy", buy_button_);
    f(style_.stem + "details", details_);
    f(style_.stem + "image", image_);
    f(style_.stem + "selectedbyuser", marker_);
    f(style_.tiles_field, tiles_);
    f(style_.name_field, name_text_);
    f("Buytext", Buytext);
    f("buyCashImg", buyCashImg);
    f("status_text", status_text_);
    for (std::size_t line = 0; line < detail_texts_.size(); ++line)
        f(fmt::format("Assigndetail{}", line + 1), detail_texts_[line]);
}

void ShelfPage::on_start() {
    // Kept before browse_to starts the first growth from nothing, as show returns the picture to
    // this scale each time.
    image_scale_ = image_->local_scale();
    next_ = set_->descendant(style_.stem + "NextBtn");
    previous_ = set_->descendant(style_.stem + "PrevBtn");
    fade_children(*set_, 0, kSnap);
    fade_children(*details_, 0, kSnap);
    browse_to(1);
}

void ShelfPage::open() {
    fade_children(*set_, 1, 0.55f, 0.5f);
    fade_children(*details_, 1, 0.55f, 0.5f);
    // Both groups are in place by the time their fades start at 0.5 s, so the jump is not seen.
    jump_to_height(set_, kOpenSetY, 0.2f);
    jump_to_height(details_, 0, 0.3f);
    browse_to(1);
    if (Upgradepage::Mee) tween::fade(Upgradepage::Mee->Divider, {.a = 0, .time = 0.25f});
}

void ShelfPage::close() {
    fade_children(*set_, 0, 0.15f, 0.25f);
    fade_children(*details_, 0, 0.15f, style_.details_fade);
    jump_to_height(set_, kBelowScreen, style_.set_leaves);
    jump_to_height(details_, kAboveScreen, 0.3f);
    jump_to_height(marker_, kBelowScreen, 0);
}

void ShelfPage::on_frame() {
    const ObjectRef tapped = released_over(object(), style_.mask);
    if (!tapped) return;

    // The arrows answer to anything whose name holds theirs.
    const auto is_arrow = [&](std::string_view arrow) {
        return tapped->name.find(style_.stem + std::string(arrow)) != std::string::npos;
    };
    const auto tile = std::ranges::find(tiles_, tapped);
    const int cursor = is_arrow("NextBtn")    ? hitCount + 1
                       : is_arrow("PrevBtn")  ? hitCount - 1
                       : tile != tiles_.end() ? static_cast<int>(tile - tiles_.begin()) + 1
                                              : hitCount;
    // Next on item 6 gives 7 and Previous on item 1 gives 0; both are dropped before anything is
    // redrawn.
    if (cursor < 1 || cursor > kItems) return;
    if (cursor != hitCount) {
        browse_to(cursor);
        Menusounds::click(Menusounds::Plain);
    } else if (tapped == buy_button_) {
        tap_buy();
    }
    // Also reached by a tap that left the cursor alone. The coin is set a little later, from the
    // label that the tap may have changed.
    start(CheckToShowCashImage(0.1f));
}

void ShelfPage::browse_to(int cursor) {
    hitCount = cursor;
    previous_->set_active(cursor > 1);
    next_->set_active(cursor < kItems);
    show(cursor - 1);
}

void ShelfPage::tap_buy() {
    const int index = hitCount - 1;
    if (owns(index)) {
        equip(index);
        // Has to follow equip, because the status line, the button's shade and the ticks all ask
        // is_equipped.
        Setdetails(index);
        if (Currentupgradespage::Mee) Currentupgradespage::Mee->Isinupgrade = "Upgrade";
    } else {
        purchase(index);
    }
    Buttonanim(buy_button_);
    Menusounds::click(Menusounds::Plain);
}

bool ShelfPage::owns(int index) const {
    return owns_item(style_.ownership_key, index);
}

bool ShelfPage::buy(int index) {
    // Payment comes first, so a purchase that fails saves nothing. Redrawing the item is left to
    // the caller.
    if (!spend_coins(item(index).price)) return false;
    set_item_digit(style_.ownership_key, index, 1);
    if (Upgradepage::Mee) Upgradepage::Mee->Checkcash();
    return true;
}

void ShelfPage::show(int index) {
    const Vec3 tile = tiles_.at(index)->position();
    tween::move(marker_, {.x = tile.x + kMarkerOffset, .y = tile.y, .time = kSnap});
    show_sprite(image_, item(index).picture);
    // A growth cut short by quick browsing could have left the picture small, and the next one
    // would then end at that size.
    image_->set_local_scale(image_scale_);
    tween::scale_from(image_, {.all = Vec3(0), .time = 0.5f});
    Setdetails(index);
}

void ShelfPage::Setdetails(int index) {
    const Item shown = item(index);
    show_text(name_text_, upper_case(shown.name));
    for (std::size_t line = 0; line < detail_texts_.size(); ++line) show_text(detail_texts_[line], shown.details[line]);
    show_text(Buytext, owns(index) ? kEquip : std::to_string(shown.price));
    show_ownership(status_text_, owns(index), is_equipped(index));
    show_buy_button_state(buy_button_, is_equipped(index));
    // Goes over all the tiles, since equipping one item must also clear the tick on the one before
    // it.
    for (int tile = 0; tile < std::ssize(tiles_); ++tile) {
        show_text(tiles_[tile]->child("Name"), upper_case(item(tile).name));
        show_child(tiles_[tile], "Lock", !owns(tile));
        show_child(tiles_[tile], "Tick", is_equipped(tile));
    }
}

Routine ShelfPage::CheckToShowCashImage(float delay) {
    if (!buyCashImg) co_return;
    // With this style the coin is made opaque before the wait and only switched after it;
    // otherwise show_coin does both after the wait.
    if (style_.coin_opaque_first) {
        tween::stop(buyCashImg);
        tween::fade(buyCashImg, {.a = 1, .time = kSnap});
        buyCashImg->get<SpriteRenderer>()->color.a = 1;
    }
    co_await seconds(delay);
    // Read after the wait, so that the newest label decides: a price shows the coin, and the exact
    // word in kEquip hides it.
    if (style_.coin_opaque_first)
        buyCashImg->set_active(text_of(Buytext) != kEquip);
    else
        show_coin(buyCashImg, text_of(Buytext) != kEquip);
}

Armorpage::Armorpage()
    : ShelfPage({"Armor", "Totalarmors", "Nameofarmorobj", UpgradepageState::Armorunlocked, 0.2f, 0.2f, layerMasknew}) {
}

void Armorpage::on_start() {
    Mee = this;
    // Cleared before the base class draws the ticks, so that no armour with points starts out as
    // equipped.
    PlayerState::Availablearmorhealth = 0;
    ShelfPage::on_start();
}

ShelfPage::Item Armorpage::item(int index) const {
    const gear::Armour& armour = gear::armours()[index];
    return {armour.name,
            armour.price,
            gear::armour_picture(index),
            {std::to_string(gear::armour_points(index)), std::to_string(armour.durability),
             fmt::format("{} of {}", index + 1, kItems)}};
}

// The worn armour is known by its points alone. Two armours with equal points would both be
// ticked, and any change in the points leaves the worn one unticked.
bool Armorpage::is_equipped(int index) const {
    return PlayerState::Availablearmorhealth == static_cast<float>(gear::armour_points(index));
}

void Armorpage::Purchasearmors(int index) {
    if (!buy(index)) log::info("No cash");
    Checkarmor(index);
}

void Armorpage::equip(int index) {
    PlayerState::Availablearmorhealth = static_cast<float>(gear::armour_points(index));
    if (Upgradepage::Mee) Upgradepage::Mee->ShowEquipBArmourItem(index);
}

Equipmentpage::Equipmentpage()
    : ShelfPage({"Equipment", "TotalEquipment", "Nameofequipmentobj", UpgradepageState::Equipmentunlocked, 0.3f, 0.25f,
                 kDefaultRayMask, true}) {}

void Equipmentpage::describe(Fields& f) {
    ShelfPage::describe(f);
    f("gun_picture", gun_picture_);
    f("armour_picture", armour_picture_);
}

void Equipmentpage::on_start() {
    Mee = this;
    ShelfPage::on_start();
}

void Equipmentpage::Equipup() {
    open();
    tween::fade(image_, {.a = 1, .time = 0.5f, .delay = 0.5f, .ease = Ease::Linear});
}

void Equipmentpage::Equipdown() {
    close();
    // The picture vanishes at 0.2 s, just before the set starts to fade at 0.25 s.
    tween::fade(image_, {.a = 0, .time = kSnap, .delay = 0.2f});
}

// A pack and its armour share one index, so the two lists must keep the same order. The gun is
// looked up by the number stored in the pack.
ShelfPage::Item Equipmentpage::item(int index) const {
    const gear::Pack& pack = gear::packs()[index];
    return {pack.name,
            pack.price,
            gear::pack_picture(index),
            {std::string(gear::gun(pack.gun_number).name), std::string(gear::armours()[index].name),
             fmt::format("{}, {}\nand {}", counted(pack.grenades, "grenade", "grenades"),
                         counted(pack.knives, "knife", "knives"), counted(pack.medikits, "medikit", "medikits"))}};
}

void Equipmentpage::Setdetails(int index) {
    ShelfPage::Setdetails(index);
    show_sprite(gun_picture_, gear::gun(gear::packs()[index].gun_number).picture());
    show_sprite(armour_picture_, gear::armour_picture(index));
}

void Equipmentpage::Purchaseequipment(int index) {
    // The contents are granted only once the pack is paid for, and before the summary is told to
    // set its kit values.
    if (buy(index)) Allocateequitpment(index);
    Checkequipment(index);
    if (Currentupgradespage::Mee) Currentupgradespage::Mee->SetAvailKitValues();
}

void Equipmentpage::Allocateequitpment(int index) {
    gear::grant_pack(index);
}

}  // namespace holdover
