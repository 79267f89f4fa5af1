/*
 * Fills a bar over a set stretch of game time and asks AD_Wrapper for an ad once it is full.
 * Enabling the object empties the bar and restarts the clock; the frame step derives the fill from
 * the time elapsed, and at the end hands over to the subclass through on_filled.
 */
#include "game/services/ads/fill_bars.h"

#include "engine/ui/widgets.h"
#include "game/services/ad_wrapper.h"
#include "game/services/ads/ad_network_controller.h"
#include "platform/log.h"

namespace holdover {

void describe_anchor(Fields& f, std::string_view name, ad_network::Anchor& anchor) {
    f.choice(name, anchor, {"top", "bottom", "top-left", "top-right", "bottom-left", "bottom-right", "centre"});
}

void TimedFillBar::on_enable() {
    bar_->set_fill(0);
    fillStartTime = game_time::now();
}

void TimedFillBar::on_frame() {
    const auto elapsed = static_cast<float>(game_time::now() - fillStartTime);
    // With a target of 1 and a filling time of 2, half a second gives 0.25. A filling time of zero
    // is full at once, so the division is not reached.
    const bool full = elapsed >= fillingTime;
    bar_->set_fill(full ? targetFillValue : targetFillValue * elapsed / fillingTime);
    if (!full) return;
    // Deactivation comes first, so on_filled may activate the object again without having that
    // undone.
    object().set_active(false);
    on_filled();
}

void FakeLoading::describe(Fields& f) {
    f("fillSlider", bar_);
    f("fillingTime", fillingTime);
    describe_anchor(f, "RectBannerPosition", RectBannerPosition);
    f("ShowInterOnDisable", ShowInterOnDisable);
    f("Action", Action);
}

void FakeLoading::on_enable() {
    TimedFillBar::on_enable();
    if (AD_Wrapper::instance) AD_Wrapper::instance->ShowMREC(RectBannerPosition);
}

void FakeLoading::on_disable() {
    if (AD_Wrapper::instance && AdNetworkController::instance) AD_Wrapper::instance->HideMREC();
}

void FakeLoading::on_filled() {
    if (ShowInterOnDisable && AD_Wrapper::instance) AD_Wrapper::instance->ShowInterstitial();
    Action();
}

void ImageFillControllernew::describe(Fields& f) {
    f("fillImage", bar_);
    f("targetFillValue", targetFillValue);
    f("fillingTime", fillingTime);
}

void ImageFillControllernew::on_frame() {
    // Set again on each frame, so a scale changed elsewhere does not hold the bar back.
    game_time::set_scale(1);
    TimedFillBar::on_frame();
}

void ImageFillControllernew::on_filled() {
    if (AD_Wrapper::instance) AD_Wrapper::instance->ShowAppOpen();
    log::info("SHOW OPEN");
}

}  // namespace holdover
