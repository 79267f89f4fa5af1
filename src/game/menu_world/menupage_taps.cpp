/*
 * Turns a press into an action by casting one ray and comparing the name of the object it hits.
 * The same object goes through the main menu, the settings and the popups in turn; no name is
 * handled by two of them, so at most one acts. Leaving for another page is a set of timers started
 * together in leave, while the settings switch between three pages of one panel and remember which
 * was opened last.
 */
#include "engine/input/input.h"
#include "game/loadout/currentupgradespage.h"
#include "game/loadout/popups.h"
#include "game/menu_world/menupage.h"
#include "game/menu_world/menusounds.h"
#include "game/menu_world/page_kit.h"
#include "game/services/ad_manager.h"
#include "game/state/campaign.h"
#include "game/state/lives.h"
#include "game/state/loading.h"
#include "game/state/save_data.h"
#include "platform/device.h"
#include "platform/log.h"

namespace holdover {

void Menupage::on_frame() {
    if (!input::pointer_down() || CheckforcanvasobjectsState::IsPopupopened) return;
    const ObjectRef tapped = object_under_pointer(object());
    if (!tapped) return;
    log::info("Hit transform ::: {}", tapped->name);
    tap_main_menu(*tapped);
    tap_settings(*tapped);
    tap_popups(*tapped);
    // The other pages act on the release: a finger that outstays a popup must not buy what lay behind it.
    if (is_named(*tapped, {"GiftsClose", "Freedownloadclose", "Settingsclose"}))
        input::take_touch(input::touches().front().finger);
}

void Menupage::tap_main_menu(Object& tapped) {
    if (tapped.name == "Contract") {
        leave(tapped, 1.25f, &Menupage::Showlevelpageanim);
    } else if (tapped.name == "Inventory") {
        leave(tapped, 1, &Menupage::Showinventroy);
        // Both of these take effect at once, a second before Showinventroy runs.
        if (Currentupgradespage::Mee) Currentupgradespage::Mee->Isinupgrade = "Menu";
        campaign::select(campaign::highest_unlocked());
    } else if (tapped.name == "StartTutorial") {
        Buttonanim(tapped);
        Menusounds::click(Menusounds::Navigation);
        open_through_loading("Helplevel1");
    } else if (is_named(tapped, {"Gsign in", "Gsign out", "Achievement", "Leaderboard"})) {
        Buttonanim(tapped);
    }
}

// The overlay rises 0.25 seconds after the tap and is opaque from 0.55 to 2.5. A delay must fall
// in that span for the page to change unseen, as 1 and 1.25 do.
void Menupage::leave(Object& button, float delay, void (Menupage::*open_next)()) {
    constexpr float kLeaving = 0.25f;
    after(kLeaving, &Menupage::Menudown);
    after(kLeaving, &Menupage::Showloading);
    // Showloading makes its own hold, but only when it runs; this one also covers the quarter of a
    // second before.
    hold_popups_for(kLeaving + kOverlaySeconds);
    after(delay, open_next);
    if (Menusounds::Mee) {
        Menusounds::Mee->Stopall(2);
        Menusounds::Mee->Levelselectionsound();
    }
    Buttonanim(button);
    Menusounds::click(Menusounds::Navigation);
}

void Menupage::tap_settings(Object& tapped) {
    if (tapped.name == "Settings") {
        Settingspopupopen();
        show_settings_page(Setgroup);
        Buttonanim(tapped);
    } else if (is_named(tapped, {"Help", "About"})) {
        // Only these two names reach this branch, so not Help means About.
        Ishelpclicked = tapped.name == "Help";
        Isaboutclicked = !Ishelpclicked;
        show_settings_page(Ishelpclicked ? Helpset : ABoutset);
    } else if (tapped.name == "Settingsclose") {
        close_settings_page();
    } else if (is_named(tapped, {"Notification_Off", "Notification_On"})) {
        Ishelpclicked = Isaboutclicked = false;
    } else if (tapped.name == "Soundbtn") {
        Ishelpclicked = Isaboutclicked = false;
        // Ontext shows while the game is mute, so its being active means that this tap turns the
        // sound on. The texts are refreshed after the change, since they are read from Ismute.
        set_sound_on(Ontext->active_self());
        show_sound_switch();
    } else {
        // Other objects leave here, so that they do not get the settings' click sound.
        return;
    }
    Menusounds::click(Menusounds::Plain);
}

void Menupage::show_settings_page(ObjectRef page) {
    for (const ObjectRef& each : {Setgroup, Helpset, ABoutset}) each->set_active(each == page);
}

void Menupage::close_settings_page() {
    // From Help or About the first close goes back to the main settings. The flag stays set, but
    // the page is now inactive, so a second close takes the panel away.
    if ((Isaboutclicked && ABoutset->active_self()) || (Ishelpclicked && Helpset->active_self()))
        show_settings_page(Setgroup);
    else
        SettingsPopupdown();
}

void Menupage::show_sound_switch() {
    Ontext->set_active(PausescreenState::Ismute);
    Offtext->set_active(!PausescreenState::Ismute);
}

void Menupage::tap_popups(Object& tapped) {
    if (tapped.name == "Yesbutton") {
        device::quit();
    } else if (tapped.name == "Nobutton") {
        Buttonanim(tapped);
        Menusounds::click(Menusounds::Navigation);
    } else if (tapped.name == "Freedownloadclose") {
        Freegamepopupdown();
        Menusounds::click(Menusounds::Plain);
    } else if (tapped.name == "GiftsBtn" && GiftsPopUp::Instance) {
        GiftsPopUp::Instance->Show();
    } else if (tapped.name == "GiftsClose" && GiftsPopUp::Instance) {
        GiftsPopUp::Instance->Close();
    } else if (tapped.name == "VideoBtn") {
        Addenergyafterwatchingvideo();
    }
}

void Menupage::Addenergyafterwatchingvideo() {
    if (!AdManager::instance) return;
    // The callback captures nothing of the menu, so it may run after the page is gone. A video
    // that was not watched gives no life.
    AdManager::instance->ShowRewardVideoWithCallback([](bool watched) {
        if (watched) CountTimer::Instance()->AddLives(1);
    });
}

}  // namespace holdover
