#pragma once

#include <vector>

#include "game/services/popups/popup.h"

// What the result screen offers for a video.
namespace holdover {

// A random amount of coins.
class GiftBoxPopUp : public Popup {
public:
    static inline Ref<GiftBoxPopUp> instance;

    void Open();
    void ContinueBtnClick();
    void NoThanksBtnClick() { Close(); }

    void describe(Fields& f) override;
    void on_create() override;

private:
    void video_ended(bool watched);

    ObjectRef ContinueBtn, NoThanksBtn;
};

// A gun that the player lacks, once in the life of an installation.
class WatchToUnlockPopUp : public Popup {
public:
    static constexpr const char* kUsedKey = "UpgradeSingleItemWatch";
    static inline Ref<WatchToUnlockPopUp> instance;

    void Open();
    void WatchToUnlockBtnClick();
    void ContinueBtnClick() { Close(); }

    void describe(Fields& f) override;
    void on_create() override;
    void on_disable() override;

private:
    bool IsAllUpgradesUnLocked() const;
    int GetLockedUpgradeIndex() const;
    void ShowUpgrade();
    void FadeIn();
    void video_ended(bool watched);

    ObjectRef NoThanksBtn, WatchTounlockPop, CongratulationsPop;
    // A display for each gun on offer, and its weapon number.
    std::vector<ObjectRef> AllUpgrades;
    std::vector<int> UnlockUpgradeIndexs;
    ObjectRef gun_name_;
    bool IsShowUnlockedPop = false;
    int SelectedUpgradeIndex = 0;
};

}  // namespace holdover
