#pragma once

#include "engine/scene/component.h"
#include "game/services/ad_configs.h"

namespace holdover {

class Label;

// The sample's game: a level number, and buttons to win and to lose.
class InGameSample : public Component {
public:
    static inline int CurrentLvl = 0;

    void describe(Fields& f) override;
    void on_create() override { set_buttons_interactable(false); }
    void on_start() override;

    void LCClick();
    void LFClick();

private:
    void EnableBtns() { set_buttons_interactable(true); }
    void set_buttons_interactable(bool interactable);

    Ref<Label> LvlNo;
    ObjectRef LCBtn, LFBtn;
};

// A popup of the sample's game: hidden at first, then its panel drops in from above.
class SamplePopup : public Component {
public:
    void describe(Fields& f) override { f("PopUp", PopUp); }

protected:
    void hide() { object().set_active(false); }
    void slide_in();

private:
    ObjectRef PopUp;
};

class SampleResult : public SamplePopup {
public:
    void describe(Fields& f) override;

    void Close();
    void RetryBtnClick();

protected:
    void open(AdManagerTypes::Actiontype outcome);
};

class LevelCompleteSample : public SampleResult {
public:
    static inline Ref<LevelCompleteSample> instance;

    void describe(Fields& f) override;
    void on_create() override;

    void Open();
    void NextBtnClick();
    void WatchVideoDoubleReward();

private:
    void double_reward(bool watched);
    void show_reward();

    Ref<Label> CoinsTxt;
    int LvlCompleteCoins = 1000;
};

class LevelFailSample : public SampleResult {
public:
    static inline Ref<LevelFailSample> instance;

    void on_create() override;
    void Open() { open(AdManagerTypes::Actiontype::Lvl_Fail); }
};

// The offer to go on, made before a failure.
class PreLFPage : public SamplePopup {
public:
    static inline Ref<PreLFPage> instance;

    void describe(Fields& f) override;
    void on_create() override;

    void Open();
    void Close();
    void WatchVideoBtnClick() { hide(); }
    void ContinueBtnClick() { hide(); }

private:
    ObjectRef CloseBtn, WatchToContinueBtn, ContinueBtn;
    Ref<Label> Desc;
};

}  // namespace holdover
