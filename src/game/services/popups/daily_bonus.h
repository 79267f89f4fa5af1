#pragma once

#include <array>
#include <vector>

#include "game/services/popups/popup.h"
#include "platform/wall_clock.h"

namespace holdover {

class Image;
class Label;
class Scrollbar;

// The login bonus: eight claims, each at least a day after the last. Days that are missed are neither paid nor a
// reason to start over.
class DailyBonus : public Component {
public:
    static constexpr const char* keyy = "DailyCoins";
    static constexpr std::array<int, 8> daycoins{500, 500, 500, 500, 500, 500, 500, 500};
    // Of the last claim in this run.
    static inline wall_clock::Time lasttime = 0;

    // What can be claimed now; 0 if nothing.
    static int CheckDailyCoins();
    // Moves the day on and returns its coins, for the caller to pay.
    static int AddDailyCoins();
    // The number of claims made.
    static int GetCurrentDay();
    static void StartTimer();
    // The seconds since the last claim.
    static double GetFromLastTimer();

    void describe(Fields& f) override { f.handler("Testprint", this, &DailyBonus::Testprint); }

private:
    void Testprint();
};

// One day's tile.
class dailyBonusObj_QZ : public Component {
public:
    ObjectRef tick;
    Ref<Image> thisImg;
    // Marks today's.
    ObjectRef dayTxt;

    void describe(Fields& f) override;
};

// The panel of tiles.
class DailyBonus_QZ : public Popup {
public:
    static inline Ref<DailyBonus_QZ> Instance;
    // It has been shown in this run.
    static inline bool dailyBonusOpened = false;

    Ref<Label> rewardTxt;

    void Open() { object().set_active(true); }
    void OpenMenu() { Close(); }
    void ClaimBonus();
    // The word of a claim is still on screen, though the panel has closed.
    bool is_showing_success() const { return sucessPop && sucessPop->is_active(); }

    void describe(Fields& f) override;
    void on_create() override;
    void on_enable() override;
    void on_start() override;

private:
    void SetScrollVal();
    void ShowSuccess();

    // These grow in one after another, and these fade in.
    std::vector<ObjectRef> objectsType2, objectsType3;
    Ref<Scrollbar> _scrollBar;
    ObjectRef bonusBtnsHolder, sucessPop;
    std::vector<Ref<dailyBonusObj_QZ>> objects;
    float scrollToSet = 0;
};

}  // namespace holdover
