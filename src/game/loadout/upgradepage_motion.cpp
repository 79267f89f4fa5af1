// How the page, its side bar and its tabs come and go.

#include "engine/tween/tween.h"
#include "game/loadout/currentupgradespage.h"
#include "game/loadout/page_parts.h"
#include "game/loadout/purchasegun.h"
#include "game/loadout/upgradepage.h"
#include "game/state/labels.h"
#include "game/state/ui_resolution_set.h"

namespace holdover {
namespace {

using gear::GunKind;

// The bar's place on screen before it is adjusted to the resolution, and the place it is parked
// at.
constexpr float kSideBarX = -6.4f, kParkedX = -30;
// In the side bar's order.
constexpr float kSideButtonDelays[] = {0.5f, 0.55f, 0.6f, 0.7f, 0.65f};
// Equal to the longest button delay, so the bar and the summary button arrive with the last of the
// tab buttons.
constexpr float kSideBarDelay = 0.7f;

constexpr float kOpenSetY = 2.21f, kClosedSetY = -5;
constexpr float kOpenDetailsY = 1.87f;
constexpr float kParkedFrameX = -15, kParkedFrameY = 15;
// The gun kicks 0.25 units to the left of its rest, from -3.95 to -4.2, every ten seconds.
constexpr float kRecoilX = -4.2f, kGunRestX = -3.95f, kRecoilPeriod = 10;

// What differs between the openings of the two gun tabs; open_gun_tab does the rest alike for
// both.
struct GunTabOpening {
    const char* type;
    float set_delay, fade_delay, holder_y, coin_delay;
};

// By gear::GunKind.
constexpr GunTabOpening kOpenings[] = {{"Sniper", 0.01f, 0.5f, 0.1f, 2}, {"Assault", 0.3f, 0.8f, 0.6f, 0.25f}};

void slide_header(ObjectRef part, float y, Ease ease) {
    tween::move(part, {.y = y, .time = 0.35f, .delay = 0.25f, .ease = ease});
}

}  // namespace

void Upgradepage::Upgradeup() {
    // From here on the page answers taps, until go_back or start_mission clears this again.
    takes_taps_ = true;
    bring_back_button(Backbtn, 0.4f);
    slide_header(Energy, 3.63f, Ease::OutBack);
    slide_header(Levelnumberset, 3.67f, Ease::OutBack);
    tween::fade(Bg, {.a = 1, .time = 0.2f});
    show_text(Levelnumtext, std::to_string(LevelselectionState::Selectedlevel));
    Shoot();
    Checkguns(0);
}

void Upgradepage::Upgradedown() {
    // The side bar goes first; the back button follows half a second later.
    Sidebuttonsdown();
    tween::move(Backbtn, {.x = kParkedX, .time = kSnap, .delay = 0.5f});
    tween::fade(Bg, {.a = 0, .time = 0.15f});
}

void Upgradepage::Sidebuttonsup() {
    const float x = UIResolutionSet::newPosX(kSideBarX);
    const auto slide_in = [x](ObjectRef part, float delay) {
        tween::move(part, {.x = x, .time = 0.35f, .delay = delay, .ease = Ease::Linear});
    };
    // Uses the tab's index for the delay as well, so kSideButtonDelays needs an entry for each
    // button.
    for (std::size_t tab = 0; tab < side_buttons_.size(); ++tab) slide_in(side_buttons_[tab], kSideButtonDelays[tab]);
    slide_in(btnsBg, kSideBarDelay);
    slide_in(Currentupgrades, kSideBarDelay);
    // The highlight alone moves in both directions and in local space, because its height names
    // the open tab. clickedposy must hold the new tab's height by now.
    tween::move(Clickedbtn,
                {.x = x, .y = clickedposy, .time = 0.2f, .delay = 0.1f, .ease = Ease::Linear, .local = true});
}

void Upgradepage::Sidebuttonsdown() {
    const auto slide_out = [](ObjectRef part) {
        // A slide in that is still waiting would bring it back.
        tween::stop(part);
        tween::move(part, {.x = kParkedX, .time = 0.15f, .delay = 0.15f, .ease = Ease::InBack});
    };
    for (const ObjectRef& button : side_buttons_) slide_out(button);
    slide_out(btnsBg);
    slide_out(Currentupgrades);
    tween::move(Clickedbtn, {.x = kParkedX, .y = 2.03f, .time = 0.2f, .delay = 0.1f, .ease = Ease::InBack});
}

void Upgradepage::Levelselectionup() {
    slide_header(Energy, 3.67f, Ease::Linear);
    slide_header(Levelnumberset, 3.63f, Ease::OutBack);
}

// Puts away the header parts that Upgradeup and Levelselectionup bring in.
void Upgradepage::Levelselectiondown() {
    for (const ObjectRef& part : {Energy, Levelnumberset}) slide_header(part, kAboveScreen, Ease::InBack);
}

void Upgradepage::open_gun_tab(GunKind kind) {
    const GunTabOpening& opening = kOpenings[static_cast<int>(kind)];
    const ObjectRef set = tab_of(kind).set;
    // Comes before set_cursor and Checkguns, which find their tab through open_kind; a stale type
    // would update the other tab.
    Guntype = opening.type;
    jump_to_height(Gundetailset, kOpenDetailsY, 0.3f);
    jump_to_height(set, kOpenSetY, opening.set_delay);
    reveal_children(set, opening.fade_delay);
    start(ShowGunUpgrade(true, 0.5f));
    jump_to_height(Allgunset, opening.holder_y, 0.5f);
    // Makes the divider transparent first, so that the fade below starts from nothing even if it
    // was visible.
    tween::fade(Divider, {.a = 0, .time = kSnap});
    tween::fade(Divider, {.a = 1, .time = 0.25f, .delay = 0.25f});

    set_cursor(1);
    // Last to first, so that the buy label ends on the gun on show.
    for (int index = kind == GunKind::Sniper ? gear::kGunsPerKind - 1 : 0; index >= 0; --index) Checkguns(index);
    // Runs after the opening has set the cursor, and fills in the stats and the status, which the
    // steps above do not.
    after(0.2f, &Upgradepage::Checkgunvalues);
    // Later than the reset above in both cases, at 2 and 0.25 seconds against 0.2, so the coin is
    // judged by the final label.
    start(CheckToShowCashImage(opening.coin_delay));
    Purchasegun::advance(kind, Purchasegun::SecondGun);

    EquippedWeaponsUp();
    ShowMissionStartBtn(true, true);
    if (Currentupgradespage::Mee) Currentupgradespage::Mee->ShowKits();
}

void Upgradepage::close_gun_tab(GunKind kind) {
    // The detail panel, the upgrades and the gun holder moved away here serve both gun tabs, so
    // closing one tab also clears them for the other.
    const GunTab& tab = tab_of(kind);
    jump_to_height(Gundetailset, kBelowScreen, 0.27f);
    start(ShowGunUpgrade(false, 0));
    fade_children(*tab.set, 0, 0.25f, 0.25f);
    jump_to_height(tab.set, kClosedSetY, 0.3f);
    if (kind == GunKind::Assault) tween::move(tab.frame, {.x = kParkedFrameX, .time = kSnap, .delay = 0.3f});
    jump_to_height(Allgunset, kAboveScreen);
}

Routine Upgradepage::ShowGunUpgrade(bool state, float delay) {
    co_await seconds(delay);
    Gunupgradeset->set_active(state);
    if (state) {
        // Looks up the gun after the wait, so the frame lands on the one on show then.
        frame_shown_gun();
        co_return;
    }
    // Both frames are parked above the first sniper tile, so the next opening slides them down
    // from there.
    const float x = tab_of(GunKind::Sniper).items.at(0)->position().x;
    for (const GunTab& tab : gun_tabs_) tween::move(tab.frame, {.x = x, .y = kParkedFrameY, .time = kSnap});
}

void Upgradepage::frame_shown_gun() {
    const GunTab& tab = tab_of(open_kind());
    // The tile's place is read when the slide starts; a tile that moves afterwards is not
    // followed.
    const Vec3 tile = tab.items.at(tab.count)->position();
    tween::move(tab.frame, {.x = tile.x, .y = tile.y, .time = 0.5f});
}

void Upgradepage::Meleesetup() {
    // Makes select_tab ignore another tap on this tab while it is open. Meleesetdown replaces the
    // value, which allows it again.
    Status = "Meleeup";
    jump_to_height(Meleeset, 0);
    reveal_children(Meleeset, 0.5f);
    tween::fade(Divider, {.a = 0, .time = 0.25f});
}

void Upgradepage::Meleesetdown() {
    Status = "Meleedown";
    jump_to_height(Meleeset, kBelowScreen, 0.3f);
    fade_children(*Meleeset, 0, 0.25f);
}

void Upgradepage::ShowMissionStartBtn(bool status, bool needAnim) {
    if (!startMissionBtn) return;
    // Hiding moves the button 10 to the right of wherever it is, while showing uses the saved
    // place. From x = 4, hiding twice gives 24, and showing still returns it to 4.
    const Vec3 place = status ? orgSMButtonPos : startMissionBtn->position() + Vec3(10, 0, 0);
    if (needAnim) return tween::move(startMissionBtn, {.all = place, .time = 1, .delay = 1});
    // A slide that is still waiting would otherwise carry the button back after it was placed.
    tween::stop(startMissionBtn);
    startMissionBtn->set_position(place);
}

void Upgradepage::Shoot() {
    tween::move(Gunselectedbyuser,
                {.x = kRecoilX, .time = 0.15f, .delay = 0.25f, .ease = Ease::InCubic, .local = true});
    // Starts at 0.4 seconds, just when the kick ends: 0.25 of waiting plus 0.15 of movement.
    tween::move(Gunselectedbyuser,
                {.x = kGunRestX, .time = 0.15f, .delay = 0.4f, .ease = Ease::OutCubic, .local = true});
    // Schedules itself again, so one call keeps the gun kicking until the page's timers are
    // cancelled.
    after(kRecoilPeriod, &Upgradepage::Shoot);
}

void Upgradepage::Scaleout() {
    tween::scale(Gunselectedbyuser, {.x = 1, .y = 1, .time = 0.5f, .delay = 0.25f, .ease = Ease::Linear});
    // The scaling ends at 0.75 seconds. Shoot is called at 0.7 but waits 0.25 more, so the kick
    // starts at 0.95, after the gun has its full size.
    after(0.7f, &Upgradepage::Scalein);
}

}  // namespace holdover
