/*
 * Keeps the login bonus and shows it as a panel of day tiles. Its progress lies in two saved
 * values, the number of claims and the time of the last one, and DailyBonus works out from them
 * what can be claimed. DailyBonus_QZ lays out its tiles once, on creation, and reads the amount
 * each time it is enabled. ClaimBonus moves the saved day on, pays, ticks the tile, and half a
 * second later swaps the panel for the success popup.
 */
#include "game/services/popups/daily_bonus.h"

#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "game/services/coin_credit.h"
#include "game/state/labels.h"
#include "platform/log.h"
#include "platform/save_store.h"

namespace holdover {
namespace {

constexpr const char* kDayKey = "DayKey";
constexpr double kDaySeconds = 24 * 60 * 60;
constexpr Color kOtherDayTint{0.5f, 0.5f, 0.5f, 1};
constexpr float kSettleDelay = 0.5f;
constexpr float kCloseDelay = 0.5f;
// In canvas units.
constexpr float kSuccessRise = 450;

// Without a time of claim the bonus is at its first day.
int day_to_claim() {
    return save::has(DailyBonus::keyy) ? DailyBonus::GetCurrentDay() : 0;
}

}  // namespace

// Pays nothing at 86,399 seconds after a claim and the day's coins from 86,400 on. With no saved
// time the elapsed time is 0, so the key is tested too, or the first claim would count as too
// soon. The count is checked before the lookup, which keeps the index inside the eight entries;
// after eight claims the result stays 0.
int DailyBonus::CheckDailyCoins() {
    const bool too_soon = GetFromLastTimer() < kDaySeconds && save::has(keyy);
    return too_soon || GetCurrentDay() >= std::ssize(daycoins) ? 0 : daycoins[day_to_claim()];
}

int DailyBonus::AddDailyCoins() {
    const int coins = CheckDailyCoins();
    if (coins == 0) return 0;
    // Must come before StartTimer: day_to_claim returns 0 only while no time is saved, and
    // StartTimer saves one.
    save::set_int(kDayKey, day_to_claim() + 1);
    StartTimer();
    return coins;
}

int DailyBonus::GetCurrentDay() {
    // A negative saved count would otherwise index before the start of daycoins.
    return std::max(save::get_int(kDayKey), 0);
}

void DailyBonus::StartTimer() {
    lasttime = wall_clock::now();
    save::set_string(keyy, wall_clock::to_text(lasttime));
}

double DailyBonus::GetFromLastTimer() {
    log::info("--Has keyy {}", save::has(keyy) ? "True" : "False");
    // If the clock now stands before the saved time the result is negative, which CheckDailyCoins
    // takes as too soon.
    if (const auto last_claim = wall_clock::parse(save::get_string(keyy))) return wall_clock::now() - *last_claim;
    // A time that cannot be read counts as now.
    save::has(keyy) ? StartTimer() : log::info("Not saved time..");
    return 0;
}

void DailyBonus::Testprint() {
    log::info("Check:{}", CheckDailyCoins());
}

void dailyBonusObj_QZ::describe(Fields& f) {
    f("tick", tick);
    f("thisImg", thisImg);
    f("dayTxt", dayTxt);
}

void DailyBonus_QZ::describe(Fields& f) {
    Popup::describe(f);
    f("objectsType2", objectsType2);
    f("objectsType3", objectsType3);
    f("_scrollBar", _scrollBar);
    f("bonusBtnsHolder", bonusBtnsHolder);
    f("rewardTxt", rewardTxt);
    f("sucessPop", sucessPop);
    f.handler("Open", this, &DailyBonus_QZ::Open);
    f.handler("OpenMenu", this, &DailyBonus_QZ::OpenMenu);
    f.handler("ClaimBonus", this, &DailyBonus_QZ::ClaimBonus);
}

void DailyBonus_QZ::on_create() {
    Instance = this;
    objects = bonusBtnsHolder->get_all_below<dailyBonusObj_QZ>();
    const int today = DailyBonus::GetCurrentDay();
    // The count of claims made is also the index of the next tile: after two claims, tiles 0 and 1
    // are ticked and tile 2 is today's. Once the count reaches the number of tiles, none is
    // today's.
    for (int day = 0; day < std::ssize(objects); ++day) {
        dailyBonusObj_QZ& tile = *objects[day];
        for (const Ref<Image>& image : tile.object().get_all_below<Image>())
            image->color = day == today ? Color() : kOtherDayTint;
        tile.dayTxt->set_active(day == today);
        tile.tick->set_active(day < today);
    }
    // With eight tiles and two claims made this is 0.25.
    scrollToSet = static_cast<float>(today) / static_cast<float>(objects.size());
    Close();
    if (sucessPop) sucessPop->set_active(false);
}

void DailyBonus_QZ::on_enable() {
    Popup::on_enable();
    // Read before the claim, as CheckDailyCoins gives 0 afterwards. ShowSuccess takes its amount
    // from this label.
    rewardTxt->text = std::to_string(DailyBonus::CheckDailyCoins());
    SetScrollVal();
    for (std::size_t i = 0; i < objectsType2.size(); ++i) {
        tween::stop(objectsType2[i]);
        // The items start 0.2 seconds apart: at 0.5, 0.7, 0.9 and so on.
        tween::scale_from(objectsType2[i], {.all = Vec3(0), .delay = 0.5f + 0.2f * static_cast<float>(i)});
    }
    for (const ObjectRef& faded : objectsType3) {
        tween::stop(faded);
        tween::fade_from(faded, {.a = 0});
    }
    // MenuOffers reads this when the menu starts, and does not queue the panel again in this run.
    dailyBonusOpened = true;
}

void DailyBonus_QZ::on_start() {
    SetScrollVal();
    log::info("ScrollVal{} total{}", scrollToSet, objects.size());
    after(kSettleDelay, &DailyBonus_QZ::SetScrollVal);
}

void DailyBonus_QZ::SetScrollVal() {
    _scrollBar->set_value(scrollToSet);
}

// With nothing to claim the panel still closes and shows its success popup, and pays nothing. The coins go through the
// services' credit so that every balance label on screen follows.
void DailyBonus_QZ::ClaimBonus() {
    CallbacksController::AddCoinsNew(DailyBonus::AddDailyCoins());
    const int claims = DailyBonus::GetCurrentDay();
    log::info("--Current Dayis== {}", claims);
    // The count already includes this claim, so the first claim ticks tile 0. The bounds cover a
    // count of 0 and one beyond the tiles.
    if (claims >= 1 && claims <= std::ssize(objects)) objects[claims - 1]->tick->set_active(true);
    after(kCloseDelay, &Popup::Close);
    after(kCloseDelay, &DailyBonus_QZ::ShowSuccess);
}

// A second claim before the panel has closed finds it rising already, and leaves it to rise to its place.
void DailyBonus_QZ::ShowSuccess() {
    if (!sucessPop || sucessPop->is_active()) return;
    sucessPop->set_active(true);
    show_text(sucessPop->descendant("Amount"), "+" + rewardTxt->text);
    // Starts 450 units below its place and rises to it: from -350 if it belongs at 100. It fades
    // in over 0.5 seconds, fades out between 2.5 and 3, and goes at 4. Until then
    // is_showing_success holds back the menu's later offers.
    tween::move_from(sucessPop, {.y = sucessPop->local_position().y - kSuccessRise, .local = true});
    tween::fade_from(sucessPop, {.a = 0, .time = 0.5f});
    tween::fade(sucessPop, {.a = 0, .time = 0.5f, .delay = 2.5f});
    sucessPop->destroy(4);
}

}  // namespace holdover
