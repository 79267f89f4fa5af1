/*
 * Trades a watched video for coins or for a locked gun. Both popups hand their video_ended to
 * AdManager, and nothing is granted unless it is called with true. The gun popup goes through Open
 * twice: first for the offer, then, with IsShowUnlockedPop set, for the congratulations on the
 * same gun. Its two lists run in parallel, so SelectedUpgradeIndex picks both the display and the
 * weapon number.
 */
#include "game/services/popups/video_offers.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "game/services/ad_manager.h"
#include "game/services/coin_credit.h"
#include "game/services/popups/coin_offers.h"
#include "game/state/gear.h"
#include "game/state/labels.h"
#include "game/state/save_data.h"
#include "platform/log.h"

namespace holdover {
namespace {

constexpr const char* kLastOfferedKey = "CurrentUpgradeIndex";

std::string mark_key(int gun_number) {
    return "Rivezirez_" + std::to_string(gun_number);
}

// A gun that has been bought is not worth a video either.
bool is_unlocked(int gun_number) {
    return save::get_int(mark_key(gun_number)) != 0 || gear::owns(gear::gun(gun_number));
}

}  // namespace

void GiftBoxPopUp::describe(Fields& f) {
    Popup::describe(f);
    f("ContinueBtn", ContinueBtn);
    f("NoThanksBtn", NoThanksBtn);
    f.handler("ContinueBtnClick", this, &GiftBoxPopUp::ContinueBtnClick);
    f.handler("NoThanksBtnClick", this, &GiftBoxPopUp::NoThanksBtnClick);
}

void GiftBoxPopUp::on_create() {
    instance = this;
    Close();
}

void GiftBoxPopUp::Open() {
    log::error("----------- welcomegift open");
    slide_in(kFromAbove);
    pop_in(NoThanksBtn, 1.5f);
}

void GiftBoxPopUp::ContinueBtnClick() {
    AdManager::instance->ShowRewardVideoWithCallback(bound(&GiftBoxPopUp::video_ended));
}

void GiftBoxPopUp::video_ended(bool watched) {
    // An unfinished video leaves the popup open for another try.
    if (!watched) return;
    log::info("------ GiftBox Watched video successfully");
    Close();
    const Ad_Configs& config = *AdManager::instance->M_Ad_Configs;
    if (config.GiftBoxCoinsList.empty()) return;
    const int amount = random::pick(config.GiftBoxCoinsList);
    if (config.CoinsAddedPopDesign == 1)
        CoinsAddedPopUp::instance->Open(amount, AdManager::RewardDescType::Gift);
    else
        CallbacksController::AddCoinsNew(amount);
}

void WatchToUnlockPopUp::describe(Fields& f) {
    Popup::describe(f);
    f("NoThanksBtn", NoThanksBtn);
    f("WatchTounlockPop", WatchTounlockPop);
    f("CongratulationsPop", CongratulationsPop);
    f("AllUpgrades", AllUpgrades);
    f("UnlockUpgradeIndexs", UnlockUpgradeIndexs);
    f("gun_name", gun_name_);
    f.handler("WatchToUnlockBtnClick", this, &WatchToUnlockPopUp::WatchToUnlockBtnClick);
    f.handler("ContinueBtnClick", this, &WatchToUnlockPopUp::ContinueBtnClick);
}

void WatchToUnlockPopUp::on_create() {
    instance = this;
    Close();
}

void WatchToUnlockPopUp::on_disable() {
    Popup::on_disable();
    // Done here rather than in a click handler, so the camera that ShowUpgrade turned on also goes
    // off when a scene change closes the popup.
    if (AdManager::instance) AdManager::instance->Upgrades_N_Camera->set_active(false);
}

void WatchToUnlockPopUp::Open() {
    // Without a locked gun the search in GetLockedUpgradeIndex would never end. An empty gun list
    // stops here too, since all_of is true for it. The congratulations skip the check, as the gun
    // just won may have been the last.
    if (!IsShowUnlockedPop && IsAllUpgradesUnLocked()) return;
    WatchTounlockPop->set_active(!IsShowUnlockedPop);
    CongratulationsPop->set_active(IsShowUnlockedPop);
    if (IsShowUnlockedPop) {
        log::info("-- watch to unlock success selectedgun={}", SelectedUpgradeIndex);
        // Set only after a win, so an offer that was turned down leaves the key alone.
        save::set_int(kUsedKey, 1);
    } else {
        SelectedUpgradeIndex = GetLockedUpgradeIndex();
        pop_in(NoThanksBtn, 0.5f);
    }
    ShowUpgrade();
    slide_in(kFromAbove);

    const ObjectRef label = NoThanksBtn->children().at(0);
    tween::stop(label);
    label->get<Label>()->color.a = 0;
    // A fade still waiting from an earlier showing would come too early. The label stays invisible
    // for two seconds and is fully visible after four.
    cancel(&WatchToUnlockPopUp::FadeIn);
    after(2, &WatchToUnlockPopUp::FadeIn);
}

void WatchToUnlockPopUp::FadeIn() {
    tween::fade(NoThanksBtn->children().at(0), {.a = 1, .time = 2, .ease = Ease::Linear});
}

bool WatchToUnlockPopUp::IsAllUpgradesUnLocked() const {
    return std::ranges::all_of(UnlockUpgradeIndexs, is_unlocked);
}

// Successive offers take turns through the locked guns; there must be one.
int WatchToUnlockPopUp::GetLockedUpgradeIndex() const {
    int index = save::get_int(kLastOfferedKey, -1);
    // With four guns and 3 saved, the search starts at 0; if that one is unlocked it goes on to 1.
    // A missing key gives -1 and also starts at 0.
    do index = index >= 0 && index < std::ssize(UnlockUpgradeIndexs) - 1 ? index + 1 : 0;
    while (is_unlocked(UnlockUpgradeIndexs[index]));
    // Saved when offered, not when won, so the next offer moves on to another gun if one is
    // locked.
    save::set_int(kLastOfferedKey, index);
    return index;
}

void WatchToUnlockPopUp::ShowUpgrade() {
    log::info("--- SelectedGunIndex={}", SelectedUpgradeIndex);
    AdManager::instance->Upgrades_N_Camera->set_active(true);
    for (const ObjectRef& display : AllUpgrades) display->set_active(display == AllUpgrades.at(SelectedUpgradeIndex));
    show_text(gun_name_, upper_case(gear::gun(UnlockUpgradeIndexs.at(SelectedUpgradeIndex)).name));
}

void WatchToUnlockPopUp::WatchToUnlockBtnClick() {
    log::info("---- MenuWatchVideo Click");
    AdManager::instance->ShowRewardVideoWithCallback(bound(&WatchToUnlockPopUp::video_ended));
}

void WatchToUnlockPopUp::video_ended(bool watched) {
    if (!watched) return;
    const gear::Gun& gun = gear::gun(UnlockUpgradeIndexs.at(SelectedUpgradeIndex));
    // The mark alone keeps the gun out of later offers; the ownership digit below records it as
    // the player's.
    save::set_int(mark_key(gun.number), 1);
    set_item_digit(gear::ownership_key(gun.kind()), gun.index(), 1);
    // Must come before Open, which would otherwise look for another gun to offer.
    IsShowUnlockedPop = true;
    Open();
}

}  // namespace holdover
