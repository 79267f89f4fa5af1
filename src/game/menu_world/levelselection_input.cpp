/*
 * Turns the pointer into drags and taps on the map. In a frame, press notes where the finger and
 * the map are, hold measures the travel, release decides between drag and tap, and glide moves the
 * map. Diff and Isreleased carry the state between these steps and from frame to frame. A tap goes
 * to Clickcontrol, which closes popups, opens a level or leaves for another page.
 */
#include "engine/core/game_time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/loadout/currentupgradespage.h"
#include "game/menu_world/campaign_map.h"
#include "game/menu_world/levelselection.h"
#include "game/menu_world/menusounds.h"
#include "game/menu_world/page_kit.h"
#include "game/state/campaign.h"
#include "platform/save_store.h"

namespace holdover {
namespace {

// A finger that travels further is dragging. The margin keeps a travel of exactly a tenth, which the two positions
// of the finger may overstate by a rounding error, a tap.
constexpr float kTapTravel = 0.1f + 1e-4f;
// The map goes twice as far as the finger, and covers this share of the way there in a second.
constexpr float kDragGain = 2;
constexpr float kGlideRate = 5;

}  // namespace

void Levelselection::on_frame() {
    // Both keys are read before the Isshowing test, so they work while the map is hidden too.
    if (input::key_down(Key::Space)) Ratepopupopen();
    if (input::key_down(Key::C)) Ratepopupdown();
    if (!Isshowing) return;
    const bool let_go = input::pointer_up() || input::pointer_cancelled();
    // Another popup swallows the start and the end of a touch, so neither can press or tap the map
    // beneath it.
    if (CheckforcanvasobjectsState::IsPopupopened && (input::pointer_down() || let_go)) return;

    // The order counts: hold measures from the Pos1 that press sets, and release judges the Diff
    // that hold leaves.
    if (input::pointer_down()) press();
    if (input::pointer_held()) hold();
    if (let_go) release(input::pointer_up());
    if (!Isreleased && !Isopened) glide();
}

float Levelselection::pointer_x() const {
    return object().get<Camera>()->screen_to_world({input::pointer_position(), 0}).x;
}

void Levelselection::press() {
    Pos1 = pointer_x();
    Initialpos = Levelset->position();
    // Stops a glide that is still running, so a touch catches the map where it is.
    Isreleased = true;
    // The back button answers to the press itself; the other buttons wait for the lift.
    if (object_under_pointer(object(), layerMasknew) == Backbtn) go_back();
}

void Levelselection::hold() {
    Diff = pointer_x() - Pos1;
    if (std::abs(Diff) <= kTapTravel) return;
    Isreleased = false;
    // A second drag within a second of the first would otherwise be frozen by the timer the first
    // one left.
    cancel(&Levelselection::Maleisrelase);
}

void Levelselection::release(bool lifted) {
    if (std::abs(Diff) > kTapTravel) {
        // Lets the map glide on for a second after a drag. A travel of 0.3 ends here, one of 0.05
        // counts as a tap.
        after(1, &Levelselection::Maleisrelase);
    } else if (lifted) {
        if (const ObjectRef tapped = object_under_pointer(object())) Clickcontrol(*tapped);
    }
}

// With the map at x = 3 on the press and a travel of 0.5, the target is 3 + 2 * 0.5 = 4, if the
// limits allow it. Minlimit must not exceed Maxlimit, or the clamp is undefined.
void Levelselection::glide() {
    const auto within_limits = [&](Vec3 at) { return Vec3(std::clamp(at.x, Minlimit, Maxlimit), at.y, at.z); };
    const Vec3 target = within_limits(Initialpos + kRight * (kDragGain * Diff));
    // Each frame covers a part of what remains, so the map slows as it nears the target: a frame
    // of 0.02 seconds covers a tenth.
    Levelset->set_position(lerp(within_limits(Levelset->position()), target, kGlideRate * game_time::delta()));
}

void Levelselection::Clickcontrol(Object& obj) {
    if (is_named(obj, {"Bg", "Popclose", "Energybtn", "Cashbtn"})) {
        // Level buttons are told by their parent, the rest by object name, so renaming an object
        // in the scene cuts its button off.
        Levelselpopdown();
    } else if (obj.parent() == Levels) {
        tap_level(obj);
    } else if (obj.name == "Play") {
        leave_popup_for(Next::Play);
        if (Currentupgradespage::Mee) Currentupgradespage::Mee->Isinupgrade = "Menu";
    } else if (obj.name == "Upgradesniper") {
        leave_popup_for(Next::SniperTab);
        Menusounds::click(Menusounds::SniperTab);
    } else if (obj.name == "Upgradeassault") {
        leave_popup_for(Next::AssaultTab);
        Menusounds::click(Menusounds::AssaultTab);
    } else if (obj.name == "Rateclose") {
        Ratepopupdown();
        Buttonanim(obj);
    } else if (obj.name == "Ratego") {
        save::set_string("rated", "true");
        after(0.6f, &Levelselection::AddReward);
    }

    // A separate pass, so these buttons share the animation and the sound whatever they did above.
    if (is_named(obj, {"Popclose", "Play", "Upgradeassault", "Upgradesniper"})) {
        Buttonanim(obj);
        Menusounds::click(Menusounds::Navigation);
    }
}

void Levelselection::tap_level(Object& button) {
    if (Islevelopened) return Levelselpopdown();
    Levelnumber = button.get<MapStop>()->level();
    if (Levelnumber > campaign::highest_unlocked()) return;
    // The player has picked a level, so the automatic popup must not replace it.
    cancel(&Levelselection::Shownowpopup);
    Showlevelpopup(button);
}

}  // namespace holdover
