/*
 * Draws the ad network's ads from the campaigns in the scene. HouseAdStage picks a view by format
 * and refuses an ad while that view is taken; the view copies the campaign into its widgets and
 * activates its object. For full-screen formats that activation starts FullScreenAd, which reads
 * the ad back through the view, runs the countdown and reports to the ad. Closing empties the view
 * and so frees it for the next one.
 */
#include "game/services/ads/house_ads.h"

#include <fmt/core.h>

#include "engine/audio/audio.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/state/labels.h"
#include "platform/device.h"

namespace holdover {
namespace {

using ad_network::Format;

constexpr float kCountdownSeconds = 5;

// In the order of ad_network::Anchor.
const Vec2 kAnchorPoints[] = {{.5, 1}, {.5, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 0}, {.5, .5}};

}  // namespace

void HouseCampaign::describe(Fields& f) {
    f("title", title);
    f("tagline", tagline);
    f("link", link);
    f("art", art);
    f("accent", accent);
    f("ground", ground);
}

void HouseAdView::describe(Fields& f) {
    f.handler("AdClick", this, &HouseAdView::AdClick);
}

void HouseAdView::show(std::shared_ptr<ad_network::Ad> ad, const HouseCampaign& campaign) {
    ad_ = std::move(ad);
    link_ = campaign.link;
    object().descendant("Art")->get<Image>()->sprite = campaign.art;
    object().descendant("Ground")->get<Image>()->color = campaign.ground;
    object().descendant("Install")->get<Image>()->color = campaign.accent;
    show_text(object().descendant("Title"), campaign.title);
    show_text(object().descendant("Tagline"), campaign.tagline);
    if (!ad_->is_full_screen()) {
        Box& box = *object().get<Box>();
        // One point serves as both anchors and as pivot, so the box sits flush with its edge or
        // corner: bottom-right is {1, 0}. Full-screen views keep the layout of the scene.
        box.anchor_min = box.anchor_max = box.pivot = kAnchorPoints[static_cast<int>(ad_->anchor)];
        box.size = Vec2(ad_->size.width, ad_->size.height);
    }
    // Activation comes last because FullScreenAd::on_enable asks for the ad's format, which needs
    // ad_ to be set.
    object().set_active(true);
}

void HouseAdView::hide() {
    object().set_active(false);
    ad_.reset();
}

void HouseAdView::AdClick() {
    ad_->report_click();
    device::open_url(link_);
}

void FullScreenAd::describe(Fields& f) {
    f("view", view_);
    f("countdown", countdown_);
    f("progress", progress_);
    f.handler("AdClose", this, &FullScreenAd::AdClose);
}

Format FullScreenAd::format() const {
    return view_->ad()->format;
}

void FullScreenAd::on_enable() {
    Overlay::on_enable();
    hold_.emplace();
    audio::set_held(true, object());
    // An interstitial has no count: zero hides the countdown's parent and makes on_frame return
    // early.
    seconds_left_ = format() == Format::Interstitial ? 0 : kCountdownSeconds;
    countdown_->object().parent()->set_active(seconds_left_ > 0);
    show_countdown();
}

void FullScreenAd::on_disable() {
    Overlay::on_disable();
    hold_.reset();
    audio::set_held(false);
}

void FullScreenAd::on_frame() {
    Overlay::on_frame();
    if (!is_running() || seconds_left_ <= 0) return;
    seconds_left_ -= game_time::real_delta();
    show_countdown();
    // Passed once for each showing, since the next frame already returns on a count that has run
    // out. The reward is therefore reported once.
    if (seconds_left_ > 0) return;
    if (format() == Format::AppOpen) return AdClose();
    view_->ad()->report_watched();
}

void FullScreenAd::show_countdown() {
    // With 2.3 seconds left the bar stands at 0.54 and the text, rounded up, says 3.
    progress_->set_fill(1 - seconds_left_ / kCountdownSeconds);
    const char* awaited = format() == Format::AppOpen ? "TO THE GAME" : "REWARD";
    countdown_->text = seconds_left_ > 0 ? fmt::format("{} IN {}", awaited, std::ceil(seconds_left_)) : "REWARD EARNED";
}

void FullScreenAd::AdClose() {
    // A copy of the pointer, because hide() drops the view's own. The view is already empty when
    // the ad reports its closing, so another ad can be presented from there.
    const auto ad = view_->ad();
    view_->hide();
    ad->report_closed();
}

void HouseAdStage::describe(Fields& f) {
    f.records("campaign", campaigns_);
    f("full_screen", full_screen_);
    f("banner", banner_);
    f("rectangle", rectangle_);
}

HouseAdView& HouseAdStage::view_for(const ad_network::Ad& ad) const {
    return *(ad.is_full_screen() ? full_screen_ : ad.format == Format::Banner ? banner_ : rectangle_);
}

bool HouseAdStage::present(std::shared_ptr<ad_network::Ad> ad) {
    HouseAdView& view = view_for(*ad);
    // Banner, rectangle and full-screen ads have separate views, so they block only others of
    // their own kind.
    if (view.ad()) return false;
    view.show(ad, campaigns_.at(ad->campaign()));
    return true;
}

void HouseAdStage::withdraw(const ad_network::Ad& ad) {
    view_for(ad).hide();
}

}  // namespace holdover
