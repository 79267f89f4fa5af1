/*
 * Asks before leaving the game when the back key is pressed and nothing else has used it. The
 * sheet has three layouts: landscape or portrait with an advertising picture, or a plain one
 * without. SetExitAdTexture supplies the picture, and its presence decides the layout.
 */
#include "game/services/popups/exit_dialog.h"

#include "engine/input/input.h"
#include "engine/ui/widgets.h"
#include "game/services/ad_manager.h"
#include "platform/device.h"
#include "platform/log.h"

namespace holdover {

void ExitPopUp::describe(Fields& f) {
    f("sheet", sheet_);
    f("PopUp_Ad_Landscape", PopUp_Ad_Landscape);
    f("PopUp_Ad_Portrait", PopUp_Ad_Portrait);
    f("PopUp_NoAd", PopUp_NoAd);
    f("ExitAdImg_L", ExitAdImg_L);
    f("ExitAdImg_P", ExitAdImg_P);
    f.handler("NoClick", this, &ExitPopUp::NoClick);
    f.handler("YesClick", this, &ExitPopUp::YesClick);
    f.handler("ExitAdClick", this, &ExitPopUp::ExitAdClick);
}

Image& ExitPopUp::picture() const {
    return *(AdManager::instance->b_IslandScape ? ExitAdImg_L : ExitAdImg_P);
}

void ExitPopUp::on_frame() {
    // An open overlay on top takes the key for itself, so this does not fire over a popup.
    if (!input::key_went_untaken(Key::Back)) return;
    const bool with_picture = static_cast<bool>(picture().sprite);
    PopUp_Ad_Landscape->set_active(with_picture && AdManager::instance->b_IslandScape);
    PopUp_Ad_Portrait->set_active(with_picture && !AdManager::instance->b_IslandScape);
    PopUp_NoAd->set_active(!with_picture);
    sheet_->set_active(true);
}

void ExitPopUp::YesClick() {
    device::move_to_background();
    device::quit();
}

void ExitPopUp::SetExitAdTexture() {
    // With ads off the sprite is left as it is, and without one on_frame picks the plain layout.
    if (AdManager::instance->M_Ad_Configs->IsAdsOn == 1) picture().sprite = AdManager::instance->ExitAdTexture;
}

void ExitPopUp::ExitAdClick() {
    const std::string& link = AdManager::instance->M_Ad_Configs->ExitAdLinkTo;
    if (link.empty()) return;
    log::info("ExitadLink={}", link);
    device::open_url(link);
}

void ExitSheet::on_enable() {
    Overlay::on_enable();
    // Held just as long as the sheet is enabled; on_disable lets it go.
    hold_.emplace();
}

void ExitSheet::on_disable() {
    Overlay::on_disable();
    hold_.reset();
}

}  // namespace holdover
