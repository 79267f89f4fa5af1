/*
 * Fills, opens and closes the popup of a level, and also runs the popup that asks for a rating. A
 * level's popup comes from a tap or from the timed Shownowpopup; both end in Showlevelpopup, which
 * selects the level, writes its texts, fades the parts in and switches to a close-up camera.
 * Levelselpopdown undoes the display and clears the flags that the input code and the offers look
 * at. While the rating popup is up, a repeating timer keeps level popups closed.
 */
#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "engine/render/text.h"
#include "engine/tween/tween.h"
#include "game/loadout/upgradepage.h"
#include "game/menu_world/levelselection.h"
#include "game/menu_world/menusounds.h"
#include "game/menu_world/page_kit.h"
#include "game/services/offers.h"
#include "game/state/campaign.h"
#include "game/state/labels.h"
#include "game/state/level_data.h"
#include "platform/log.h"

namespace holdover {
namespace {

// Shared by the zoom and the camera's move, so that both end together.
constexpr float kZoomSeconds = 0.5f;
// The two rings take turns, so each one starts afresh every 0.9 seconds.
constexpr float kPulseSeconds = 0.45f;
constexpr float kOffersPollSeconds = 0.1f;
// No camera of the map sees this place.
const Vec3 Startpos{0, 0, 0};

// Replaces one space with a line break: the first at index 50 or later. A text of 70 characters
// with spaces at 48 and 55 breaks at 55. Up to 60 characters, or with no space that late, the text
// stays as it is.
void break_if_long(std::string& line) {
    constexpr std::size_t kLongest = 60;
    constexpr std::size_t kEarliestBreak = 50;
    if (line.size() <= kLongest) return;
    if (const auto space = line.find(' ', kEarliestBreak); space != line.npos) line[space] = '\n';
}

// 125 seconds give "2:05". A level without a record, or with a limit of zero or less, gives "-".
std::string time_limit(int level) {
    int seconds = 0;
    if (const LevelRecord* record = level_record(level)) record->read("Timervalue", seconds);
    return seconds > 0 ? fmt::format("{}:{:02}", seconds / 60, seconds % 60) : "-";
}

// Shrinks the ring and makes it opaque at once, then lets it grow while it fades. A ring that is
// not set is skipped.
void pulse(ObjectRef ring) {
    if (!ring) return;
    tween::scale(ring, {.x = 0.05f, .y = 0.05f, .time = kSnap});
    tween::scale(ring, {.x = 0.3f, .y = 0.3f, .time = 0.5f, .delay = 0.1f, .ease = Ease::Linear});
    fade_evenly(ring, 1, kSnap, 0);
    fade_evenly(ring, 0, 0.8f, 0.2f);
}

// Squeezes the button flat, where no tap finds it, for that long.
void withhold(ObjectRef button, float seconds, float alpha_afterwards) {
    // A return queued by an earlier call must go first: closing the rating popup queues one for 15
    // seconds later, and reopening it wants 5.
    tween::stop(button);
    tween::scale(button, {.x = 0, .time = kSnap});
    tween::scale(button, {.x = 1, .time = kSnap, .delay = seconds});
    fade_evenly(button, alpha_afterwards, 0.5f, seconds);
}

}  // namespace

// A part of the level popup, and how long it waits to appear and to vanish.
struct Levelselection::PopupPart {
    // The name under which describe_popups registers the object. The member pointer lets one
    // static table serve the instance at hand.
    const char* name;
    ObjectRef Levelselection::*object;
    float in_delay, out_delay;
};

// A new part needs only a row here to be registered, faded in and faded out. The background comes
// first and the buttons last, and they vanish in roughly the reverse order. The delays to vanish
// stay under 0.3 seconds, when Levelselpopdown starts to move the whole popup away.
const Levelselection::PopupPart Levelselection::kPopupParts[] = {
    {"Bg", &Levelselection::Bg, 0.15f, 0.24f},
    {"Character1", &Levelselection::Character1, 0.15f, 0.24f},
    {"Character2", &Levelselection::Character2, 0.15f, 0.24f},
    {"Popupclosebtn", &Levelselection::Popupclosebtn, 0.2f, 0.24f},
    {"Locationicon", &Levelselection::Locationicon, 0.2f, 0.23f},
    {"Location", &Levelselection::Location, 0.2f, 0.23f},
    {"Killtarget", &Levelselection::Killtarget, 0.25f, 0.22f},
    {"Textbg", &Levelselection::Textbg, 0.25f, 0.2f},
    {"Findtext", &Levelselection::Findtext, 0.25f, 0.22f},
    {"Cashicon", &Levelselection::Cashicon, 0.3f, 0.22f},
    {"Skillicon", &Levelselection::Skillicon, 0.3f, 0.22f},
    {"Rewardtext", &Levelselection::Rewardtext, 0.3f, 0.21f},
    {"Snipergun", &Levelselection::Snipergun, 0.35f, 0.2f},
    {"Assaultgun", &Levelselection::Assaultgun, 0.35f, 0.2f},
    {"Upgradebtn1", &Levelselection::Upgradebtn1, 0.35f, 0.17f},
    {"Upgradebbtn2", &Levelselection::Upgradebbtn2, 0.35f, 0.17f},
    {"Playbtn", &Levelselection::Playbtn, 0.35f, 0.15f},
};

void Levelselection::describe_popups(Fields& f) {
    f("Levelselpopupobj", Levelselpopupobj);
    for (const PopupPart& part : kPopupParts) f(part.name, this->*part.object);
    f("Locationtext2", Locationtext2);
    f("Cashtext", Cashtext);
    f("level_text", level_text);
    f("time_text", time_text);

    f("Highlighcamera", Highlighcamera);
    f("Levelselected", Levelselected);
    f("Profilepic", Profilepic);
    f("Levelsel1", Levelsel1);
    f("Levelsel2", Levelsel2);

    f("Ratepopupset", Ratepopupset);
    f("Rateblackbg", Rateblackbg);
    f("rate_parts", rate_parts);
    f("Rateclose", Rateclose);
}

void Levelselection::Shownowpopup() {
    // Two popups are not shown one over the other: the menu's offers, such as the offline earnings, go first.
    if (MenuOffers::is_offering) return after(kOffersPollSeconds, &Levelselection::Shownowpopup);
    // A tap on a locked level may have changed it since the page showed.
    Levelnumber = Localunloked;
    // button_of needs the list that Showlevelpage fills, so the page must have been shown before.
    Showlevelpopup(*button_of(Levelnumber));
}

// Expects Levelnumber to be set to the level of this button already: the button gives only the
// position, while the texts and the selection come from Levelnumber.
void Levelselection::Showlevelpopup(Object& obj) {
    const Vec3 button = obj.position();
    Levelselected->set_position(button - kUp * 0.31f);
    Profilepic->set_position(button + kUp * 0.5f);
    constexpr int kTextsPerBlock = 50;
    Showlevelnumber = campaign::layout_of(Levelnumber) - 1;
    // Level 50 gives 49 and level 51 starts again at 0.
    Assigntextnumber = (Levelnumber - 1) % kTextsPerBlock;
    // Comes before the log and the header below, which read Selectedlevel.
    campaign::select(Levelnumber);
    log::info("------- Show Level popup Selectedlevel={}", Selectedlevel);
    Assignvalues(Levelnumber);
    Levelselpopup();
    Islevelopened = true;

    show_close_up(true);
    // Starts from the place of the map's own camera, so the view travels from there to the button
    // while the shrinking size zooms in.
    Highlighcamera->set_position(object().position());
    tween::value(object(), {.from = 3,
                            .to = 2.5f,
                            .time = kZoomSeconds,
                            .ease = Ease::Linear,
                            .on_update = bound(&Levelselection::Smoothvalue)});
    tween::move(Highlighcamera, {.x = button.x, .y = button.y, .time = kZoomSeconds});

    if (Menusounds::Mee && Menusounds::Mee->Levelpopupopen) Menusounds::Mee->Levelpopupopen->get<AudioSource>()->play();
    show_in_header(Selectedlevel);
}

// The close-up fills the screen, so the map need not be drawn under it.
void Levelselection::show_close_up(bool shown) {
    Highlighcamera->set_active(shown);
    object().get<Camera>()->set_enabled(!shown);
}

void Levelselection::Smoothvalue(float value) {
    projectionvalue = value;
    Highlighcamera->get<Camera>()->size = value;
}

// Reads the equipped guns each time, so a change made in the loadout shows at the next opening.
void Levelselection::Assignvalues(int Levelnum) {
    const campaign::LevelInfo info = campaign::level_info(Levelnum);
    show_text(level_text, "LEVEL " + std::to_string(Levelnum));
    show_text(Locationtext2, std::string(info.location));
    show_text(Killtarget, info.kill_text);
    show_text(Findtext, info.find_text);
    show_text(Cashtext, std::to_string(info.reward));
    show_text(time_text, time_limit(Levelnum));
    show_sprite(Location, info.picture);
    show_sprite(Character2, info.task_icon);
    show_sprite(Snipergun, gear::equipped(gear::GunKind::Sniper).picture());
    show_sprite(Assaultgun, gear::equipped(gear::GunKind::Assault).picture());
}

void Levelselection::Levelselpopup() {
    // Works on the text that Assignvalues has just written, so it must run after it.
    break_if_long(Findtext->get<TextMesh>()->text);
    // The second flag tells the offers that this page has a popup of its own open.
    Isopened = MenuOffers::page_popup_is_open = true;
    // An exit that is still waiting would take the popup away again.
    tween::stop(Levelselpopupobj);
    tween::move(Levelselpopupobj, {.y = 0, .time = kSnap, .delay = kSnap});
    for (const PopupPart& part : kPopupParts) {
        // A part may still be fading out from the last closing, which would hide it again.
        tween::stop(this->*part.object);
        tween::fade(this->*part.object, {.a = 1, .time = 0.1f, .delay = part.in_delay, .ease = Ease::OutBack});
    }
    Scalein();
}

// May be called with no popup open; Hideautopopup does so every half second.
void Levelselection::Levelselpopdown() {
    // Closing also forgets the popup, however it closed: a map that was left with its popup open comes back with its
    // newest level's popup, and the first tap on a level opens that level rather than closing what is not there.
    Isopened = Islevelopened = MenuOffers::page_popup_is_open = false;
    tween::move(Levelselpopupobj, {.y = 20, .time = 0.25f, .delay = 0.3f});
    for (const PopupPart& part : kPopupParts)
        tween::fade(this->*part.object, {.a = 0, .time = 0.25f, .delay = part.out_delay, .ease = Ease::OutBack});
    // Takes the mark out of sight, as it is moved rather than hidden.
    Levelselected->set_position(Startpos);
    show_close_up(false);
    // Each of the two queues the other, so either may be the one waiting.
    cancel(&Levelselection::Scalein, &Levelselection::Scaleout);
}

// Pulses one ring and hands over to Scaleout, which pulses the other and hands back. The relay
// runs until Levelselpopdown cancels it.
void Levelselection::Scalein() {
    pulse(Levelsel1);
    after(kPulseSeconds, &Levelselection::Scaleout);
}

void Levelselection::Scaleout() {
    pulse(Levelsel2);
    after(kPulseSeconds, &Levelselection::Scalein);
}

// Removes both a popup that is still waiting and one that is already open.
void Levelselection::Hideautopopup() {
    cancel(&Levelselection::Shownowpopup);
    Levelselpopdown();
}

void Levelselection::Ratepopupopen() {
    // Once is not enough, since a level popup may be queued or opened while the rating popup is
    // up.
    every(0, 0.5f, &Levelselection::Hideautopopup);
    // The close button can be tapped only after 5 seconds.
    withhold(Rateclose, 5, 1);
    fade_children(*Ratepopupset, 0);
    tween::move(Ratepopupset, {.y = 0, .time = 0.15f, .delay = 0.25f, .ease = Ease::Linear, .local = true});
    fade_evenly(Rateblackbg, 1, 0.5f, 0.25f);
    // The parts follow one another by 0.05 seconds: the first starts at 0.35, the third at 0.45.
    for (int i = 0; i < std::ssize(rate_parts); ++i) fade_evenly(rate_parts[i], 1, 0.5f, 0.35f + 0.05f * i);
}

void Levelselection::Ratepopupdown() {
    // Ends the repeat, or level popups would go on being closed.
    cancel(&Levelselection::Hideautopopup);
    tween::move(Ratepopupset, {.y = 30, .time = 0.5f, .delay = 0.15f, .ease = Ease::Linear, .local = true});
    fade_evenly(Rateblackbg, 0, 0.5f, 0.15f);
    for (const ObjectRef& part : rate_parts) fade_evenly(part, 0, 0.5f, 0.15f);
    // Keeps the button flat while the popup leaves, and with an alpha of 0 it stays invisible when
    // its width returns.
    withhold(Rateclose, 15, 0);
}

// Clickcontrol calls this 0.6 seconds after the "Ratego" tap, once the "rated" entry is stored. It
// has the loadout page run its cash check, if there is one, and closes the popup.
void Levelselection::AddReward() {
    if (Upgradepage::Mee) Upgradepage::Mee->Checkcash();
    Ratepopupdown();
}

}  // namespace holdover
