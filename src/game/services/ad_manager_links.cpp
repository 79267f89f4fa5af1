// The hub's toast, and its links to the world outside the game.

#include "game/services/ad_manager.h"
#include "game/services/toast.h"
#include "game/state/options.h"
#include "platform/device.h"
#include "platform/http.h"
#include "platform/log.h"

namespace holdover {

void AdManager::ShowToast(const std::string& msg) {
    log::info("--------------------- show msg 11111");
    ToastHandler::Instance->ShowToast(msg);
}

void AdManager::ShowMoreGames() {
    device::open_url(options.developer_url);
}

void AdManager::PrivayPolicyClick() {
    device::open_url(http::join(options.privacy_url, "privacy-policy.html"));
}

}  // namespace holdover
