/*
 * Fills in two shop tabs, armour and packs, on top of Carousel, which decides when each override
 * runs. A purchase reaches UnlockItem, then equip_item, then offer and show_item for the redraw.
 * The armour tab derives what is worn from the player's armour points, while a pack is merely
 * owned and hands out its contents when it is unlocked.
 */
#include "game/menu_canvas/equipment_pages.h"

#include <fmt/core.h>

#include "engine/ui/widgets.h"
#include "game/menu_canvas/gun_sheet.h"
#include "game/menu_canvas/upgradescript.h"
#include "game/state/labels.h"
#include "platform/log.h"
#include "platform/save_store.h"

namespace holdover {
namespace {

void fill_labels(const std::vector<Ref<Label>>& labels, std::initializer_list<std::string> texts) {
    // at() throws when there are more texts than labels; labels beyond the texts keep what they
    // had.
    std::size_t label = 0;
    for (const std::string& text : texts) labels.at(label++)->text = upper_case(text);
}

float durability_share(const gear::Armour& armour) {
    // The last armour is the measure of a full bar, so an earlier one with greater durability
    // would give a share above 1. The casts keep the division from truncating to 0.
    return static_cast<float>(armour.durability) / static_cast<float>(gear::armours().back().durability);
}

}  // namespace

void Armorscript::describe(Fields& f) {
    Carousel::describe(f);
    f("Armoimg", Armoimg);
    f("Setdetailstext", Setdetailstext);
}

void Armorscript::on_enable() {
    CheckItems();
    log::error("---- Armor Status = {}", save::get_string(ownership_key()));
}

void Armorscript::UnlockItem(int Indexnumber) {
    Carousel::UnlockItem(Indexnumber);
    log::error("---- Unlocked Ar = {}", save::get_string(ownership_key()));
}

Carousel::Offer Armorscript::offer() {
    // The exact comparison works because equip_item stores the same converted number. Any other
    // amount in Availablearmorhealth reads as not worn, and the caption goes back to EQUIP.
    const bool worn = PlayerState::Availablearmorhealth == static_cast<float>(gear::armour_points(indexvalue));
    return {gear::armours()[indexvalue].price, equip_caption(worn)};
}

void Armorscript::show_item() {
    const gear::Armour& armour = gear::armours()[indexvalue];
    const int points = gear::armour_points(indexvalue);
    Armoimg->sprite = Asset<Sprite>::named(gear::armour_picture(indexvalue));
    fill_labels(Setdetailstext, {std::to_string(points), std::to_string(armour.durability), std::string(armour.name)});
    show_bars(std::array{static_cast<float>(points) / gear::armour_points(kItemCount - 1), durability_share(armour)});
}

void Armorscript::equip_item() {
    PlayerState::Availablearmorhealth = static_cast<float>(gear::armour_points(indexvalue));
    Upgradescript::Obj->CheckSelectedStatus();
}

void Packscript::describe(Fields& f) {
    Carousel::describe(f);
    f("Packimg", Packimg);
    f("Setdetailstext", Setdetailstext);
    f("content_pictures", content_pictures);
    f("content_texts", content_texts);
}

Carousel::Offer Packscript::offer() {
    return {gear::packs()[indexvalue].price, "OWNED"};
}

void Packscript::show_item() {
    const gear::Pack& pack = gear::packs()[indexvalue];
    const gear::Gun& gun = gear::gun(pack.gun_number);
    // The pack's index doubles as the armour's, so the pack at index 3 shows the armour at index
    // 3; the gun comes from the pack's own gun_number.
    const gear::Armour& armour = gear::armours()[indexvalue];
    Packimg->sprite = Asset<Sprite>::named(gear::pack_picture(indexvalue));
    fill_labels(Setdetailstext, {std::to_string(gear::shown_power(gun.power[0])), std::to_string(gun.rounds),
                                 std::to_string(armour.durability), std::string(pack.name)});
    show_bars(std::array{power_share(gun.power[0]), magazine_share(gun.rounds), durability_share(armour)});

    content_pictures.at(0)->sprite = Asset<Sprite>::named(gun.picture());
    content_pictures.at(1)->sprite = Asset<Sprite>::named(gear::armour_picture(indexvalue));
    fill_labels(content_texts, {std::string(gun.name), std::string(armour.name), fmt::format("+{}", pack.grenades),
                                fmt::format("+{}", pack.knives), fmt::format("+{}", pack.medikits)});
}

void Packscript::UnlockItem(int Indexnumber) {
    // BuyItem gets here only for an unowned pack that has been paid for, so one purchase grants
    // the contents once; calling this directly would grant them again.
    Carousel::UnlockItem(Indexnumber);
    Allocateequitpment(Indexnumber);
}

void Packscript::Allocateequitpment(int Equipnum) {
    gear::grant_pack(Equipnum);
}

}  // namespace holdover
