#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "platform/ad_network.h"
#include "platform/wall_clock.h"

namespace holdover {

// The only caller of the ad network. It holds one ad of each format and has no rules of its own: those are
// AD_Wrapper's. Loads and everything about views take effect at the dispatcher's next step; shows act at once.
class AdNetworkController : public Component {
public:
    using Callback = std::function<void()>;

    static inline Ref<AdNetworkController> instance;

    void describe(Fields& f) override;
    void on_create() override;

    void InitializeAds(Callback onInit);

    void RequestAndLoadInterstitialAd();
    void Request_Interstitials();
    void ShowInterstitial();

    void RequestAndLoadRewardedAd();
    void Request_RewardedAds();
    void ShowRewarded(Callback rewardCallback);
    bool IsRewardedAdAvailable() const { return rewardedAd.can_show(); }

    void RequestAndLoadRewardedInterstitialAd();
    void ShowRewardedInterstitial(Callback rewardCallback);
    bool IsRewardedInterstitialAdAvailable() const { return rewardedInterstitialAd.can_show(); }

    void RequestAndLoadAppOpen(Callback onAdClosed);
    bool IsAppOpenAdAvailable() const;
    void ShowAppOpen();
    void DestroyAppOpenAd() { appOpenAd.destroy(); }

    void RequestAndShowBannerAd(ad_network::Anchor position, ad_network::Size size);
    void HideBanner() { hide_view(bannerView); }
    void DestroyBannerAd() { destroy_view(bannerView); }
    bool IsBannerOnScreen() const { return bannerView.shown; }

    void RequestAndShowMRECAd(ad_network::Anchor position);
    void HideMREC() { hide_view(mrecView); }
    void DestroyMRECAd() { destroy_view(mrecView); }
    bool IsMrecOnScreen() const { return mrecView.shown; }

    void OpenAdInspector();
    static ad_network::Request CreateAdRequest() { return {}; }
    static void PrintStatus(const std::string& message);

private:
    using Format = ad_network::Format;

    struct Slot {
        Format format;
        // What the log calls it.
        const char* name;
        // What the scene's fields for its ad units begin with.
        std::string field;
        // The scene's ad units, and the one in use, which is empty until InitializeAds.
        std::string android_unit, ios_unit, unit;
        std::shared_ptr<ad_network::Ad> ad;
        // Of a view: its ad has loaded and has not been hidden since.
        bool shown = false;

        bool can_show() const { return ad && ad->can_show(); }
        void destroy();
    };

    std::array<Slot*, 6> slots() {
        return {&interstitialAd, &rewardedAd, &rewardedInterstitialAd, &appOpenAd, &bannerView, &mrecView};
    }
    void ExecuteOnMainThread(Callback work);
    std::shared_ptr<ad_network::Ad> make_ad(const Slot& slot, const std::string& unit, Callback after_close);
    void load_full_screen(Slot& slot, Callback after_close);
    void show_view(Slot& slot, ad_network::Anchor position, ad_network::Size size);
    void hide_view(Slot& slot);
    void destroy_view(Slot& slot);

    Slot interstitialAd{Format::Interstitial, "Interstitial", "interstitialAd_ID"};
    Slot rewardedAd{Format::Rewarded, "Rewarded", "_rewarded_VideoAd_ID"};
    Slot rewardedInterstitialAd{Format::RewardedInterstitial, "Rewarded interstitial", "_rewarded_interstitialAd_ID"};
    Slot appOpenAd{Format::AppOpen, "App open", "appOpenAd_ID"};
    Slot bannerView{Format::Banner, "Banner", "bannerAd_ID"};
    Slot mrecView{Format::MediumRectangle, "MREC", "mrecAd_ID"};
    // The house network needs none.
    std::string appId_Android, appId_IOS, appId;
    wall_clock::Time appOpenExpireTime = 0;
    Action OnAdLoadedEvent, OnAdFailedToLoadEvent, OnAdOpeningEvent, OnAdClosedEvent;
};

}  // namespace holdover
