// The hub's toast, and its links to the world outside the game.

#include "game/services/ad_manager.h"
#include "game/services/popups/social.h"
#include "game/services/toast.h"
#include "game/state/options.h"
#include "platform/device.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/save_store.h"

namespace holdover {
namespace {
// In seconds, since AddCoinsWithDelay passes it on to seconds().
constexpr float kFollowRewardDelay = 2;
}

void AdManager::ShowToast(const std::string& msg) {
    log::info("--------------------- show msg 11111");
    // Unlike Share, this makes no check for the handler, so one has to exist before the call.
    ToastHandler::Instance->ShowToast(msg);
}

void AdManager::ShowMoreGames() {
    device::open_url(options.developer_url);
}

void AdManager::PrivayPolicyClick() {
    device::open_url(http::join(options.privacy_url, "privacy-policy.html"));
}

void AdManager::Share(int /*rewardCoins*/) {
    // The coin amount is ignored, so no coins are credited here.
    if (ShareSheetHandler::Instance) ShareSheetHandler::Instance->ShareStoreLink();
}

void AdManager::FBLike(int rewardCoins) {
    follow(options.facebook_url, social::kFacebookUsed, rewardCoins);
}

void AdManager::YoutubeSubscribe(int rewardCoins) {
    follow(options.youtube_url, social::kYoutubeUsed, rewardCoins);
}

void AdManager::TwitterFollow(int rewardCoins) {
    follow(options.twitter_url, social::kTwitterUsed, rewardCoins);
}

void AdManager::InstagramFollow(int rewardCoins) {
    follow(options.instagram_url, social::kInstagramUsed, rewardCoins);
}

// The flag and the coins depend on the page being opened, as no result comes back from it. With 50
// coins the flag is saved at once and the 50 arrive two seconds later; with zero or less the page
// still opens and the flag is still set, but no routine starts.
void AdManager::follow(const std::string& page, const char* flag, int rewardCoins) {
    device::open_url(page);
    save::set_string(flag, "true");
    if (rewardCoins > 0) start(AddCoinsWithDelay(kFollowRewardDelay, rewardCoins, RewardDescType::Sharing));
}

}  // namespace holdover
