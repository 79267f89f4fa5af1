#pragma once

#include <array>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/state/result_parts.h"
#include "game/state/shared_state.h"

namespace holdover {

// The result screen: shows how the last level ended, pays for a win, offers videos and returns to the menu. It sits on
// the screen's camera; the panels' parts lie below it.
class Checklevelstatus : public Component, public ChecklevelstatusState, public ResultParts {
public:
    static inline Ref<Checklevelstatus> Obj;
    // The balance after this screen's latest grant.
    static inline int Cash = 0;

    void describe(Fields& f) override;
    void on_create() override;
    void on_enable() override;
    void on_start() override;
    void on_frame() override;

    // All four leave for the menu.
    void HomeClick() { leave(); }
    void RetryClick() { leave(); }
    void NextClick() { leave(); }
    void CloseBeat() { leave(); }

    void DoubleReward();
    void SkipLevel();
    void VictoryContinue();
    void VictoryShare() {}
    void UpdateCash();
    bool is_leaving() const { return leaving_; }

private:
    struct Entrance {
        ObjectRef part;
        float time, delay;
    };

    void Showcomplete();
    void Showfail();
    void show_level();
    void ShowAd();
    void Enablecammask();
    void leave();
    void Gotolevel();

    void handle_tap(Object& tapped);
    void handle_development_keys();
    void Checkeliminateimg();
    void offer_double_reward(bool announce);
    void offer_skip(bool leave_afterwards);
    void offer_extra_coins();

    // result_panels.cpp
    static void fade_in(std::initializer_list<Entrance> entrances, Ease ease = Ease::Linear);
    void slide_in_coins(float delay) const;
    void hide_panels() const;
    void enter_win_panel();
    void enter_fail_panel(bool with_skip_offer);
    void close_up_fail_row() const;
    void Hidevictorypage() const;
    void Beatpopupopen() const;
    static void tap_punch(ObjectRef button);
    static void Buttonanim(ObjectRef button);
    void Playtypesound();
    void Moneysoundfunc1();
    void Playstampsound();

    std::vector<Asset<Sprite>> Eliminateimgsgrp;
    // The played level, counted from 0.
    int Indexvalue = 0;
    int Imageindex = 0;
    bool leaving_ = false;
};

// Hints for the result screen, with their pictures.
class LCHint : public Component {
public:
    static inline Ref<LCHint> Instance;
    static constexpr std::array<std::string_view, 3> discriptions{"Use Silencer to complete this level easily",
                                                                  "Use Armour to survive for long time",
                                                                  "Blast the barells to make more damage"};

    Asset<Sprite> silencer, armour, bombBarel;

    void describe(Fields& f) override;
    void on_create() override { Instance = this; }
};

}  // namespace holdover
