#pragma once

#include <array>
#include <string>

#include "game/services/popups/popup.h"

namespace holdover {

class Label;

// Save keys that turn "true" once the network's page has been opened.
namespace social {
constexpr const char* kFacebookUsed = "FacebookUsed";
constexpr const char* kYoutubeUsed = "YoutubeUsed";
constexpr const char* kTwitterUsed = "TwitterUsed";
constexpr const char* kInstagramUsed = "InstagramUsed";
}  // namespace social

class SharePage : public Popup {
public:
    static inline Ref<SharePage> instance;

    void Open();
    void ShareClick();

    void describe(Fields& f) override;
    void on_create() override;

private:
    ObjectRef CloseBtn;
    Ref<Label> Desc;
};

class ShareSheetHandler : public Component {
public:
    static inline Ref<ShareSheetHandler> Instance;
    // The link that was shared last.
    std::string appUrl;

    void on_create() override { Instance = this; }
    void ShareStoreLink();
};

// Shows one follow button at a time, taking turns through the networks that have not been followed.
class SocialBtnsController : public Component {
public:
    static inline Ref<SocialBtnsController> instance;

    void Open();
    void Close() { object().set_active(false); }
    void GetBtnDisplay();
    void hideAllBtns();

    void FacebookBtnClick() { follow(0); }
    void YoutubeBtnClick() { follow(1); }
    void TwitterBtnClick() { follow(2); }
    void InstagramBtnClick() { follow(3); }

    void describe(Fields& f) override;
    void on_create() override { instance = this; }
    void on_enable() override { Open(); }

private:
    struct FollowButton {
        ObjectRef button, reward_label;
        int reward = 0;
    };

    void follow(int network);

    std::array<FollowButton, 4> buttons_;
};

// Buttons for services that the game does not have: a tap only writes to the log.
class ShowAchHandler : public Component {
public:
    void BuyClicked();
    void on_start() override;
};

class ShowLBHandler : public Component {
public:
    void BuyClicked();
    void on_start() override;
};

}  // namespace holdover
