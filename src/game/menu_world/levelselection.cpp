/*
 * Brings the campaign map on screen, takes it off again and hands over to the page that follows.
 * Showing it scrolls to the newest unlocked level, walks the player's icon there and queues that
 * level's popup. The exits to the main menu and the loadout go through leave_for, which stores the
 * destination in showcount and queues the closing of the popup, the hiding of the map and finally
 * Shownow, which reads showcount. These steps are timers on the component, so their delays decide
 * the order.
 */
#include "game/menu_world/levelselection.h"

#include "engine/tween/tween.h"
#include "game/loadout/currentupgradespage.h"
#include "game/loadout/popups.h"
#include "game/loadout/upgradepage.h"
#include "game/menu_world/campaign_map.h"
#include "game/menu_world/menupage.h"
#include "game/menu_world/menusounds.h"
#include "game/menu_world/page_kit.h"
#include "game/state/campaign.h"
#include "game/state/labels.h"
#include "platform/log.h"

namespace holdover {
namespace {

// The icon's walk ends, the new level unlocks and its popup opens.
constexpr float kArrivalSeconds = 3;
// Added to a button's local position, so it is in the space of the buttons: a button at (2, 1) has
// the icon stop at (1.55, 1.25).
const Vec2 kIconOffset{-0.45f, 0.25f};
constexpr float kSniperTabY = 2.33f;
constexpr float kAssaultTabY = 1.369f;

// Both tabs share this path, with the tab passed as a member pointer. The highlight's height is
// stored before Sidebuttonsup runs.
void open_loadout(void (Upgradepage::*open_tab)(), float highlight_y) {
    if (!Upgradepage::Mee) return;
    Upgradepage& page = *Upgradepage::Mee;
    page.Upgradeup();
    (page.*open_tab)();
    page.clickedposy = highlight_y;
    page.Sidebuttonsup();
    if (Currentupgradespage::Mee) Currentupgradespage::Mee->show_tabs_view();
}

}  // namespace

void Levelselection::show_in_header(int level) {
    if (Upgradepage::Mee) show_text(Upgradepage::Mee->Levelnumtext, std::to_string(level));
}

void Levelselection::describe(Fields& f) {
    f("Levelset", Levelset);
    f("Levels", Levels);
    f("Levelsbackground", Levelsbackground);
    f("Backbtn", Backbtn);
    f("MovingIcon1", MovingIcon1);
    f("Cloudsimg", Cloudsimg);
    f("Minlimit", Minlimit);
    f("Maxlimit", Maxlimit);
    describe_popups(f);
    describe_ambience(f);
}

void Levelselection::on_create() {
    Mee = this;
    // The map glides towards Initialpos before any press has set it, so its depth must be the
    // map's own. Showlevelpage supplies x.
    Initialpos.z = Levelset->position().z;
    // Kept in the order of wanderers(), because start_ambience pairs the two lists by position.
    for (const ObjectRef& wanderer : wanderers()) wanderer_homes_.push_back(wanderer->local_position());
}

void Levelselection::Showlevelpage() {
    tween::fade(Levelsbackground, {.a = 0, .time = kSnap});
    tween::fade(Levelsbackground, {.a = 1, .time = 0.5f, .delay = 0.25f});
    fade_children(*Levelset, 0.01f);
    fade_children(*Levelset, 1, 0.5f, 1);
    // Must be filled before StandOnLevel below, since button_of looks levels up in this list.
    allButtons = Levels->children();
    tween::move(Levelset, {.y = 0, .time = kSnap, .delay = 0.25f});
    bring_back_button(Backbtn, 0.5f);
    // on_frame ignores the pointer until then, while the map is still fading in.
    after(1, &Levelselection::Showtrue);
    start_ambience();

    // Localunloked keeps the level for the automatic popup, while taps may change Levelnumber.
    Levelnumber = Localunloked = campaign::highest_unlocked();
    const Vec3 at = Levelset->position();
    // The glide aims relative to Initialpos, so it gets the same x as the map itself. The map's y
    // is left to the delayed move above.
    Initialpos.x = CampaignMap::scroll_for(Localunloked);
    Levelset->set_position({Initialpos.x, at.y, at.z});

    // The icon waits 1 second and walks for 2, so the stops show their progress just as it arrives
    // at 3.
    after(kArrivalSeconds, &Levelselection::Checklevels);
    log::info("FB pic move leveNumber={}", Localunloked);
    StandOnLevel(Localunloked);
}

void Levelselection::Hidelevelpage() {
    Isshowing = false;
    // Left quickly, the map must not wake up or open a popup behind the next page.
    cancel(&Levelselection::Showtrue, &Levelselection::Shownowpopup);
    // An exit through leave_for has closed the popup half a second earlier, and then this is
    // skipped.
    if (Isopened) Levelselpopdown();

    tween::fade(Levelsbackground, {.a = 0, .time = 0.5f, .delay = 1});
    fade_children(*Levelset, 0, 0.5f, 0.5f);
    tween::move(Levelset, {.y = 10, .time = 0.1f, .delay = 0.5f});
    tween::move(Backbtn, {.x = -10, .time = kSnap, .delay = 0.3f});
    stop_ambience();
}

// Each child of Levels must carry a MapStop, as the result is used unchecked.
void Levelselection::Checklevels() {
    const int highest = campaign::highest_unlocked();
    for (const ObjectRef& button : Levels->children()) button->get<MapStop>()->show_progress(highest);
}

// Levels count from 1 and the list from 0. Level 0 is raised to 1, which StandOnLevel(1) needs: it
// asks for level 0 as the start, so the icon sets out from the first button. A level beyond the
// last button makes at() throw.
ObjectRef Levelselection::button_of(int level) const {
    return allButtons.at(std::max(level, 1) - 1);
}

void Levelselection::StandOnLevel(int no) {
    log::info("-- standOnLevel{}", no);
    MoveIcon(MovingIcon1, no - 1, no);
}

void Levelselection::MoveIcon(ObjectRef obj, int frm_no, int to_lno, float /*_space*/) {
    const ObjectRef from = button_of(frm_no);
    const Vec3 to = button_of(to_lno)->local_position();
    obj->set_local_position(from->local_position());
    log::info("targtPos{}-name{}", to_text(to), from->name);
    const Vec2 end = Vec2(to) + kIconOffset;
    tween::move(obj, {.x = end.x, .y = end.y, .time = 2, .delay = 1, .ease = Ease::OutSine, .local = true});
    // Cancelling first keeps a single popup pending, however often the icon is sent off.
    cancel(&Levelselection::Shownowpopup);
    if (!Islevelopened) after(kArrivalSeconds, &Levelselection::Shownowpopup);
}

void Levelselection::leave_for(Next next, float delay) {
    // The player has chosen: the automatic popup would select another level.
    cancel(&Levelselection::Shownowpopup);
    // The popup goes at 0.25 seconds and the map at 0.75. The delay passed in must be longer than
    // that for the next page to come last; callers use 1.25 and 1.5.
    after(0.25f, &Levelselection::Levelselpopdown);
    after(0.75f, &Levelselection::Hidelevelpage);
    showcount = next;
    after(delay, &Levelselection::Shownow);
}

void Levelselection::leave_popup_for(Next next) {
    leave_for(next, 1.25f);
    // The loading overlay is asked for before the map starts to hide at 0.75 seconds.
    after(0.5f, &Levelselection::Showloadingnow);
    Menupage::Previousscene = "Levelselection";
}

void Levelselection::go_back() {
    leave_for(Next::MainMenu, 1.5f);
    after(0, &Levelselection::Showloadingnow);
    Buttonanim(Backbtn);
    if (Menusounds::Mee) {
        Menusounds::Mee->Stopall(2);
        Menusounds::Mee->Menu2();
    }
    Menusounds::click(Menusounds::Plain);
    // A level's popup may have left its own number in the shared header.
    show_in_header(campaign::highest_unlocked());
}

// Also reached without a tap: Menupage calls it after a level that was not won, and Shownow calls
// it for Play.
void Levelselection::Gotoupgradepage() {
    leave_for(Next::SniperTab, 1.25f);
    Menupage::Previousscene = "Levelselection";
    Menusounds::click(Menusounds::SniperTab);
    if (GiftsPopUp::Instance) GiftsPopUp::Instance->SetInUpgradePos();
}

void Levelselection::Showloadingnow() {
    if (Menupage::Mee) Menupage::Mee->Showloading();
}

void Levelselection::Shownow() {
    switch (showcount) {
        case Next::Nothing: break;
        case Next::Play:
            after(0.5f, &Levelselection::Showloadingnow);
            // Play takes a second round: this sets showcount to SniperTab and queues Shownow
            // again, so the loadout opens 1.25 + 1.25 = 2.5 seconds after the tap.
            Gotoupgradepage();
            break;
        case Next::MainMenu:
            if (Menupage::Mee) Menupage::Mee->Menuup();
            break;
        case Next::SniperTab: open_loadout(&Upgradepage::Sniperupgradeup, kSniperTabY); break;
        case Next::AssaultTab: open_loadout(&Upgradepage::Assaultup, kAssaultTabY); break;
    }
}

}  // namespace holdover
