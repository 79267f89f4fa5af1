#pragma once

#include "engine/scene/component.h"
#include "platform/remote_flags.h"

namespace holdover {

// One switch for each ad format. They hold the scene's values until the fetch at launch brings others.
class RemoteConfigHandler : public Component {
public:
    static inline Ref<RemoteConfigHandler> Instance;

    bool BannerAd = true;
    bool InterstitialAd = true;
    bool RewardedAd = true;
    bool RewardedInterstitialAd = true;
    bool AppOpenAd = true;
    bool MRECAd = true;
    // Fetched values are not applied.
    bool isTestMode = false;
    bool isInitialized = false;

    bool CanShowBannerAd() const { return BannerAd; }
    bool CanShowInterstitialAd() const { return InterstitialAd; }
    bool CanShowRewardedAd() const { return RewardedAd; }
    bool CanShowRewardedInterstitialAd() const { return RewardedInterstitialAd; }
    bool CanShowMRECAd() const { return MRECAd; }
    bool CanShowAppOpenAd() const { return AppOpenAd; }

    void describe(Fields& f) override;
    void on_create() override;

    Routine FetchConfigsAsync();

private:
    static void SignInAnonymously();
    void ApplyRemoteConfig();
    bool LoadKeyValue(bool defaultVal, const std::string& keyName) const;

    remote_flags::Flags fetched_;
};

}  // namespace holdover
