#pragma once

#include <atomic>
#include <functional>

#include "engine/scene/component.h"
#include "platform/ad_network.h"

namespace holdover {

// The game's one way to an ad. A show does nothing at all without a network or with its format's remote flag off, and
// never reports back.
class AD_Wrapper : public Component {
public:
    static inline Ref<AD_Wrapper> instance;

    std::atomic<bool> adsInitialized = false;

    void describe(Fields& f) override;
    void on_create() override;

    void InitializeADS();

    void ShowInterstitial();
    // The action runs only if the reward is earned.
    void ShowRewarded(std::function<void()> actionOnCompleted);
    void ShowRewardedInterstitial(std::function<void()> actionOnCompleted);
    void ShowAppOpen();
    void ShowBanner(ad_network::Anchor position, ad_network::Size size);
    void HideBanner();
    void ShowMREC(ad_network::Anchor position);
    void HideMREC();
    void DestryMREC();
    void ShowFakeLoading(bool InterShow);

private:
    void OnAdsInitialized();
    static void LoadAnalytics();

    bool showAppOpen = false;
    int interstitialCallCount = 0;
    ObjectRef fake_loading_;
};

}  // namespace holdover
