#pragma once

#include <string>
#include <vector>

#include "game/services/ad_configs.h"

namespace holdover {

class Image;
class Label;
class Sprite;

// The hub of the services. It shows the start-up scene's loading bar, opens the boot scene, and then stays for the
// rest of the run. Scenes opened on their own have none, so test `instance` first.
class AdManager : public Component, public AdManagerTypes {
public:
    static inline Ref<AdManager> instance;

    Ref<Ad_Configs> M_Ad_Configs;
    bool IsShowLaunchAppOpenAdFirstTime = true;
    std::string AllCommonUrl;
    bool b_IslandScape = true;
    float menuAdDelay = 1;
    // No video pays this yet, so no toast names it.
    int RewardToWatchAnotherVideo = 0;
    int OfflineBonus_Hour = 200;
    int DailyBonus = 1000;
    // Shows the gun that a video would unlock.
    ObjectRef Upgrades_N_Camera;
    // Empty until they have been downloaded.
    Asset<Sprite> MenuAdTexture, ExitAdTexture;
    std::vector<Asset<Sprite>> MgImgList;

    void describe(Fields& f) override;
    void on_create() override;
    void on_start() override;
    void on_frame() override;
    void on_disable() override;

    void LoadFirstScene();
    // Opens the boot scene after the wait, unless that has begun. It replaces an earlier wait.
    Routine OpenMenuScene(float waitTime, bool IsFromXml);

    // ad_manager_pacing.cpp
    bool IsForceHideBannerAd = false;
    bool IsShowBannerAd = false;
    int CurrentLevel = 0;

    void SetInitialAdIndex();
    void RunActions(Actiontype CurrentAction, int LvlNo, int score);
    void RunActions(PageType CurrentPage, int LvlNo, int score);
    // Records a paced interstitial if one is due; the screens show theirs through AD_Wrapper.
    void ShowAd();
    void RequestRewardVideo();
    // The callback runs once, with true, if the reward is earned, and otherwise not at all. It replaces a pending one.
    void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);
    void VideoWatchedSuccessfully(bool isRewarded);
    bool IsOtherAdNetworkAvailable(int Value);
    static bool isWifi_OR_Data_Availble();
    void CheckNShowBannerAd();
    void hideBannerAd();

    // Hooks for services that the game does not have.
    void Request_Banner_Ad() {}
    void RequestAd() {}
    void EnableParticlesCamera() {}
    void DisableParticlesCamera() {}
    void ShowLeaderBoards() {}
    void ShowAchievements() {}
    void SubmitScore(int /*score*/) {}
    void UnlockAchievements(int /*LvlNo*/) {}

    // ad_manager_links.cpp
    void ShowToast(const std::string& msg);
    void ShowMoreGames();
    void PrivayPolicyClick();
    void Share(int rewardCoins);
    void FBLike(int rewardCoins);
    void YoutubeSubscribe(int rewardCoins);
    void TwitterFollow(int rewardCoins);
    void InstagramFollow(int rewardCoins);

    // ad_manager_popups.cpp. Each opens at most one popup, and none that is missing from the scenes.
    Routine AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc);
    void CheckNDisplayReopenPopups();
    void CheckAndDisplayLCpopUp(int LvlNo);
    void CheckAndDisplayLFpopUp(int LvlNo);
    bool CheckAndDisplayRateNSharePopUp(int LvlNo);
    void ShowRatePopUp();
    void ShowSharePopUp();
    void ShowSocialBtns();
    void HideSocialBtns();

private:
    Routine load_boot_scene();
    void show_progress(float progress);
    void scene_loaded();

    void setNextInterstitialAdIndex();
    void setNextVideoAdIndex();
    void SetBannerAdIndex();

    void follow(const std::string& page, const char* flag, int rewardCoins);

    e_publisher m_publisher{};
    GameCategory Game_Category{};
    // The launches before this one.
    int SessionCount = 0;
    ObjectRef Loading, EventSystemObj;
    Ref<Label> LoadingTxt;
    Ref<Image> LoadingBar;
    bool IsMenuLoaded = false;
    // Counts the waits for the boot scene; only the latest acts.
    int OpenMenuRoutine = 0;
    // The bar creeps up to a random mark until the real progress passes it.
    float DummyLoadingvalue = 0, DummyLoadingPercentage = 0, FinalLoadingPercentage = 0;
    // How many scenes had opened when it last heard of one; a scene opened again counts as new.
    int seen_scenes_ = -1;

    // Places in the rotation lists; -1 before the first.
    int AdIndexAtRAdsList = -1, AdIndexAtVideoRAdsList = -1, AdIndexAtBannerAdsList = -1;
    RewardVideoCallback RewardSuccessEvent;
    bool RequestRwdFirstTime = false;
};

}  // namespace holdover
