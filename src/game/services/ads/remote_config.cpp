/*
 * Overwrites the scene's ad switches with flags fetched at launch. Creation signs in and starts a
 * routine that waits for the fetch frame by frame, stores the flags and applies them through one
 * table of switches. isInitialized becomes true only when a fetch has succeeded.
 */
#include "game/services/ads/remote_config.h"

#include "game/state/options.h"
#include "platform/log.h"

namespace holdover {
namespace {

// Ties a member to its name in the scene and its key in the fetched flags. The key defaults to the
// scene name; MRECAd differs, and is looked up as MrecAd.
struct Switch {
    bool RemoteConfigHandler::*value;
    const char* field;
    const char* remote_key = field;
};

constexpr Switch kSwitches[] = {
    {&RemoteConfigHandler::BannerAd, "BannerAd"},
    {&RemoteConfigHandler::InterstitialAd, "InterstitialAd"},
    {&RemoteConfigHandler::RewardedAd, "RewardedAd"},
    {&RemoteConfigHandler::RewardedInterstitialAd, "RewardedInterstitialAd"},
    {&RemoteConfigHandler::AppOpenAd, "AppOpenAd"},
    {&RemoteConfigHandler::MRECAd, "MRECAd", "MrecAd"},
};

}  // namespace

void RemoteConfigHandler::describe(Fields& f) {
    for (const Switch& each : kSwitches) f(each.field, this->*each.value);
    f("isTestMode", isTestMode);
}

void RemoteConfigHandler::on_create() {
    // The first handler stays: a later one destroys its own object before it can sign in or fetch.
    if (Instance) return object().destroy();
    Instance = this;
    SignInAnonymously();
    start(FetchConfigsAsync());
}

void RemoteConfigHandler::SignInAnonymously() {
    if (!remote_flags::is_signed_in()) remote_flags::sign_in_anonymously();
}

Routine RemoteConfigHandler::FetchConfigsAsync() {
    // Without an address there is nobody to ask, as the game is set up by default: not a failure, though the switches
    // are left just as a failed fetch leaves them.
    if (options.remote_flags_url.empty())
        co_return log::info("The remote flags keep the scene's values: no address is set");
    const remote_flags::Fetch fetch(options.remote_flags_url);
    while (!fetch.done()) co_await next_frame();
    std::string error;
    const auto flags = fetch.result(error);
    // After a failure the switches keep their values and isInitialized stays false.
    if (!flags) co_return log::error("The remote flags were not fetched: {}", error);
    fetched_ = *flags;
    ApplyRemoteConfig();
}

void RemoteConfigHandler::ApplyRemoteConfig() {
    // Test mode skips the values only; the handler still counts as initialised.
    if (!isTestMode)
        for (const Switch& each : kSwitches) this->*each.value = LoadKeyValue(this->*each.value, each.remote_key);
    isInitialized = true;
}

// The caller passes the switch's present value as the default, so a flag that was not sent changes
// nothing.
bool RemoteConfigHandler::LoadKeyValue(bool defaultVal, const std::string& keyName) const {
    const auto flag = fetched_.find(keyName);
    return flag != fetched_.end() ? flag->second : defaultVal;
}

}  // namespace holdover
