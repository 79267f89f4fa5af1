#include "game/menu_canvas/upgradescript.h"

#include <fmt/core.h>

#include "engine/ui/widgets.h"
#include "game/menu_canvas/gun_carousel.h"
#include "game/menu_canvas/levelselectionscript.h"
#include "game/menu_canvas/small_pages.h"
#include "game/state/campaign.h"
#include "game/state/labels.h"
#include "game/state/level_data.h"
#include "game/state/loading.h"

namespace holdover {
namespace {

using gear::GunKind;

// The levels of each block of 25 at which the player's best gun is measured against the enemies.
struct Checkpoint {
    int level_in_block;
    GunKind kind;
    int scope_level;
};

constexpr Checkpoint kCheckpoints[] = {
    {10, GunKind::Sniper, 0}, {14, GunKind::Assault, 0}, {20, GunKind::Sniper, 1}, {23, GunKind::Assault, 1}};

const gear::Gun& best_owned(GunKind kind) {
    int index = gear::kGunsPerKind - 1;
    while (index > 0 && !gear::owns(gear::gun(kind, index))) --index;
    return gear::gun(kind, index);
}

// A negative index leaves the slot empty but for a faint icon.
void fill_slot(Image& slot, int index, std::string (*picture_of)(int), const char* icon) {
    constexpr float kFaint = 0.08f;
    slot.sprite = Asset<Sprite>::named(index >= 0 ? picture_of(index) : icon);
    slot.opacity = index >= 0 ? 1 : kFaint;
}

}  // namespace

void Upgradescript::describe(Fields& f) {
    f("tabs", tabs);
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
    f("hint_picture", hint_picture);
    f("hint_name", hint_name);
    f("Assignpowervaluetext", Assignpowervaluetext);
    f("Assignscopevaluetext", Assignscopevaluetext);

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
    HidePage();
}

void Upgradescript::Upgradeup() {
    const int level = LevelselectionState::Selectedlevel;
    ShowPage();
    ShowSniperset();
    gear::arm_for_level();
    mission_text->text = fmt::format("LEVEL {}: {}", level, upper_case(campaign::level_info(level).location));
    Menuscript::Obj->PlayUpgradesound();
    CheckUpgradeweapon();
}

void Upgradescript::HideAll() {
    for (const ObjectRef& tab : tabs) tab->set_active(false);
    for (const Ref<Image>& button : Allbuttonimgs) button->sprite = Normalbuttonimg;
}

void Upgradescript::show_tab(Tab tab) {
    HideAll();
    tabs.at(tab)->set_active(true);
    Allbuttonimgs.at(tab)->sprite = Pressedbuttonimg;
    CheckSelectedStatus();
    Playbuttonsound();
}

Ref<GunCarousel> Upgradescript::open_carousel() const {
    for (const Tab tab : {SniperTab, AssaultTab})
        if (tabs.at(tab)->active_self()) return tabs[tab]->get<GunCarousel>();
    return {};
}

void Upgradescript::CheckSelectedStatus() {
    Assignselectedsniperimg->sprite = Asset<Sprite>::named(gear::equipped(GunKind::Sniper).picture());
    Assignselectedassaultimg->sprite = Asset<Sprite>::named(gear::equipped(GunKind::Assault).picture());
    fill_slot(*equipped_melee, MeleepageState::Meleecountselected - gear::takedown_of_weapon(0), gear::melee_picture,
              "icons/melee");
    fill_slot(*equipped_armour, static_cast<int>(PlayerState::Availablearmorhealth) / gear::armour_points(0) - 1,
              gear::armour_picture, "icons/armour");
    startBtn->interactable = !open_carousel() || open_carousel()->shows_owned_gun();
}

int Upgradescript::Getdata() {
    int health = 0;
    if (const LevelRecord* record = level_record(LevelselectionState::Selectedlevel))
        record->read("Dynamichealth", health);
    return health;
}

void Upgradescript::CheckUpgradeweapon() {
    const int level = LevelselectionState::Selectedlevel, strength = Getdata();
    Leveldamagetext->text = fmt::format("DAMAGE : {}", strength);
    const int recommended = level / campaign::kLayoutCount + 1;
    if (recommended >= gear::kGunsPerKind) return;
    for (const Checkpoint& check : kCheckpoints)
        if (level % campaign::kLayoutCount == check.level_in_block && best_owned(check.kind).rating() < strength)
            show_hint(gear::gun(check.kind, recommended), check.scope_level);
}

void Upgradescript::show_hint(const gear::Gun& gun, int scope_level) {
    recommended_ = &gun;
    hint_picture->sprite = Asset<Sprite>::named(gun.picture());
    hint_name->text = upper_case(fmt::format("{} {}", gun.name, gun.type_name()));
    Assignpowervaluetext->text = std::to_string(gun.power.at(scope_level));
    Assignscopevaluetext->text =
        std::to_string(gun.scopes.empty() ? gun.field_of_view : gun.scopes.at(scope_level).value);
    Upgradeweaponobj->set_active(true);
}

void Upgradescript::ShowRecommendedGun() {
    CloseUpgradepopup();
    if (!recommended_) return;
    show_tab(recommended_->kind() == GunKind::Sniper ? SniperTab : AssaultTab);
    open_carousel()->turn_to(recommended_->index());
}

// Only the open tab has a gun on display: one that was merely browsed on the other stays behind.
void Upgradescript::GotoIngame() {
    if (open_carousel()) open_carousel()->Equipbuttonclicked();
    Playbuttonsound();
    if (Energyscript::Energycount < 1) return Energyscript::Obj->Showpage();

    gear::arm_for_level();
    Menuscript::Obj->ShowLoading();
    UpgradeDown();
    open_through_loading(campaign::selected_scene());
    CountTimer::Instance()->DecreaseLive();
    Energyscript::Obj->Checkenergiesnow();
}

void Upgradescript::GotoLevelselection() {
    UpgradeDown();
    Menuscript::Obj->ShowLevelSelectionPage();
    Playbuttonsound();
}

}  // namespace holdover
