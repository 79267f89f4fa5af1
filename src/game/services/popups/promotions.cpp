/*
 * Runs three promotions: a full-picture advert, a tile that rotates through other games, and a
 * notice of a newer version. The advert and the tile take their pictures and links from AdManager,
 * whose configuration must be there before config() dereferences it. The advert waits by
 * rescheduling itself until the screen is free; the notice only marks itself due, and appears when
 * a caller invokes show_now.
 */
#include "game/services/popups/promotions.h"

#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "game/services/ad_manager.h"
#include "game/services/analytics_controller.h"
#include "game/services/offers.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/save_store.h"

namespace holdover {
namespace {

constexpr const char* kLastOtherGameKey = "LastShownMGIndex";

const Ad_Configs& config() {
    return *AdManager::instance->M_Ad_Configs;
}

void log_event(const char* name) {
    AnalyticsController::Instance->LogAnalyticsEvent(name, "", "");
}

}  // namespace

void MenuAdPage::describe(Fields& f) {
    f("MenuAdImg", MenuAdImg);
    f("CloseBtn", CloseBtn);
    f.handler("Open", this, &MenuAdPage::Open);
    f.handler("Close", this, &MenuAdPage::Close);
    f.handler("MenuAdClick", this, &MenuAdPage::MenuAdClick);
}

void MenuAdPage::on_create() {
    instance = this;
    // The base Close hides the page without logging MenuAd_Close, which would count a close nobody
    // made.
    Popup::Close();
}

bool MenuAdPage::has_promotion() {
    return AdManager::instance->MenuAdTexture && config().IsMenuAdOn != 0 && config().IsAdsOn != 0;
}

void MenuAdPage::Open() {
    after(AdManager::instance->menuAdDelay, &MenuAdPage::showMenuAd);
}

void MenuAdPage::showMenuAd() {
    // A busy screen goes back through Open, so the next try comes a full menuAdDelay later.
    if (!is_screen_free() || MenuOffers::page_is_changing || MenuOffers::page_popup_is_open) return Open();
    object().set_active(true);
    MenuAdImg->color.a = 0;
    tween::fade(MenuAdImg->object(), {.a = 1, .ease = Ease::Linear, .real_time = true});
    pop_in(CloseBtn, 2.5f, 0.4f);
    log_event("MenuAd_Open");
}

void MenuAdPage::Close() {
    Popup::Close();
    log_event("MenuAd_Close");
}

void MenuAdPage::ForceClose() {
    Popup::Close();
    log_event("MenuAd_ForceClose");
}

void MenuAdPage::MenuAdClick() {
    log::info("MenuAdLink={}", config().MenuAdLinkTo);
    device::open_url(config().MenuAdLinkTo);
    ForceClose();
    log_event("MenuAd_Clicks");
}

void OtherGameController::describe(Fields& f) {
    f("OtherGameImage", OtherGameImage);
    f.handler("Close", this, &OtherGameController::Close);
    f.handler("MGBtnClick", this, &OtherGameController::MGBtnClick);
}

void OtherGameController::on_enable() {
    if (!AdManager::instance) return Close();
    const std::vector<Asset<Sprite>>& pictures = AdManager::instance->MgImgList;
    log::error("OtherGameController enabled mgimglist.count={}", pictures.size());
    if (pictures.empty() || config().MgImgLinkList.empty()) return Close();

    const int last = save::get_int(kLastOtherGameKey, -1);
    // With three pictures the saved index runs 0, 1, 2, 0. A missing key gives -1 and so starts at
    // 0, as does an index left over from a longer list.
    OtherGameIndex = last >= 0 && last < std::ssize(pictures) - 1 ? last + 1 : 0;
    // Saved before the picture is checked, so a missing one is passed over next time instead of
    // stopping the rotation.
    save::set_int(kLastOtherGameKey, OtherGameIndex);
    if (!pictures[OtherGameIndex]) return Close();

    OtherGameImage->sprite = pictures[OtherGameIndex];
    tween::stop(object());
    object().set_local_scale({});
    tween::scale(object(), {.all = Vec3(1), .delay = 0.3f, .ease = Ease::Spring});
}

void OtherGameController::MGBtnClick() {
    // The link list may be shorter than the picture list; a tile without a link just closes.
    if (OtherGameIndex < std::ssize(config().MgLinkToList)) {
        log::info("MGBtnClick url={}", config().MgLinkToList[OtherGameIndex]);
        device::open_url(config().MgLinkToList[OtherGameIndex]);
    }
    Close();
}

void UpdatePopHandler::describe(Fields& f) {
    Popup::describe(f);
    f.handler("UpdateClick", this, &UpdatePopHandler::UpdateClick);
}

void UpdatePopHandler::on_create() {
    Instance = this;
    Close();
}

void UpdatePopHandler::show_now() {
    // Several calls of Open before this still lead to one showing, since they set the same flag.
    due_ = false;
    slide_in(kFromAbove);
}

void UpdatePopHandler::UpdateClick() {
    device::open_url(device::store_page());
}

}  // namespace holdover
