#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace holdover {

// Given whether the video was watched.
using RewardVideoCallback = std::function<void(bool rewarded)>;

// The hub's enumerations. The downloaded documents address them by number, so their order is fixed.
struct AdManagerTypes {
    // clang-format off
    enum class Actiontype {
        Launch_Ad, Menu_Play, LvlSelection_Play, Upgrade_Play, Lvl_Win, Lvl_Fail, Pause_Home, Pause_Click, LC_Next
    };
    // clang-format on
    enum class PageType { Menu, LvlSelection, Upgrade, InGame, LCPage, LFPage, Pause, Settings, Store, Loading };
    enum class RewardType { WelcomeGift, Coins, DoubleCoins, Resume, WatchVideoAgain, Gift };
    enum class RewardDescType { WelcomeGift, WatchVideo, Sharing, Rating, Notification, Gift, Other };
    enum class GameCategory { Driving, Simulation, Action, Racing, Casual, Tapping, Match3, Other };
    enum class e_publisher { Quenmoor, Lorbeline, Pellaway, Tressmark };
    enum class Ad_Type { House, FirstPartner, SecondPartner, ThirdPartner };
};

struct Ad_ButtonAction {
    AdManagerTypes::Actiontype CurrentAction{};
    bool IsActive = false;
};

struct Ad_BannerAtPage {
    AdManagerTypes::PageType CurrentPage{};
    bool IsActive = false;
};

// What steers ads and popups: the scene's values, then the reset, then the downloaded documents. It must stand before
// the hub in the scene. Switches are on at 1.
class Ad_Configs : public Component {
public:
    std::string LocalVersion;
    float SharePopDesign = 0;
    float WatchToUnlockPopDesign = 0;
    float GiftBoxPopDesign = 0;
    float DailyGiftsPopDesign = 0;
    float OfflineEarningsPopDesign = 0;
    float CoinsAddedPopDesign = 0;

    // The least seconds between two paced interstitials, and the game time of the last.
    int AdDelay = 90;
    float LastAdShownTime = 0;
    int IsDebugOn = 0, IsAdsOn = 0, IsMenuAdOn = 0, IsNativeAdOn = 0;

    // The levels after which each popup opens; LC is completed, LF failed.
    std::vector<int> WatchToUnlockPopList_LC, WatchToUnlockPopList_LF;
    std::vector<int> RatingPopInLevels, SharingPopInLevels, GiftPopInLevels;
    std::vector<int> GiftBoxCoinsList;

    std::string MenuAdImgLink, MenuAdLinkTo, ExitAdImgLink, ExitAdLinkTo, MenuAdUrl;
    std::vector<std::string> MgImgLinkList, MgLinkToList;

    std::array<Ad_ButtonAction, 9> M_Ad_ButtonAction;
    std::array<Ad_BannerAtPage, 10> M_Ad_BannerAtPage;

    // The networks that take turns.
    std::vector<int> RotationAdsList{1, 2}, RotationVideoAdsList{1, 2}, RotationBannerAdsList{1, 2};
    // For rewarded videos, interstitials and banners: 1 keeps that rotation at its first network.
    std::vector<int> AdPriorityList{1, 1, 1};
    int IsRwdAdBreakEnabled = 0;
    int AdStartFromlvl = 0;
    std::string LiveVersion;

    Ad_ButtonAction& entry(AdManagerTypes::Actiontype action) { return M_Ad_ButtonAction.at(static_cast<int>(action)); }
    Ad_BannerAtPage& entry(AdManagerTypes::PageType page) { return M_Ad_BannerAtPage.at(static_cast<int>(page)); }

    // Leaves the popup designs, the gift amounts and the priorities alone.
    void InitValues();
    // Makes a paced interstitial due at once.
    void restart_pacing() { LastAdShownTime = -static_cast<float>(AdDelay); }

    void describe(Fields& f) override;
    void on_create() override;
    void on_disable() override;
    void on_destroy() override;
};

}  // namespace holdover
