#pragma once

#include "game/services/popups/popup.h"

// What shows the downloaded documents' pictures and news.
namespace holdover {

class Image;

// A full picture of a promoted game.
class MenuAdPage : public Popup {
public:
    static inline Ref<MenuAdPage> instance;
    Ref<Image> MenuAdImg;

    // A picture has arrived, and the configuration allows it.
    static bool has_promotion();

    // After the hub's delay.
    void Open();
    void Close();
    void ForceClose();
    void MenuAdClick();
    void SetMenuAdTexture() {}

    void describe(Fields& f) override;
    void on_create() override;

private:
    void on_back_key() override { Close(); }
    void showMenuAd();

    ObjectRef CloseBtn;
};

// The more-games tile: each time it is enabled it shows the next game, or hides if it has no picture of it.
class OtherGameController : public Component {
public:
    void Close() { object().set_active(false); }
    void MGBtnClick();

    void describe(Fields& f) override;
    void on_enable() override;

private:
    Ref<Image> OtherGameImage;
    int OtherGameIndex = 0;
};

// Says that a newer version is out.
class UpdatePopHandler : public Popup {
public:
    static inline Ref<UpdatePopHandler> Instance;

    // The news may come at any moment, so it waits until the menu has room for it.
    void Open() { due_ = true; }
    bool is_due() const { return due_; }
    void show_now();
    void UpdateClick();

    void describe(Fields& f) override;
    void on_create() override;

private:
    bool due_ = false;
};

}  // namespace holdover
