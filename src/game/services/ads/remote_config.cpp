#include "game/services/ads/remote_config.h"

#include "game/state/options.h"
#include "platform/log.h"

namespace holdover {
namespace {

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
    if (Instance) return object().destroy();
    Instance = this;
    if (!remote_flags::is_signed_in()) remote_flags::sign_in_anonymously();
    start(FetchConfigsAsync());
}

Routine RemoteConfigHandler::FetchConfigsAsync() {
    const remote_flags::Fetch fetch(options.remote_flags_url);
    while (!fetch.done()) co_await next_frame();
    std::string error;
    if (const auto flags = fetch.result(error))
        ApplyRemoteConfig(*flags);
    else
        log::error("The remote flags were not fetched: {}", error);
}

void RemoteConfigHandler::ApplyRemoteConfig(const remote_flags::Flags& flags) {
    for (const Switch& each : kSwitches)
        if (!isTestMode && flags.contains(each.remote_key)) this->*each.value = flags.at(each.remote_key);
    isInitialized = true;
}

}  // namespace holdover
