#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/state/shared_state.h"

namespace holdover {

// The campaign map of the world-space menu, dragged sideways. A level's popup makes that level the current selection;
// the loadout page starts it. Sits on the map's camera.
class Levelselection : public Component, public LevelselectionState {
public:
    static inline Ref<Levelselection> Mee;

    // "Menu" or "Upgrade": the page that opened the map.
    std::string Isfromnavigated = "Menu";
    // A level's popup is open, so the next tap on a level only closes it.
    bool Islevelopened = false;
    // The level tapped last.
    int Levelnumber = 1;
    // The open popup's level counted within its block of 25, from 0, and within its block of 50.
    int Showlevelnumber = 0;
    int Assigntextnumber = 0;
    std::vector<ObjectRef> allButtons;

    // The level number in the header that all pages share.
    static void show_in_header(int level);

    void describe(Fields& f) override;
    void on_create() override;
    void on_frame() override;

    void Showlevelpage();
    void Hidelevelpage();
    void Gotoupgradepage();
    void Checklevels();
    // Walks the player's icon there from the level before.
    void StandOnLevel(int no);
    // The spacing is taken from the buttons themselves.
    void MoveIcon(ObjectRef obj, int frm_no, int to_lno, float _space = 0);

    // levelselection_popups.cpp
    void Levelselpopdown();
    void Ratepopupopen();
    void Ratepopupdown();
    // Repeats while the rate popup is up.
    void Hideautopopup();

private:
    // Where the map hands over to.
    enum class Next { Nothing, Play, MainMenu, SniperTab, AssaultTab };
    struct PopupPart;
    static const PopupPart kPopupParts[];

    // levelselection.cpp
    ObjectRef button_of(int level) const;
    void Showtrue() { Isshowing = true; }
    void leave_for(Next next, float delay);
    void leave_popup_for(Next next);
    void go_back();
    void Showloadingnow();
    void Shownow();

    // levelselection_input.cpp
    float pointer_x() const;
    void press();
    void hold();
    // The end of the pointer's touch: a lift may tap, a cancelled touch only ends a drag.
    void release(bool lifted);
    void glide();
    void Maleisrelase() { Isreleased = true; }
    void Clickcontrol(Object& obj);
    void tap_level(Object& button);

    // levelselection_popups.cpp
    void describe_popups(Fields& f);
    void Shownowpopup();
    void Showlevelpopup(Object& obj);
    void Assignvalues(int Levelnum);
    void Levelselpopup();
    void show_close_up(bool shown);
    void Smoothvalue(float value);
    void Scalein();
    void Scaleout();
    void AddReward();

    // levelselection_ambience.cpp
    void describe_ambience(Fields& f);
    void start_ambience();
    void stop_ambience();
    std::vector<ObjectRef> wanderers() const;
    void Moveline();
    void MovelineVertical();
    void Movebar();
    void Movehelicopter1();
    void Movehelicopter2();

    // The root that scrolls, and below it the parent of the buttons "Level1", "Level2" and so on.
    ObjectRef Levelset, Levels;
    ObjectRef Levelsbackground, Backbtn, MovingIcon1, Cloudsimg;
    float Minlimit = 0;
    float Maxlimit = 0;

    // The page takes taps; a level's popup is on screen.
    bool Isshowing = false;
    bool Isopened = false;
    // While this is false the map glides after the finger.
    bool Isreleased = false;
    // Where the finger came down and how far it has gone since, and where the map was then.
    float Pos1 = 0;
    float Diff = 0;
    Vec3 Initialpos;
    int Localunloked = 1;
    Next showcount = Next::Nothing;

    ObjectRef Levelselpopupobj, Bg, Popupclosebtn, Location, Locationicon, Character1, Character2, Textbg;
    ObjectRef Cashicon, Skillicon, Snipergun, Assaultgun, Playbtn, Upgradebtn1, Upgradebbtn2;
    ObjectRef Locationtext2, Killtarget, Findtext, Cashtext, Rewardtext, level_text, time_text;
    // The close-up of the selected button: its camera, the marks below and above the button, and two pulsing rings.
    ObjectRef Highlighcamera, Levelselected, Profilepic, Levelsel1, Levelsel2;
    // The close-up camera's size as it zooms in.
    float projectionvalue = 0;

    ObjectRef Ratepopupset, Rateblackbg, Rateclose;
    // They appear in this order.
    std::vector<ObjectRef> rate_parts;

    ObjectRef Levelbarobj, Leveldotlinces, Leveldot2, Leveldotlincesvertical, LeveldotV2, Helicopter1, Helicopter2;
    // Where the scene put each of the wanderers.
    std::vector<Vec3> wanderer_homes_;
};

}  // namespace holdover
