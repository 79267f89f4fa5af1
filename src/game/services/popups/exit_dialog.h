#pragma once

#include <optional>

#include "engine/core/time_hold.h"
#include "game/services/overlay.h"

namespace holdover {

class Image;

// Asks whether to quit when the back key is pressed and nothing else has a use for it, in any scene.
class ExitPopUp : public Component {
public:
    static inline Ref<ExitPopUp> instance;

    void NoClick() { sheet_->set_active(false); }
    void YesClick();
    void SetExitAdTexture();
    void ExitAdClick();

    void describe(Fields& f) override;
    void on_create() override { instance = this; }
    void on_frame() override;

private:
    Image& picture() const;

    // Holds the three forms of the dialog, and an ExitSheet.
    ObjectRef sheet_;
    ObjectRef PopUp_Ad_Landscape, PopUp_Ad_Portrait, PopUp_NoAd;
    Ref<Image> ExitAdImg_L, ExitAdImg_P;
};

// Holds the game while the exit dialog is open.
class ExitSheet : public Overlay {
public:
    void on_enable() override;
    void on_disable() override;

private:
    void on_back_key() override { ExitPopUp::instance->NoClick(); }

    std::optional<game_time::Hold> hold_;
};

}  // namespace holdover
