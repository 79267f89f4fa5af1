/*
 * Runs the result screen from the end of a level to the way back to the menu. on_create finds and
 * hides the parts, and on_start picks the panel by Showgroup, books the win or loss in the save
 * and fills in the texts. After that on_frame turns taps into actions by the name of the object
 * hit, while the handlers registered in describe reach much the same actions. Rewarded videos pay
 * through callbacks that may outlast the screen, so these go through the static Obj and test it
 * first.
 */
#include "game/state/result_screen.h"

#include <utility>

#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/services/ad_manager.h"
#include "game/services/ad_wrapper.h"
#include "game/services/coin_credit.h"
#include "game/state/campaign.h"
#include "game/state/labels.h"
#include "game/state/lives.h"
#include "game/state/loading.h"
#include "game/state/save_data.h"
#include "platform/log.h"

namespace holdover {
namespace {

using Keys = UpgradepageState;

constexpr int kExtraCoins = 1000;
constexpr float kViewRange = 1000;
// From a tap on a way out to the change of scene.
constexpr float kLeaveSeconds = 1;

int played_level() {
    return LevelselectionState::Selectedlevel;
}

// The level is the one that was played, whatever the development keys have stepped to since.
int reward_of(int index) {
    // Indexvalue counts from zero and the campaign's levels from one, so index 4 asks for level 5.
    return campaign::level_info(index + 1).reward;
}

std::string time_left() {
    const int seconds = ChecklevelstatusState::remainingDuration;
    // The seconds are not padded and the sign is dropped: 125 gives "2 : 5", and -65 gives "1 :
    // 5".
    return fmt::format("{} : {}", std::abs(seconds / 60), std::abs(seconds % 60));
}

void grant_coins(int amount) {
    // Saves before refreshing the label, because UpdateCash asks coins() for the total at that
    // moment. With no screen up, the coins are saved all the same.
    Checklevelstatus::Cash = add_saved(Keys::Earnedcash, amount);
    if (Checklevelstatus::Obj) Checklevelstatus::Obj->UpdateCash();
}

void toast(const std::string& text) {
    if (AdManager::instance) AdManager::instance->ShowToast(text);
}

void show_gun(const Object& card, const gear::Gun& gun) {
    show_sprite(card.child("Picture"), gun.picture());
    show_text(card.child("Name"), std::string(gun.name));
}

}  // namespace

void Checklevelstatus::describe(Fields& f) {
    describe_parts(f);
    f("Eliminateimgsgrp", Eliminateimgsgrp);
    f.handler("HomeClick", this, &Checklevelstatus::HomeClick);
    f.handler("RetryClick", this, &Checklevelstatus::RetryClick);
    f.handler("NextClick", this, &Checklevelstatus::NextClick);
    f.handler("CloseBeat", this, &Checklevelstatus::CloseBeat);
    f.handler("DoubleReward", this, &Checklevelstatus::DoubleReward);
    f.handler("SkipLevel", this, &Checklevelstatus::SkipLevel);
    f.handler("VictoryContinue", this, &Checklevelstatus::VictoryContinue);
    f.handler("VictoryShare", this, &Checklevelstatus::VictoryShare);
    f.handler("UpdateCash", this, &Checklevelstatus::UpdateCash);
}

void Checklevelstatus::on_create() {
    // Must come before hide_panels, which goes through the children of the groups found here.
    find_parts(object());
    Obj = this;
    CallbacksController::CoinsAdded.add(this, &Checklevelstatus::UpdateCash);
    hide_panels();
    // The camera sees nothing until the panels have been sorted out.
    object().get<Camera>()->far_plane = 1;
    after(0.25f, &Checklevelstatus::Enablecammask);
}

void Checklevelstatus::Enablecammask() {
    object().get<Camera>()->far_plane = kViewRange;
}

void Checklevelstatus::on_enable() {
    after(0.5f, &Checklevelstatus::ShowAd);
}

void Checklevelstatus::ShowAd() {
    if (AD_Wrapper::instance) AD_Wrapper::instance->ShowInterstitial();
}

void Checklevelstatus::on_start() {
    Keys::Isfromlevel = true;
    game_time::set_scale(1);
    // Showgroup has to be set before the screen starts; with neither value, both panels stay off
    // and nothing is booked.
    Completegroup->set_active(Showgroup == kWon);
    Failgroup->set_active(Showgroup == kLost);
    Cash = 0;
    // Fixed here for the life of the screen, so that rewards stay with the level played when the
    // development keys change Selectedlevel.
    Indexvalue = played_level() - 1;
    if (Showgroup == kWon) {
        Victoryset->set_active(false);
        Showcomplete();
        save::set_int(Keys::Failcount, 0);
    } else if (Showgroup == kLost) {
        add_saved(Keys::Failcount, 1);
        Showfail();
    }
    UpdateCash();
    show_level();
}

void Checklevelstatus::show_level() {
    const campaign::LevelInfo info = campaign::level_info(played_level());
    // Both panels are filled in, whichever of them is showing, so this needs no test of the
    // outcome.
    for (const ObjectRef& caption : {Place, FPlace})
        show_text(caption, fmt::format("LEVEL {}  /  {}", played_level(), info.location));
    for (const ObjectRef& backdrop : {Bg, FBg}) show_sprite(backdrop, info.picture);
    show_gun(*gun1, gear::equipped(gear::GunKind::Sniper));
    show_gun(*gun2, gear::equipped(gear::GunKind::Assault));
}

// Pays as well as shows: each call adds a life and the level's reward, so a further call for the
// same win would pay again.
void Checklevelstatus::Showcomplete() {
    enter_win_panel();
    // AddLives caps the count, so a player with 10 lives stays at 10.
    CountTimer::Instance()->AddLives(1);
    // Only a win at the edge of progress opens a level: with 7 unlocked, winning level 7 makes it
    // 8, and replaying level 3 changes nothing.
    if (played_level() >= save::get_int(Keys::Levelsunlocked)) add_saved(Keys::Levelsunlocked, 1);
    grant_coins(reward_of(Indexvalue));
    show_text(Assignheadshottext, std::to_string(Noofheadshots));
    show_text(Assignkilledtext, std::to_string(Noofkilled));
    show_text(Assigntimebonustext, std::to_string(campaign::level_info(Indexvalue + 1).time_bonus));
    // On this panel the accuracy field carries the coins just granted, not a percentage.
    show_text(Assignaccuracytext, std::to_string(reward_of(Indexvalue)));
    show_text(Assigndurationtext, time_left());
    log::info("Totalcount {} {} {} {}", save::get_int(Keys::Totalkills), save::get_int(Keys::Totalheadshots),
              save::get_int(Keys::Totalsilentkills), save::get_int(Keys::Totalbombkills));
}

void Checklevelstatus::Showfail() {
    log::info(" Levefail");
    show_text(FAssignheadshottext, std::to_string(Noofheadshots));
    show_text(FAssignkilledtext, std::to_string(Noofkilled));
    // Accuracy is not measured.
    show_text(FAssignaccuracytext, fmt::format("{}%", random::between(55, 69)));
    show_text(FAssigndurationtext, time_left());
    // The skip is offered only for the newest unlocked level, as its reward is one more unlocked
    // level. Losing level 3 with 7 unlocked offers none.
    enter_fail_panel(played_level() == save::get_int(Keys::Levelsunlocked));
}

void Checklevelstatus::UpdateCash() {
    show_text(Text_TotalCoins, std::to_string(coins()));
}

// Switches the victory page off at once, where the Levelcontinue tap leaves it active to slide
// away.
void Checklevelstatus::VictoryContinue() {
    Hidevictorypage();
    Completegroup->set_active(true);
    Victoryset->set_active(false);
    Showcomplete();
}

// A video may end after the screen has: it still pays, and only the label is skipped.
void Checklevelstatus::DoubleReward() {
    offer_double_reward(true);
}

// The button announces the coins; a tap on the screen's own offer pays them quietly, leaving the label as it was.
void Checklevelstatus::offer_double_reward(bool announce) {
    if (!AD_Wrapper::instance) return;
    // The callback keeps its own copy of the index and not the screen, so it can still work out
    // the reward when the screen is gone.
    AD_Wrapper::instance->ShowRewarded([announce, index = Indexvalue] {
        Cash = add_saved(Keys::Earnedcash, reward_of(index));
        if (!announce) return;
        toast("Coins Added");
        if (Obj) Obj->UpdateCash();
    });
}

void Checklevelstatus::SkipLevel() {
    offer_skip(true);
}

void Checklevelstatus::offer_skip(bool leave_afterwards) {
    if (!AdManager::instance) return;
    // The unlock is saved once the video has been watched, whether or not the screen is still
    // there; only leaving needs the screen. The button leaves afterwards, while a tap on Skip_N
    // stays.
    AdManager::instance->ShowRewardVideoWithCallback([leave_afterwards, screen = Obj](bool watched) {
        if (!watched) return;
        add_saved(Keys::Levelsunlocked, 1);
        if (leave_afterwards && screen) screen->leave();
    });
}

void Checklevelstatus::offer_extra_coins() {
    if (!AdManager::instance) return;
    AdManager::instance->ShowRewardVideoWithCallback([](bool watched) {
        if (!watched) return;
        add_saved(Keys::Earnedcash, kExtraCoins);
        if (Obj) Obj->UpdateCash();
    });
}

void Checklevelstatus::leave() {
    leaving_ = true;
    // The screen's sound fades out over the second before it goes, where the change of scene would cut it off.
    audio::fade_out_all(kLeaveSeconds);
    after(kLeaveSeconds, &Checklevelstatus::Gotolevel);
}

void Checklevelstatus::Gotolevel() {
    // Drops the timers still waiting, such as a second Gotolevel queued by another tap during the
    // fade-out.
    cancel_all();
    open_through_loading("Menu");
}

void Checklevelstatus::on_frame() {
    handle_development_keys();
    // An open popup swallows taps meant for the screen behind it; the development keys above work
    // regardless.
    if (!input::pointer_down() || CheckforcanvasobjectsState::IsPopupopened) return;
    const Ray ray = object().get<Camera>()->screen_ray(input::pointer_position());
    if (const auto hit = physics::raycast(ray, kViewRange)) handle_tap(*hit->object);
}

// The names are those of the scene's objects, so renaming one there disables its tap without any
// error. A name not listed is ignored.
void Checklevelstatus::handle_tap(Object& tapped) {
    const std::string& name = tapped.name;
    if (name == "Continue") {
        leave();
        tap_punch(tapped);
    } else if (name == "FContinue") {
        Buttonanim(tapped);
        tap_punch(tapped);
        leave();
    } else if (name == "Skip_N") {
        offer_skip(false);
    } else if (name == "DoubleReward") {
        log::error("----- 2X");
        offer_double_reward(false);
    } else if (name == "Quit") {
        Buttonanim(tapped);
        // Undoes what on_start set. The scene opened is the same as for the other taps that leave,
        // so this flag is what tells them apart.
        Keys::Isfromlevel = false;
        leave();
        tap_punch(tapped);
    } else if (name == "Beatclose") {
        leave();
    } else if (name == "Levelcontinue") {
        Hidevictorypage();
        Completegroup->set_active(true);
        Showcomplete();
        tap_punch(tapped);
    } else if (name == "Watchvideobutton") {
        offer_extra_coins();
    }
}

void Checklevelstatus::handle_development_keys() {
    if (input::key_down(Key::Space)) Beatpopupopen();
    const bool up = input::key_up(Key::Up), down = input::key_down(Key::Down);
    if (!up && !down) return;
    // Up counts on release and Down on press; if both fall in one frame they cancel out and the
    // level stays.
    LevelselectionState::Selectedlevel += (up ? 1 : 0) - (down ? 1 : 0);
    // A level that the campaign does not have leaves the last picture up.
    if (played_level() >= 1 && played_level() <= campaign::kLevelCount)
        show_sprite(Character, campaign::level_info(played_level()).task_icon);
    Checkeliminateimg();
    // cmp_less compares the signed index with the unsigned size by value. An index of 3 in a list
    // of three leaves the stamp as it is instead of reading past the end.
    if (std::cmp_less(Imageindex, Eliminateimgsgrp.size()))
        Eliminatedimg->get<SpriteRenderer>()->sprite = Eliminateimgsgrp[Imageindex];
}

// Which stamp suits the mission: a quota, a named target, a bomb or a van.
void Checklevelstatus::Checkeliminateimg() {
    // The remainder makes levels a whole kLayoutCount apart share a stamp, and a remainder not
    // listed, including zero, gets the first image.
    switch (played_level() % campaign::kLayoutCount) {
        case 5:
        case 9:
        case 14:
        case 24: Imageindex = 1; break;
        case 16:
        case 23: Imageindex = 2; break;
        case 11:
        case 18: Imageindex = 3; break;
        default: Imageindex = 0;
    }
}

void LCHint::describe(Fields& f) {
    f("silencer", silencer);
    f("armour", armour);
    f("bombBarel", bombBarel);
}

}  // namespace holdover
