/*
 * Pays out coins through three popups that share one claim path. Each Open calls put_on_offer with
 * an amount, and a claim button then leads to pay, either directly or through a reward video. The
 * pages differ in their Terms, which set the delays and decide what an unwatched video is worth.
 * paid_ ties it together: put_on_offer clears it and the first payment sets it.
 */
#include "game/services/popups/coin_offers.h"

#include <algorithm>
#include <limits>

#include "engine/ui/widgets.h"
#include "game/services/ad_manager.h"
#include "game/services/coin_credit.h"
#include "game/services/date_controller.h"
#include "platform/log.h"

namespace holdover {
namespace {

using Reason = AdManagerTypes::RewardDescType;

constexpr double kMostPaidHours = 5;
constexpr int kMostCoins = std::numeric_limits<int>::max();

// Null leaves the last text standing.
const char* text_for(Reason reason) {
    switch (reason) {
        case Reason::WatchVideo: return "Thank you for Watching!";
        case Reason::Sharing: return "Thank you for Sharing!";
        case Reason::Rating: return "Thank you for Rating!";
        case Reason::Gift: return "Claim your gift.";
        // An empty text clears the label, unlike null.
        case Reason::Notification:
        case Reason::Other: return "";
        default: return nullptr;
    }
}

}  // namespace

void CoinOffer::describe(Fields& f) {
    Popup::describe(f);
    f.handler("ClaimBtnClick", this, &CoinOffer::ClaimBtnClick);
}

// The pages are reused, so everything the last claim left behind is reset here: the paid mark, the
// effect and both buttons.
void CoinOffer::put_on_offer(int coins) {
    amount_ = coins;
    paid_ = false;
    amount_label_->text = std::to_string(coins);
    if (effect_) effect_->set_active(false);
    pop_in(ClaimDouble, terms_.double_delay);
    pop_in(Claim, terms_.claim_delay);
}

void CoinOffer::claim_doubled() {
    if (paid_) return;
    AdManager::instance->ShowRewardVideoWithCallback(bound([this](bool watched) {
        // With pays_unwatched off, a video that was not watched changes nothing: the popup stays
        // open and either claim can still be made.
        if (watched || terms_.pays_unwatched) pay(watched);
    }));
}

void CoinOffer::pay(bool doubled) {
    // Marks and tests in one step, so a second tap while the popup lingers, or a video that ends
    // after a plain claim, pays nothing more.
    if (std::exchange(paid_, true)) return;
    // Adds no more than the room left in an int: 300 becomes 600, while 2,000,000,000 gains only
    // 147,483,647 and stops at the maximum.
    if (doubled) amount_ += std::min(amount_, kMostCoins - amount_);
    CallbacksController::AddCoinsNew(amount_);
    if (effect_) effect_->set_active(true);
    // The toast counts the hub's reward for another video too, which is not paid here.
    const int told = amount_ + std::min(AdManager::instance->RewardToWatchAnotherVideo, kMostCoins - amount_);
    AdManager::instance->ShowToast(fmt::format("{} coins added successfully", told));
    if (const float linger = doubled ? terms_.linger_doubled : terms_.linger; linger > 0)
        after(linger, &Popup::Close);
    else
        Close();
}

// The base class works on Claim, ClaimDouble, amount_label_ and effect_, but each page has to bind
// them under its own field names.
void DailyGiftPage::describe(Fields& f) {
    CoinOffer::describe(f);
    f("ClaimDouble", ClaimDouble);
    f("Claim", Claim);
    f("CloseBtn", CloseBtn);
    f("RewardValueTxt", amount_label_);
    f("CoinEffect", effect_);
    f.handler("ClaimVideoBtnClick", this, &DailyGiftPage::ClaimVideoBtnClick);
}

void DailyGiftPage::on_create() {
    Instance = this;
    Close();
}

void DailyGiftPage::Open() {
    put_on_offer(AdManager::instance->DailyBonus);
    slide_in(kFromLeft);
    // Reset like the claims: a close button that was hidden while still growing would otherwise come back that small.
    pop_in(CloseBtn, 2.5f);
    DateController::Instance->SetDailyGiftLastTime();
}

void OfflineEarningsPage::describe(Fields& f) {
    CoinOffer::describe(f);
    f("ClaimDouble", ClaimDouble);
    f("Claim", Claim);
    f("CoinsTxt", amount_label_);
    f("CoinsBlastEffect", effect_);
    f.handler("Claim_DoubleClick", this, &OfflineEarningsPage::Claim_DoubleClick);
}

void OfflineEarningsPage::on_create() {
    Instance = this;
    Close();
}

void OfflineEarningsPage::Open(double Hours) {
    log::info("Hours={}", Hours);
    // Capped while still a double, so a very long absence cannot overflow the cast, which then
    // drops the part hour: 2.9 hours pay for 2, 7.5 for 5, and 0.5 for none.
    put_on_offer(AdManager::instance->OfflineBonus_Hour * static_cast<int>(std::min(Hours, kMostPaidHours)));
    slide_in(kFromLeft);
    DateController::Instance->SetOfflineEarningLastTime();
}

// No effect is bound here, which is why the base class tests effect_ before using it.
void CoinsAddedPopUp::describe(Fields& f) {
    CoinOffer::describe(f);
    f("ClaimBtn", Claim);
    f("Claim2XBtn", ClaimDouble);
    f("Desc", Desc);
    f("RewardDesc", amount_label_);
    f.handler("Claim2XBtnClick", this, &CoinsAddedPopUp::Claim2XBtnClick);
}

void CoinsAddedPopUp::on_create() {
    instance = this;
    Close();
}

void CoinsAddedPopUp::Open(int Coins, Reason rewardType) {
    if (const char* text = text_for(rewardType)) Desc->text = text;
    put_on_offer(Coins);
    slide_in(kFromAbove, {0, -20});
}

}  // namespace holdover
