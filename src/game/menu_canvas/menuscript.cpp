#include "game/menu_canvas/menuscript.h"

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/menu_canvas/levelselectionscript.h"
#include "game/menu_canvas/small_pages.h"
#include "game/menu_canvas/upgradescript.h"
#include "game/services/ad_manager.h"
#include "game/state/campaign.h"
#include "game/state/labels.h"
#include "game/state/loading.h"
#include "game/state/options.h"
#include "game/state/save_data.h"
#include "platform/device.h"

namespace holdover {
namespace {

constexpr float kFlightSeconds = 6;
// How long the level page's music takes to come back after a popup's sound.
constexpr float kMusicReturnSeconds = 0.5f;
constexpr int kTestBalance = 200000;
const Vec3 kCounterSwell{0.25f, 0.25f, 0};

}  // namespace

void CanvasPage::Playbuttonsound() {
    if (Menuscript::Obj) Menuscript::Obj->Playbuttonsound();
}

int CanvasPage::GetAvailablecash() {
    return coins();
}

void Menuscript::Deductcash(int Cash) {
    add_saved(UpgradepageState::Earnedcash, -Cash);
    if (Obj) Obj->_Stroreref->CheckAvailablecash();
}

bool Menuscript::charge(int price) {
    const bool sold = CanvasPage::GetAvailablecash() >= price;
    if (sold) Deductcash(price);
    if (Obj) Obj->answer_purchase(sold);
    return sold;
}

void Menuscript::describe(Fields& f) {
    f("Loadingobj", Loadingobj);
    f("Loadingimg", Loadingimg);
    f("Loadingimgs", Loadingimgs);
    f("LoadingTexts", LoadingTexts);
    f("LoadingText", LoadingText);
    f("_Settingsref", _Settingsref);
    f("_Stroreref", _Stroreref);
    f("_Energyref", _Energyref);
    f("_Lastunlockedlevl", _Lastunlockedlevl);
    f("Cameraobj", Cameraobj);
    f("isTest", isTest);
    f("Allsources", Allsources);
    f("purchase_sound", purchase_sound);
    f("first_run_buttons", first_run_buttons);
    f("usual_buttons", usual_buttons);
    f("promotion_button", promotion_button);
    f("coin_counter", coin_counter);
    f("top_bar", top_bar);

    f.handler("Playbuttonsound", this, &Menuscript::Playbuttonsound);
    f.handler("StartTutorial", this, &Menuscript::StartTutorial);
    f.handler("ShowLevelSelectionPage", this, &Menuscript::ShowLevelSelectionPage);
    f.handler("ShowUpgradepage", this, &Menuscript::ShowUpgradepage);
    f.handler("ShowSettingspage", this, &Menuscript::ShowSettingspage);
    f.handler("ShowStorepage", this, &Menuscript::ShowStorepage);
    f.handler("ShowEnergypage", this, &Menuscript::ShowEnergypage);
    f.handler("MoreGamesClick", this, &Menuscript::MoreGamesClick);
    f.handler("Promoton", this, &Menuscript::Promoton);
    f.handler("ShowAchievements", this, &Menuscript::ShowAchievements);
    f.handler("ShowLeaderboard", this, &Menuscript::ShowLeaderboard);
}

void Menuscript::on_create() {
    Obj = this;
    _Lastunlockedlevl->text = std::to_string(campaign::highest_unlocked());
    if (isTest) save::set_int(UpgradepageState::Earnedcash, kTestBalance);

    const bool first_run = save::get_string(PremenuState::Isshown) == "false";
    first_run_buttons->set_active(first_run);
    usual_buttons->set_active(!first_run);
    promotion_button->set_active(!options.featured_game_url.empty());
}

void Menuscript::on_start() {
    fly_camera();
    // The hub leads straight to the weapons page too, and from there into the selected level.
    campaign::select(campaign::highest_unlocked());
    // What shows in this very frame, the top bar and the hub unless it makes way at once, has its pictures rasterised
    // side by side on other threads, rather than one after another as they are drawn.
    ui::prepare_pictures(*top_bar);
    if (Isseen)
        ShowLevelSelectionPage();
    else
        ui::prepare_pictures(object());
    _Stroreref->CheckAvailablecash();
    Isseen = true;
}

void Menuscript::fly_camera() {
    tween::move_along(Cameraobj,
                      {.points = tween::path("Path1"), .time = Isseen ? 0 : kFlightSeconds, .ease = Ease::Linear});
}

void Menuscript::Menuup() {
    object().set_active(true);
    PlayMenusound();
}

void Menuscript::leave_hub() {
    ShowandHideLoading();
    Menudown();
    _Stroreref->CheckAvailablecash();
}

void Menuscript::StartTutorial() {
    ShowLoading();
    open_through_loading("Helplevel1");
}

// The page that opens once the hub has gone is laid out and has its pictures rasterised meanwhile.
void Menuscript::ShowLevelSelectionPage() {
    Levelselectionscript::Obj->prime();
    Levelselectionscript::Obj->after(kPageChangeSeconds, &Levelselectionscript::Levelselectionup);
    leave_hub();
}

void Menuscript::ShowUpgradepage() {
    Upgradescript::Obj->prime();
    Upgradescript::Obj->after(kPageChangeSeconds, &Upgradescript::Upgradeup);
    leave_hub();
}

void Menuscript::ShowSettingspage() {
    _Settingsref->Settingsup();
}

void Menuscript::ShowStorepage() {
    _Stroreref->Showpage();
}

void Menuscript::ShowEnergypage() {
    _Energyref->Showpage();
}

void Menuscript::MoreGamesClick() {
    if (AdManager::instance) AdManager::instance->ShowMoreGames();
}

void Menuscript::Promoton() {
    device::open_url(options.featured_game_url);
}

void Menuscript::ShowLoading() {
    const int card = random::below(0, static_cast<int>(LoadingTexts.size()));
    Loadingimg->sprite = Loadingimgs.at(card);
    LoadingText->text = upper_case(LoadingTexts.at(card));
    Loadingobj->set_active(true);
}

void Menuscript::ShowandHideLoading() {
    ShowLoading();
    after(kPageChangeSeconds, &Menuscript::Hideloading);
}

void Menuscript::play(Source source) {
    Allsources.at(source)->volume = 1;
    Allsources.at(source)->play();
}

void Menuscript::play_alone(Source source) {
    Stopallsounds();
    play(source);
}

void Menuscript::Stopallsounds() {
    cancel(&Menuscript::resume_page_music);
    for (const Source source : {MenuMusic, PageMusic, PopupSound}) {
        tween::stop(Allsources.at(source)->object());
        Allsources.at(source)->volume = 0;
    }
}

void Menuscript::PlayLevelselectionpopupsound() {
    // The page's music comes back once the popup's sound is over, so that a chosen level does not leave it silent.
    play_alone(PopupSound);
    after(Allsources.at(PopupSound)->clip->length(), &Menuscript::resume_page_music);
}

// Rising again over half a second, as it would jump back in mid-phrase at full strength.
void Menuscript::resume_page_music() {
    tween::sound(Allsources.at(PageMusic)->object(),
                 {.volume = 1, .time = kMusicReturnSeconds, .ease = Ease::Linear, .real_time = true});
}

void Menuscript::answer_purchase(bool sold) {
    if (sold)
        Allsources.at(Click)->play_once(purchase_sound);
    else if (!tween::is_tweening(coin_counter))
        tween::punch_scale(coin_counter, {.all = kCounterSwell, .time = 0.7f});
}

}  // namespace holdover
