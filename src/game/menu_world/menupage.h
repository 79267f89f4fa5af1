#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace holdover {

class Sprite;

// The world-space main menu, with its settings, the free-game popup and the overlay that covers every change of page.
// It sits on the camera that its taps are cast through, and acts when the finger comes down.
class Menupage : public Component {
public:
    static inline Ref<Menupage> Mee;
    // The page that opened the loadout.
    static inline std::string Previousscene = "Menu";

    void describe(Fields& f) override;
    void on_create() override;
    void on_start() override;
    void on_frame() override;
    void after_frame() override;
    void on_destroy() override;

    // Starts the first-purchase guide if one is due.
    void Purchasegunsetupstatus();

    // Hooks for services that the game does not have. Quitting is confirmed by the exit dialog.
    void Quitup() {}
    void Quitdown() {}
    void Showgplus() {}
    void runActionss() {}
    void CheckGoogleSignStatus() {}
    void waitAndCheckImage() {}
    void HandleauthenticationSucceededEvent(const std::string&) {}
    void HandleauthenticationFailedEvent(const std::string& obj);

    // menupage_motion.cpp. The overlay hides everything from 0.3 to 2.25 seconds after the call.
    void Showloading();
    void Menudown();
    void Menuup();
    void Freegamepopupopen();
    void Freegamepopupdown();

private:
    // menupage.cpp
    void open_afresh();
    void open_after_level();
    void Makeenergyup();
    void Showbgnow();
    void Showlevelpageanim();
    void Showinventroy();
    void Cancelhide();
    // The popups that open of themselves wait at least that long for the page to arrive.
    void hold_popups_for(float seconds);

    // menupage_taps.cpp
    void tap_main_menu(Object& tapped);
    void tap_settings(Object& tapped);
    void tap_popups(Object& tapped);
    void leave(Object& button, float delay, void (Menupage::*open_next)());
    void show_settings_page(ObjectRef page);
    void close_settings_page();
    void show_sound_switch();
    void Addenergyafterwatchingvideo();

    // menupage_motion.cpp
    void Showloading1();
    void slide_in();
    void fly_camera(float seconds);
    void rest_backdrop();
    static void Buttonanim(ObjectRef obj);
    void Settingspopupopen();
    void SettingsPopupdown();
    void Moveleft();
    void Moveright();

    ObjectRef Menugroup, Bg, Contract, Killingspree, Inventory, Fbstatusbtn, Settingbtn, Titlepreview;
    // Below `Contract`: the buttons until the tutorials are done, and afterwards.
    ObjectRef first_run_buttons, usual_buttons;
    ObjectRef Headerbar, Signinset, Purchasesetup, Quitset;
    // The canvas with the rate, follow and more-games buttons.
    ObjectRef corner;
    // The backdrop's camera, and the rig that sways it.
    ObjectRef Bgcam, Normalcam;

    ObjectRef Loadingbg, Loadingsprite;
    // Each picture has the text of the same index.
    std::vector<Asset<Sprite>> Randomsprites;
    std::vector<ObjectRef> Loadingtexts;

    ObjectRef Settinggrp, Setgroup, Helpset, ABoutset;
    // The sound button says what a tap will do.
    ObjectRef Ontext, Offtext;
    // Which page of the settings was opened last.
    bool Ishelpclicked = false;
    bool Isaboutclicked = false;

    ObjectRef Freegameset, Freegamebg, Freepopupbg, Freedownloadbtn, Freeclosebtn;

    // After Showloading, until the overlay has faded out.
    static constexpr float kOverlaySeconds = 2.5f;
    // Until the intro flight is over and the loading overlay has gone.
    float arriving_for_ = 0;
};

}  // namespace holdover
