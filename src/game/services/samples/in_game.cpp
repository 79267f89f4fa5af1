/*
 * Plays a sample round: win and lose buttons wake up after three seconds and open a result page,
 * which reports the outcome to AdManager before it slides in. The result pages leave by loading a
 * scene, so the round starts afresh, while CurrentLvl is static and lives through that. PreLFPage
 * stands ahead of the failure page and leads to it when closed.
 */
#include "game/services/samples/in_game.h"

#include <fmt/core.h>

#include <limits>

#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "game/services/ad_manager.h"
#include "game/services/samples/pages.h"

namespace holdover {
namespace {
constexpr float kButtonDelay = 3;
}

void InGameSample::describe(Fields& f) {
    f("LvlNo", LvlNo);
    f("LCBtn", LCBtn);
    f("LFBtn", LFBtn);
    f.handler("LCClick", this, &InGameSample::LCClick);
    f.handler("LFClick", this, &InGameSample::LFClick);
}

void InGameSample::on_start() {
    LvlNo->text = fmt::format("Level{}", CurrentLvl);
    // on_create made the buttons inert, and this timer is what wakes them.
    after(kButtonDelay, &InGameSample::EnableBtns);
}

void InGameSample::LCClick() {
    LevelCompleteSample::instance->Open();
}

void InGameSample::LFClick() {
    LevelFailSample::instance->Open();
}

void InGameSample::set_buttons_interactable(bool interactable) {
    for (const ObjectRef& button : {LCBtn, LFBtn}) button->get<Button>()->interactable = interactable;
}

void SamplePopup::slide_in() {
    object().set_active(true);
    // move_from ends at the present position, so the panel is put at rest before it drops from y
    // 1000.
    PopUp->set_local_position({});
    tween::move_from(PopUp, {.y = 1000, .time = 0.4f, .ease = Ease::Spring, .local = true});
}

void SampleResult::describe(Fields& f) {
    SamplePopup::describe(f);
    f.handler("Close", this, &SampleResult::Close);
    f.handler("RetryBtnClick", this, &SampleResult::RetryBtnClick);
}

void SampleResult::open(AdManagerTypes::Actiontype outcome) {
    // Without an AdManager the page still opens; only the actions are left out.
    if (AdManager::instance) AdManager::instance->RunActions(outcome, InGameSample::CurrentLvl, 0);
    slide_in();
}

void SampleResult::Close() {
    scene::load("MenuSample");
}

void SampleResult::RetryBtnClick() {
    scene::load(scene::name());
}

void LevelCompleteSample::describe(Fields& f) {
    SampleResult::describe(f);
    f("CoinsTxt", CoinsTxt);
    f("LvlCompleteCoins", LvlCompleteCoins);
    f.handler("NextBtnClick", this, &LevelCompleteSample::NextBtnClick);
    f.handler("WatchVideoDoubleReward", this, &LevelCompleteSample::WatchVideoDoubleReward);
}

void LevelCompleteSample::on_create() {
    instance = this;
    hide();
}

void LevelCompleteSample::Open() {
    open(AdManagerTypes::Actiontype::Lvl_Win);
    show_reward();
}

void LevelCompleteSample::NextBtnClick() {
    // Raised before the reload, because InGameSample::on_start writes the number on its label.
    ++InGameSample::CurrentLvl;
    RetryBtnClick();
}

void LevelCompleteSample::WatchVideoDoubleReward() {
    samples::show_video(bound(&LevelCompleteSample::double_reward));
}

void LevelCompleteSample::double_reward(bool watched) {
    if (!watched) return;
    // 1000 becomes 2000, and a second video makes it 4000. The cap is half the largest int, so the
    // result stops at 2147483646 instead of overflowing.
    LvlCompleteCoins = 2 * std::min(LvlCompleteCoins, std::numeric_limits<int>::max() / 2);
    show_reward();
    samples::log_watched_video();
}

void LevelCompleteSample::show_reward() {
    CoinsTxt->text = fmt::format("Reward:{}", LvlCompleteCoins);
}

void LevelFailSample::on_create() {
    // Kept before hiding, so LFClick can reach the page while it is inactive.
    instance = this;
    hide();
}

void PreLFPage::describe(Fields& f) {
    SamplePopup::describe(f);
    f("CloseBtn", CloseBtn);
    f("Desc", Desc);
    f("WatchToContinueBtn", WatchToContinueBtn);
    f("ContinueBtn", ContinueBtn);
    f.handler("Open", this, &PreLFPage::Open);
    f.handler("Close", this, &PreLFPage::Close);
    f.handler("WatchVideoBtnClick", this, &PreLFPage::WatchVideoBtnClick);
    f.handler("ContinueBtnClick", this, &PreLFPage::ContinueBtnClick);
}

void PreLFPage::on_create() {
    instance = this;
    hide();
}

void PreLFPage::Open() {
    ContinueBtn->set_active(false);
    Desc->text = "You Crashed";
    WatchToContinueBtn->set_active(true);
    slide_in();
    // Hidden while it was still growing, the button would stay that small.
    tween::stop(CloseBtn);
    // scale_from grows to the present scale, so full size has to be restored first.
    CloseBtn->set_local_scale(Vec3(1));
    tween::scale_from(CloseBtn, {.x = 0, .y = 0, .time = 0.5f, .delay = 0.5f, .ease = Ease::Spring});
}

void PreLFPage::Close() {
    hide();
    // Refusing the offer leads on to the failure, while WatchVideoBtnClick and ContinueBtnClick
    // just hide the page and report nothing.
    LevelFailSample::instance->Open();
}

}  // namespace holdover
