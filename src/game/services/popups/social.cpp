/*
 * Covers sharing the game and following its social pages. SharePage and ShareSheetHandler hand the
 * sharing to AdManager or the platform, while SocialBtnsController shows one follow button at a
 * time. Its turn is an index into kNetworks kept in the save store, so it carries on between
 * sessions. A tap goes through follow, which calls the network's AdManager method and then picks
 * the button to show next.
 */
#include "game/services/popups/social.h"

#include "engine/ui/widgets.h"
#include "game/services/ad_manager.h"
#include "game/state/labels.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/share.h"

namespace holdover {
namespace {

constexpr const char* kNextNetworkKey = "ScocialBtnType";

struct Network {
    const char* used_key;
    void (AdManager::*follow)(int);
    // What its button's field, and those of its reward, begin with.
    std::string button_stem, reward_stem;
};

// The order is a contract: the click handlers pass 0 to 3, buttons_ has a slot for each position,
// and the saved turn is a position too.
const Network kNetworks[] = {{social::kFacebookUsed, &AdManager::FBLike, "Facebook", "FB"},
                             {social::kYoutubeUsed, &AdManager::YoutubeSubscribe, "Youtube", "Youtube"},
                             {social::kTwitterUsed, &AdManager::TwitterFollow, "Twitter", "Twitter"},
                             {social::kInstagramUsed, &AdManager::InstagramFollow, "Instagram", "Instagram"}};
constexpr int kNetworkCount = std::size(kNetworks);

}  // namespace

void SharePage::describe(Fields& f) {
    Popup::describe(f);
    f("CloseBtn", CloseBtn);
    f("Desc", Desc);
    f.handler("ShareClick", this, &SharePage::ShareClick);
}

void SharePage::on_create() {
    instance = this;
    Close();
}

void SharePage::Open() {
    if (AdManager::instance->M_Ad_Configs->SharePopDesign != 1)
        return log::error("Sharepopup activated from xml but not designed");
    slide_in(kFromAbove);
    pop_in(CloseBtn, 2.5f);
}

void SharePage::ShareClick() {
    // Set at the tap, before the outcome of the sharing is known.
    save::set_string("IsFBShared", "true");
    AdManager::instance->Share(0);
    Close();
}

void ShareSheetHandler::ShareStoreLink() {
    appUrl = device::web_form_of(device::store_page());
    const bool copied = share::send(device::product_name(), "All New Exciting Game\n" + appUrl);
    AdManager::instance->ShowToast(copied ? "Link copied to the clipboard" : "The link could not be copied");
}

void SocialBtnsController::describe(Fields& f) {
    for (int i = 0; i < kNetworkCount; ++i) {
        // The first network's fields are FacebookBtn, FBCoinsTxt and FBRewardCoins, which is why a
        // network needs two stems.
        f(kNetworks[i].button_stem + "Btn", buttons_[i].button);
        f(kNetworks[i].reward_stem + "CoinsTxt", buttons_[i].reward_label);
        f(kNetworks[i].reward_stem + "RewardCoins", buttons_[i].reward);
    }
    f.handler("FacebookBtnClick", this, &SocialBtnsController::FacebookBtnClick);
    f.handler("YoutubeBtnClick", this, &SocialBtnsController::YoutubeBtnClick);
    f.handler("TwitterBtnClick", this, &SocialBtnsController::TwitterBtnClick);
    f.handler("InstagramBtnClick", this, &SocialBtnsController::InstagramBtnClick);
}

void SocialBtnsController::Open() {
    object().set_active(true);
    for (const FollowButton& each : buttons_) show_text(each.reward_label, std::to_string(each.reward));
    GetBtnDisplay();
}

void SocialBtnsController::hideAllBtns() {
    for (const FollowButton& each : buttons_) each.button->set_active(false);
}

void SocialBtnsController::GetBtnDisplay() {
    hideAllBtns();
    const int stored = save::get_int(kNextNetworkKey);
    // After Instagram the saved value is 4, one past the end, and this brings it back to 0.
    const int first = stored >= 0 && stored < kNetworkCount ? stored : 0;
    for (int step = 0; step < kNetworkCount; ++step) {
        // With 2 saved and networks 2 and 3 already used, the steps try 2, 3 and then 0, show 0
        // and save 1. If all four are used, no button shows and the saved turn stays as it was.
        const int BtnType = (first + step) % kNetworkCount;
        if (save::get_string(kNetworks[BtnType].used_key, "false") != "false") continue;
        buttons_[BtnType].button->set_active(true);
        return save::set_int(kNextNetworkKey, BtnType + 1);
    }
}

void SocialBtnsController::follow(int network) {
    const auto open_page = kNetworks[network].follow;
    if (AdManager::instance) (*AdManager::instance.*open_page)(buttons_[network].reward);
    // The saved turn already points past this network, so the others are tried before it.
    GetBtnDisplay();
}

void ShowAchHandler::on_start() {
    // The click is bound in code, so this class needs no handler registered through describe.
    object().get<Button>()->action.calls.push_back(bound(&ShowAchHandler::BuyClicked));
}

void ShowAchHandler::BuyClicked() {
    log::info("--- Show Achievements click");
}

void ShowLBHandler::on_start() {
    object().get<Button>()->action.calls.push_back(bound(&ShowLBHandler::BuyClicked));
}

void ShowLBHandler::BuyClicked() {
    log::info("--- Show Leaderboards click");
}

}  // namespace holdover
