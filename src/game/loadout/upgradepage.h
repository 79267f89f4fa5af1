#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game/loadout/buyclick.h"
#include "game/state/gear.h"
#include "game/state/shared_state.h"

namespace holdover {

class Gunupgradesetup;

// The world-space loadout page: five tabs, the equipped strip and the start button. It sits on the camera that its
// taps are cast through. Whatever is closed is parked off screen, where no tap reaches it.
class Upgradepage : public Component, public UpgradepageState {
public:
    static inline Ref<Upgradepage> Mee;

    // 3D text.
    ObjectRef Levelnumtext;
    ObjectRef Bg, Divider;
    // The height that the tab highlight slides to.
    float clickedposy = 0;
    // While set, the tab, back, summary, kit and start taps are ignored.
    bool Isclicked = false;

    void describe(Fields& f) override;
    void on_create() override;
    void on_start() override;
    void on_frame() override;

    void Checkcash();

    // upgradepage_motion.cpp. The page opens with Upgradeup, one gun tab's opening and Sidebuttonsup.
    void Upgradeup();
    void Upgradedown();
    void Sidebuttonsup();
    void Sidebuttonsdown();
    // The header (level number, lives, coins and gifts), which the level map shares.
    void Levelselectionup();
    void Levelselectiondown();
    void Sniperupgradeup() { open_gun_tab(gear::GunKind::Sniper); }
    void Assaultup() { open_gun_tab(gear::GunKind::Assault); }
    void Meleesetup();
    // All five of them.
    void close_tabs();

    // upgradepage_strip.cpp
    void ShowEquipMeleeItem(int index);
    void ShowEquipBArmourItem(int index);

private:
    enum class Tab { Sniper, Assault, Melee, Armour, Equipment };

    struct GunTab {
        std::vector<ObjectRef> items, models;
        ObjectRef set, frame, next, previous;
        // The picture in the equipped strip; its first child is the silencer mark.
        ObjectRef equipped;
        // The index of the gun on show.
        int count = 0;
    };

    // upgradepage.cpp
    void Clickcontrol(Object& tapped);
    void press_feedback(Object& tapped);
    void tap_free_coins(const std::string& name);
    void tap_navigation(const std::string& name);
    void select_tab(Tab tab);
    void close_tab(Tab tab);
    void open_kit_shop(void (Buyclick::*open)());
    void kit_shop_tapped(Buyclick::News news);
    void Setclick();
    void Isclickfalse() { Isclicked = false; }
    void GetAllNxtPrevBtns();
    void go_back();
    void Goingback();
    void start_mission();
    void Gotolevel();

    // upgradepage_guns.cpp
    gear::GunKind open_kind() const;
    GunTab& tab_of(gear::GunKind kind) { return gun_tabs_[static_cast<int>(kind)]; }
    const gear::Gun& shown_gun();
    Ref<Gunupgradesetup> shown_upgrades();
    void tap_gun_tab(Object& tapped);
    void tap_upgrade(gear::Upgrade line);
    void tap_buy();
    void CheckSnipersNext(bool status) { browse_to(gear::GunKind::Sniper, hitCount + (status ? 1 : -1)); }
    void CheckAssultsNext(bool status) { browse_to(gear::GunKind::Assault, hitCount + (status ? 1 : -1)); }
    void browse_to(gear::GunKind kind, int cursor);
    void set_cursor(int cursor);
    void show_gun_values();
    void show_tile_marks();
    void Checkguns(int Gunnumber);
    void Changetextnow();
    void Purchaseguns(int Gunnumber);
    void Checkgunvalues();
    void Checkvaluesnow();
    Routine CheckToShowCashImage(float delay);
    void Addcash() {}
    void UnlockonfbconnectSniper();
    void UnlockonfbconnectAssault();
    void Unlocksnipergun();
    void UnlockAssaultGun();
    void offer_for_connecting(const gear::Gun& gun);
    void grant_for_connecting(const gear::Gun& gun);
    void show_buy_button(bool shown);

    // upgradepage_motion.cpp
    void open_gun_tab(gear::GunKind kind);
    void close_gun_tab(gear::GunKind kind);
    void Sniperupgradedown() { close_gun_tab(gear::GunKind::Sniper); }
    void Assaultdown() { close_gun_tab(gear::GunKind::Assault); }
    void Meleesetdown();
    Routine ShowGunUpgrade(bool state, float delay);
    void frame_shown_gun();
    void ShowMissionStartBtn(bool status, bool needAnim);
    void Shoot();
    void Scalein() { Shoot(); }
    void Scaleout();

    // upgradepage_strip.cpp
    void EquippedWeaponsUp();
    void EquippedWeaponsDown();
    void ShowEquipSnipItem(int index) { show_equipped_gun(gear::gun(gear::GunKind::Sniper, index)); }
    void ShowEquipAssulItem(int index) { show_equipped_gun(gear::gun(gear::GunKind::Assault, index)); }
    void ShowEquipSilencer(bool status) { show_silencer(gear::GunKind::Sniper, status); }
    void ShowEquipAssultSilencer(bool status) { show_silencer(gear::GunKind::Assault, status); }
    void show_equipped_gun(const gear::Gun& gun);
    void show_silencer(gear::GunKind kind, bool shown);
    void show_in_strip(ObjectRef slot, const std::string& picture);
    static void ShowHighlightEffect(ObjectRef picture);
    void ShowEquippEffect(ObjectRef at);

    // The header.
    ObjectRef Totalcash, Backbtn, Energy, Levelnumberset;
    // The side bar: the five tab buttons from the top, their bar, the highlight and the way to the summary.
    std::array<ObjectRef, 5> side_buttons_;
    ObjectRef btnsBg, Clickedbtn, Currentupgrades;
    ObjectRef startMissionBtn;
    Vec3 orgSMButtonPos;
    ObjectRef EquippedItemsSet, equippedMelee, equippedBArmour;
    Asset<Template> equippedEffect;
    ObjectRef Meleeset, Freecashpopup;

    std::array<GunTab, 2> gun_tabs_;
    ObjectRef Allgunset, Gunselectedbyuser, Gunchangeparticle, Gundetailset, Gunupgradeset;
    ObjectRef Gunnameobj, Buybtn, Buytext, buyCashImg, Fbconnectbtn;
    ObjectRef gun_type_text_, gun_status_text_;
    // Power, magazine, stability, scope and reload; and magazine, scope and silencer.
    std::vector<ObjectRef> stat_bars_, upgrade_bars_, upgrade_notes_;

    // "Sniper" or "Assault" while that tab is open.
    std::string Guntype = "Not";
    // "Meleeup" while the melee tab is open.
    std::string Status;
    // The open gun tab's cursor, from 1.
    int hitCount = 1;
    bool Isgotolevel = false;
    // From Upgradeup until the player chooses to leave, for the map or for the mission.
    bool takes_taps_ = false;
};

}  // namespace holdover
