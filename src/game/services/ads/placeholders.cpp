/*
 * Opens and closes two popups by activating their objects, with a log line for each change, and
 * holds the single AppOpenAdManager.
 */
#include "game/services/ads/placeholders.h"

#include "engine/ui/widgets.h"

namespace holdover {

AppOpenAdManager& AppOpenAdManager::Instance() {
    // Built at the first call and kept until the program ends.
    static AppOpenAdManager manager;
    return manager;
}

void AdBreakPopHandler::on_create() {
    Instance = this;
    // Starts closed by the same path as later closings, so IsOpened agrees with the object's
    // state.
    Close();
}

void AdBreakPopHandler::set_open(bool open) {
    log::info("---- AdBreakPop {}", open ? "Open" : "Close");
    IsOpened = open;
    object().set_active(open);
}

void NativeAdHandler::describe(Fields& f) {
    f("NativeAdImg", NativeAdImg);
    f("HeadingTxt", HeadingTxt);
    f("DescriptionTxt", DescriptionTxt);
}

void NativeAdHandler::on_create() {
    Instance = this;
    object().set_active(false);
}

void NativeAdHandler::set_open(bool open) {
    log::info("------- NativeAdHandler {}", open ? "Open" : "Close");
    object().set_active(open);
}

}  // namespace holdover
