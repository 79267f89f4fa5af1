#pragma once

#include "engine/scene/component.h"
#include "game/services/ad_configs.h"

// A minimal sample game that exercises the services' hub from the pages a game usually has. It keeps a wallet and a
// level number of its own, and nothing in Holdover leads to it.
namespace holdover {

class Label;

namespace samples {
// Does nothing without the hub.
void show_video(RewardVideoCallback done);
void log_watched_video();
}  // namespace samples

// A page that shows the sample wallet.
class WalletPage : public Component {
public:
    void describe(Fields& f) override;
    void on_start() override;

    void AddCoins(int value);

private:
    void show_coins();

    Ref<Label> CoinsTxt;
};

class MenuSample : public WalletPage {
public:
    void describe(Fields& f) override;
    void on_start() override;

    void PlayClick();
    void WatchVideo();
    void ShowRewardedAd();
    void ShowAd();
    void ReuestRewardedAd();
    void CheckNShowBannerAd() { want_banner(true); }
    void HideBannerAd() { want_banner(false); }
    // The two formats that no screen of the game asks for.
    void show_rewarded_interstitial();
    void show_rectangle();
    void MoreGamesClick();
    void FBShareClick();
    void AdsCheckButtonClick();

private:
    void CallRunActions();
    void pay_for_video(bool watched);
    void want_banner(bool wanted);
    void ignore() {}
};

// One of the two pages between the menu and the game.
class ChoicePage : public WalletPage {
public:
    void describe(Fields& f) override;

    void BackClick();
    void WatchVideo();

protected:
    explicit ChoicePage(const char* previous_scene) : previous_scene_(previous_scene) {}

private:
    const char* previous_scene_;
};

class LevelSelectionSample : public ChoicePage {
public:
    static inline Ref<LevelSelectionSample> instance;

    LevelSelectionSample() : ChoicePage("MenuSample") {}
    void describe(Fields& f) override;
    void on_create() override { instance = this; }

    void LevelClick(int LvlIndex);
};

class UpgradeSample : public ChoicePage {
public:
    static inline Ref<UpgradeSample> instance;

    UpgradeSample() : ChoicePage("LevelSelectionSample") {}
    void describe(Fields& f) override;
    void on_create() override { instance = this; }

    void CarClick(int lvlIndex);
};

// Writes the launch counter, or the visit counter of a page, into its object's label.
class Session_N_PageNav_CountDisplay : public Component {
public:
    void describe(Fields& f) override;
    void on_start() override;

private:
    void SetNavigationCountDisplay();

    bool isSessionNavteCount = false;
    AdManagerTypes::PageType pageType{};
};

}  // namespace holdover
