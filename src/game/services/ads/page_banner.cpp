/*
 * Shows a banner when its object is enabled, provided that AdManager exists and its configuration
 * has the page switched on, and hides it when the object is disabled.
 */
#include "game/services/ads/page_banner.h"

#include "game/services/ad_manager.h"
#include "game/services/ad_wrapper.h"
#include "game/services/ads/fill_bars.h"

namespace holdover {

void PageBanner::describe(Fields& f) {
    f.choice(
        "page", page_,
        {"Menu", "LvlSelection", "Upgrade", "InGame", "LCPage", "LFPage", "Pause", "Settings", "Store", "Loading"});
    describe_anchor(f, "anchor", anchor_);
}

void PageBanner::on_enable() {
    if (AdManager::instance && AdManager::instance->M_Ad_Configs->entry(page_).IsActive)
        AD_Wrapper::instance->ShowBanner(anchor_, ad_network::kBanner);
}

void PageBanner::on_disable() {
    // Does not ask the configuration again, so the banner also goes if the page was switched off
    // meanwhile.
    if (AD_Wrapper::instance) AD_Wrapper::instance->HideBanner();
}

}  // namespace holdover
