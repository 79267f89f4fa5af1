/*
 * Runs the page where the player readies equipment for the chosen level. Changing tabs goes
 * through open_tab, which hides all five, shows one, then redraws the loadout pictures and the
 * start button. The level number is read from LevelselectionState at each use, so it must be set
 * before Upgradeup or prime is called. due_hint weighs the best owned gun against the level's
 * enemy health, and fill_hint remembers the recommended gun for ShowRecommendedGun. GotoIngame
 * checks for a life before it arms the player, loads the scene and takes the life.
 */
#include "game/menu_canvas/upgradescript.h"

#include <fmt/core.h>

#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/menu_canvas/gun_carousel.h"
#include "game/menu_canvas/melee_pages.h"
#include "game/menu_canvas/small_pages.h"
#include "game/state/campaign.h"
#include "game/state/labels.h"
#include "game/state/level_data.h"
#include "game/state/loading.h"
#include "platform/log.h"

namespace holdover {
namespace {

using gear::GunKind;

// The levels of each block of 25 at which the player's best gun is measured against the enemies.
struct Checkpoint {
    int level_in_block;
    GunKind kind;
    int scope_level;
};

// No two rows share a level_in_block, so at most one applies to a level. In blocks of 25, level 39
// leaves 14 and picks the assault row with scope level 0.
constexpr Checkpoint kCheckpoints[] = {
    {10, GunKind::Sniper, 0}, {14, GunKind::Assault, 0}, {20, GunKind::Sniper, 1}, {23, GunKind::Assault, 1}};

// Searches from the highest index down, which takes a higher index to mean a better gun. Index 0
// is returned without an ownership test, so there is a result even when no gun is owned.
const gear::Gun& best_owned(GunKind kind) {
    int index = gear::kGunsPerKind - 1;
    while (index > 0 && !gear::owns(gear::gun(kind, index))) --index;
    return gear::gun(kind, index);
}

// A negative index leaves the slot empty but for a faint icon.
void fill_slot(Image& slot, int index, std::string (*picture_of)(int), const char* icon) {
    constexpr float kFaint = 0.08f;
    // `picture_of` is called only for an index of 0 or more, so it need not handle an empty slot.
    slot.sprite = Asset<Sprite>::named(index >= 0 ? picture_of(index) : icon);
    slot.opacity = index >= 0 ? 1 : kFaint;
}

}  // namespace

void Upgradescript::describe(Fields& f) {
    f("_sniperref", _sniperref);
    f("_assaultref", _assaultref);
    f("_meleescript", _meleescript);
    f("_armorscript", _armorscript);
    f("_packscript", _packscript);
    f("Bgobject", Bgobject);
    f("Allbuttonimgs", Allbuttonimgs);
    f("Normalbuttonimg", Normalbuttonimg);
    f("Pressedbuttonimg", Pressedbuttonimg);
    f("startBtn", startBtn);
    f("Assignselectedsniperimg", Assignselectedsniperimg);
    f("Assignselectedassaultimg", Assignselectedassaultimg);
    f("equipped_melee", equipped_melee);
    f("equipped_armour", equipped_armour);
    f("Leveldamagetext", Leveldamagetext);
    f("mission_text", mission_text);
    f("Upgradeweaponobj", Upgradeweaponobj);
    f("Upgradesnipergunobj", sniper_hint_.whole);
    f("Assingsniperimg2", sniper_hint_.picture);
    f("sniper_name", sniper_hint_.name);
    f("Assignpowervaluetext", sniper_hint_.power);
    f("Assignscopevaluetext", sniper_hint_.scope);
    f("Upgradeassaultgunobj", assault_hint_.whole);
    f("Assingassaultimg2", assault_hint_.picture);
    f("assault_name", assault_hint_.name);
    f("Assignassaultpowertext", assault_hint_.power);
    f("Assignassaultscopevaluestext", assault_hint_.scope);

    f.handler("ShowSniperset", this, &Upgradescript::ShowSniperset);
    f.handler("ShowAssaultset", this, &Upgradescript::ShowAssaultset);
    f.handler("ShowMeleeset", this, &Upgradescript::ShowMeleeset);
    f.handler("ShowArmorset", this, &Upgradescript::ShowArmorset);
    f.handler("ShowPackset", this, &Upgradescript::ShowPackset);
    f.handler("GotoIngame", this, &Upgradescript::GotoIngame);
    f.handler("GotoLevelselection", this, &Upgradescript::GotoLevelselection);
    f.handler("CloseUpgradepopup", this, &Upgradescript::CloseUpgradepopup);
    f.handler("ShowRecommendedGun", this, &Upgradescript::ShowRecommendedGun);
}

void Upgradescript::on_create() {
    Obj = this;
    Meleescript::take_last_weapon();
    HidePage();
}

void Upgradescript::Upgradeup() {
    const int level = LevelselectionState::Selectedlevel;
    ShowPage();
    // Each carousel turns to its equipped gun as it is shown.
    ShowAssaultset();
    // Must come second: opening a tab hides the one before, so this leaves the sniper tab on
    // display.
    ShowSniperset();
    mission_text->text = fmt::format("LEVEL {}: {}", level, upper_case(campaign::level_info(level).location));
    Menuscript::Obj->PlayUpgradesound();
    CheckUpgradeweapon();
}

// As Upgradeup leaves it: each carousel turned to its equipped gun as it is shown, the sniper tab open, and the hint if
// the level calls for one.
void Upgradescript::prime() {
    for (const Ref<GunCarousel>& carousel : {_sniperref, _assaultref}) carousel->turn_to(carousel->selectedGun());
    open_tab(SniperTab);
    ui::prepare_pictures(object());
    // The popup is filled but not switched on, and its pictures are prepared by a call of their
    // own on its object.
    if (const auto hint = due_hint()) {
        fill_hint(*hint->gun, hint->scope_level);
        ui::prepare_pictures(*Upgradeweaponobj);
    }
}

std::array<Ref<CanvasPage>, 5> Upgradescript::tabs() const {
    return {_sniperref.get(), _assaultref.get(), _meleescript, _armorscript, _packscript};
}

void Upgradescript::HideAll() {
    Bgobject->set_active(false);
    for (const Ref<CanvasPage>& tab : tabs()) tab->HidePage();
    for (const Ref<Image>& button : Allbuttonimgs) button->sprite = Normalbuttonimg;
}

void Upgradescript::show_tab(Tab tab) {
    open_tab(tab);
    Playbuttonsound();
}

void Upgradescript::open_tab(Tab tab) {
    // Comes first because it also resets the background and all the button pictures, which the
    // lines below then set for this tab alone.
    HideAll();
    tabs()[tab]->ShowPage();
    // Relies on the order of the enum: the equipment tabs are MeleeTab and those after it.
    Bgobject->set_active(tab >= MeleeTab);
    // The button images must be listed in the order of Tab as well; `at` throws if the list is too
    // short.
    Allbuttonimgs.at(tab)->sprite = Pressedbuttonimg;
    // Comes last, as the state of the start button depends on which carousel is now active.
    CheckSelectedStatus();
}

Ref<GunCarousel> Upgradescript::open_carousel() const {
    for (const Ref<GunCarousel>& carousel : {_sniperref, _assaultref})
        if (carousel->object().active_self()) return carousel;
    return {};
}

void Upgradescript::CheckSelectedStatus() {
    Assignselectedsniperimg->sprite = Asset<Sprite>::named(_sniperref->gun_for_level().picture());
    Assignselectedassaultimg->sprite = Asset<Sprite>::named(_assaultref->gun_for_level().picture());
    // Counted from the value of the first weapon, so a smaller selected value gives a negative
    // index and the slot shows its faint icon.
    fill_slot(*equipped_melee, MeleepageState::Meleecountselected - gear::takedown_of_weapon(0), gear::melee_picture,
              "icons/melee");
    // Whole multiples of the first armour's points give the index. If those were 25, a health of
    // 60 would give 60 / 25 - 1 = 1, and one of 24 would give -1, the empty slot.
    fill_slot(*equipped_armour, static_cast<int>(PlayerState::Availablearmorhealth) / gear::armour_points(0) - 1,
              gear::armour_picture, "icons/armour");
    // On an equipment tab there is no open carousel; the first test then enables the button and
    // keeps the second from using an empty Ref.
    startBtn->interactable = !open_carousel() || open_carousel()->shows_owned_gun();
}

int Upgradescript::Getdata() {
    int health = 0;
    if (const LevelRecord* record = level_record(LevelselectionState::Selectedlevel))
        record->read("Dynamichealth", health);
    return health;
}

void Upgradescript::CheckUpgradeweapon() {
    Leveldamagevalue = Getdata();
    Leveldamagetext->text = fmt::format("DAMAGE : {}", Leveldamagevalue);
    if (const auto hint = due_hint()) show_hint(*hint->gun, hint->scope_level);
}

std::optional<Upgradescript::Hint> Upgradescript::due_hint() const {
    const int level = LevelselectionState::Selectedlevel;
    // One gun further for each block: with 25 levels to a block, level 10 gives 10 / 25 + 1 = 1
    // and level 35 gives 2.
    const int recommended = level / campaign::kLayoutCount + 1;
    // In the last blocks the index would run past the guns of a kind, so no hint is given and
    // gear::gun is not asked for it.
    if (recommended >= gear::kGunsPerKind) return {};
    // A rating equal to the enemies' health counts as enough. A level without a record has health
    // 0, so it brings no hint unless a rating is negative.
    for (const Checkpoint& check : kCheckpoints)
        if (level % campaign::kLayoutCount == check.level_in_block && best_owned(check.kind).rating() < Getdata())
            return Hint{&gear::gun(check.kind, recommended), check.scope_level};
    return {};
}

void Upgradescript::show_hint(const gear::Gun& gun, int scope_level) {
    // Filled before it is switched on, so the popup does not open with the previous gun's details.
    fill_hint(gun, scope_level);
    Upgradeweaponobj->set_active(true);
    log::info("Show {} popup...Upgradepower", gun.kind() == GunKind::Sniper ? "2Sniper" : "assault");
}

void Upgradescript::fill_hint(const gear::Gun& gun, int scope_level) {
    // Only the address is kept, so the gun must outlive this call; ShowRecommendedGun reads it
    // later.
    recommended_ = &gun;
    const bool sniper = gun.kind() == GunKind::Sniper;
    sniper_hint_.whole->set_active(sniper);
    assault_hint_.whole->set_active(!sniper);
    const HintSection& section = sniper ? sniper_hint_ : assault_hint_;
    section.picture->sprite = Asset<Sprite>::named(gun.picture());
    section.name->text = upper_case(fmt::format("{} {}", gun.name, gun.type_name()));
    section.power->text = std::to_string(gun.power.at(scope_level));
    // A gun without scopes shows its own field of view instead. One with scopes needs an entry for
    // `scope_level`, or `at` throws.
    section.scope->text = std::to_string(gun.scopes.empty() ? gun.field_of_view : gun.scopes.at(scope_level).value);
}

void Upgradescript::ShowRecommendedGun() {
    CloseUpgradepopup();
    if (!recommended_) return;
    // The tab must be opened first, since open_carousel finds the carousel by its object being
    // active.
    show_tab(recommended_->kind() == GunKind::Sniper ? SniperTab : AssaultTab);
    open_carousel()->turn_to(recommended_->index());
}

void Upgradescript::GotoIngame() {
    // Both carousels are told, whichever tab is open, and before the life check, so this happens
    // even if the level does not start.
    _sniperref->Equipbuttonclicked();
    _assaultref->Equipbuttonclicked();
    Playbuttonsound();
    if (Energyscript::Energycount < 1) return Energyscript::Obj->Showpage();

    gear::arm_for_level();
    Menuscript::Obj->ShowLoading();
    UpgradeDown();
    open_through_loading(campaign::selected_scene());
    // Reached only past the check above, so an attempt turned away for want of a life costs
    // nothing.
    CountTimer::Instance()->DecreaseLive();
    Energyscript::Obj->Checkenergiesnow();
}

void Upgradescript::GotoLevelselection() {
    UpgradeDown();
    Menuscript::Obj->ShowLevelSelectionPage();
    Playbuttonsound();
}

}  // namespace holdover
