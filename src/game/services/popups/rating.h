#pragma once

#include <vector>

#include "engine/scene/event.h"
#include "game/services/popups/popup.h"

namespace holdover {

class Button;
class Image;
class Label;

// Five stars. Four or five lead on to the store; either way the player is not asked again.
class RatePage : public Popup {
public:
    using RateSuccessCheck = Event<>;

    static inline Ref<RatePage> instance;
    static inline RateSuccessCheck RateSuccessCallBack;

    static bool is_rated();

    void Open();
    void StarClick(int StarCount);
    void RateClick();
    void ThankYouClick();

    void describe(Fields& f) override;
    void on_create() override;

private:
    std::vector<ObjectRef> FillStars;
    ObjectRef RateBtn, ThankYouBtn;
    Ref<Label> Desc;
};

// Makes its object's button open the rate page, until the game has been rated.
class RateBtnHandler : public Component {
public:
    void RateClicked();
    void SuccessCallBack();
    void FailCallBack();

    void on_enable() override;
    void on_start() override;
    void on_disable() override { RatePage::RateSuccessCallBack.remove(this); }
};

// A plainer request that swings in, darkens the screen with its own image, and cannot be closed for six seconds.
class RatePopup : public Overlay {
public:
    using NextPopup = Event<>;

    static constexpr const char* kRatedKey = "rated";
    // Raised once, by the next Close; then every subscription ends.
    static inline NextPopup ClosePopupEvent;

    static Ref<RatePopup> Instance() { return _instance; }

    void Open();
    void Close();
    void RateNow();

    void describe(Fields& f) override;
    void on_create() override;

private:
    void on_back_key() override { Close(); }
    void ActiveTint();
    void ChangeAlpha(float currentAlpha);
    Routine unlock_close_button();

    static inline Ref<RatePopup> _instance;
    Ref<Button> CloseButton;
    Ref<Image> localTint;
};

}  // namespace holdover
