// The page's start-up, its taps, the tab switch and the two ways out.

#include "game/loadout/upgradepage.h"

#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "game/loadout/currentupgradespage.h"
#include "game/loadout/page_parts.h"
#include "game/loadout/popups.h"
#include "game/loadout/shelf_pages.h"
#include "game/menu_world/levelselection.h"
#include "game/menu_world/menupage.h"
#include "game/menu_world/menusounds.h"
#include "game/services/coin_credit.h"
#include "game/state/campaign.h"
#include "game/state/labels.h"
#include "game/state/lives.h"
#include "game/state/loading.h"
#include "game/state/save_data.h"

namespace holdover {
namespace {

using gear::GunKind;

// In the order of Upgradepage::Tab.
struct TabButton {
    // The engine-side name that describe() pairs with the slot of side_buttons_ at the same index,
    // so a row and its slot have to stay in step.
    const char* field;
    // In the side bar and in the summary.
    std::string_view button, card;
    // The local height at which the highlight rests beside this button. select_tab copies it into
    // clickedposy.
    float height;
    // Played once the tab has been opened, so a tap on a tab that is already open and ignored
    // stays silent.
    Menusounds::Click click;
};

// Indexed by a Tab cast to int, and searched by name with the index cast back, so a moved row
// would open another tab. For example, a tap on "Armorupgrade" matches row 3, which is
// Tab::Armour, and the highlight goes to -0.73. The last row has one name for both places.
constexpr TabButton kTabs[] = {
    {"Sniperbtn", "Sniperbtn", "Sniperupgrade", 2.33f, Menusounds::SniperTab},
    {"Assaultbtn", "Assaultbtn", "Assaultupgrade", 1.32f, Menusounds::AssaultTab},
    {"Meleebtn", "Meleebtn", "Meleeupgrade", 0.3f, Menusounds::Plain},
    {"Bodyarmorbtn", "Bodyarmor", "Armorupgrade", -0.73f, Menusounds::Plain},
    {"Equipbtn", "Equipmentbtn", "Equipmentbtn", -1.74f, Menusounds::Plain},
};

// Seconds for which Setclick keeps navigation locked, so that one set of slides can get under way
// before the next is started.
constexpr float kLockTime = 0.5f;
// Where the free coins popup waits while it is closed; it is open at height 0.
constexpr float kClosedPopupY = 30;

// Accepts a null object, since a tapped object, or its parent, may have no parent.
bool is_group(ObjectRef object, std::string_view name) {
    return object && object->name == name;
}

// False when there is no lives page. A true answer therefore also proves that Energuypage::Mee is
// set, which start_mission relies on.
bool is_out_of_lives() {
    return Energuypage::Mee && Energuypage::Mee->Energycount < 1;
}

// Handles the lives popup. Clickcontrol calls it before it looks at takes_taps_, because the
// header with these buttons is also shown on the level map, where the rest of this page ignores
// taps.
void tap_energy(Object& tapped) {
    if (tapped.name == "Energybtn") {
        if (Energuypage::Mee) Energuypage::Mee->Energyup();
        Menusounds::click(Menusounds::Navigation);
    } else if (tapped.name == "Energyclose") {
        if (Energuypage::Mee) Energuypage::Mee->Energydown();
        Menusounds::click(Menusounds::Navigation);
        Buttonanim(tapped);
        // Closing the popup with no life left leads straight to the free game offer; with one life
        // or more it just closes.
        if (is_out_of_lives() && Menupage::Mee) Menupage::Mee->Freegamepopupopen();
    }
}

}  // namespace

// Binds each field and handler to a name. The names are data that has to match what is looked up,
// odd spellings included, so renaming a member here must not change its string.
void Upgradepage::describe(Fields& f) {
    f("Totalcash", Totalcash);
    f("Levelnumtext", Levelnumtext);
    f("Backbtn", Backbtn);
    f("Energy", Energy);
    f("Levelnumberset", Levelnumberset);
    f("Bg", Bg);
    // Takes the names from kTabs, so slot 3 is bound as "Bodyarmorbtn", the armour tab's button.
    for (std::size_t tab = 0; tab < side_buttons_.size(); ++tab) f(kTabs[tab].field, side_buttons_[tab]);
    f("btnsBg", btnsBg);
    f("Clickedbtn", Clickedbtn);
    f("Currentupgrades", Currentupgrades);
    f("startMissionBtn", startMissionBtn);
    f("EquippedItemsSet", EquippedItemsSet);
    f("equippedMelee", equippedMelee);
    f("equippedBArmour", equippedBArmour);
    f("equippedEffect", equippedEffect);
    f("Meleeset", Meleeset);
    f("Freecashpopup", Freecashpopup);

    // Both gun tabs have the same set of fields, told apart by their stem: "Sniperguns" and
    // "Assaultguns", "Snipergunset" and "Assaultgunset", and so on.
    for (const GunKind kind : {GunKind::Sniper, GunKind::Assault}) {
        const std::string stem = kind == GunKind::Sniper ? "Sniper" : "Assault";
        GunTab& tab = tab_of(kind);
        f(stem + "guns", tab.items);
        f(stem + "gun3d", tab.models);
        f(stem + "gunset", tab.set);
        f(stem + "select", tab.frame);
    }
    // These two names do not follow the stem pattern, so they are written out.
    f("equippeddSniper", tab_of(GunKind::Sniper).equipped);
    f("eqippedAsult", tab_of(GunKind::Assault).equipped);
    f("Allgunset", Allgunset);
    f("Gunselectedbyuser", Gunselectedbyuser);
    f("Gunchangeparticle", Gunchangeparticle);
    f("Gundetailset", Gundetailset);
    f("Gunupgradeset", Gunupgradeset);
    f("Divider", Divider);
    f("Gunnameobj", Gunnameobj);
    f("Buybtn", Buybtn);
    f("Buytext", Buytext);
    f("buyCashImg", buyCashImg);
    f("Fbconnectbtn", Fbconnectbtn);
    f("gun_type_text", gun_type_text_);
    f("gun_status_text", gun_status_text_);
    f("stat_bars", stat_bars_);
    f("upgrade_bars", upgrade_bars_);
    f("upgrade_notes", upgrade_notes_);

    // Methods that are reached by name, which is why some of them have no caller in the page's own
    // code.
    f.handler("Scaleout", this, &Upgradepage::Scaleout);
    f.handler("Levelselectionup", this, &Upgradepage::Levelselectionup);
    f.handler("Levelselectiondown", this, &Upgradepage::Levelselectiondown);
    f.handler("Addcash", this, &Upgradepage::Addcash);
    f.handler("UnlockonfbconnectSniper", this, &Upgradepage::UnlockonfbconnectSniper);
    f.handler("UnlockonfbconnectAssault", this, &Upgradepage::UnlockonfbconnectAssault);
    f.handler("Unlocksnipergun", this, &Upgradepage::Unlocksnipergun);
    f.handler("UnlockAssaultGun", this, &Upgradepage::UnlockAssaultGun);
}

void Upgradepage::on_create() {
    Mee = this;
    Checkcash();
    show_tile_marks();
    // Must come before the next call, which shifts the button aside. Read afterwards, the shifted
    // place would be kept as the one to return to.
    if (startMissionBtn) orgSMButtonPos = startMissionBtn->position();
    ShowMissionStartBtn(false, false);
    start(ShowGunUpgrade(false, 0));
    ShowEquipSilencer(false);
    ShowEquipAssultSilencer(false);
}

void Upgradepage::on_start() {
    // The reset goes through set_cursor, which switches the arrows without testing them, so they
    // must have been found before this timer fires.
    after(0.25f, &Upgradepage::Checkgunvalues);
    tween::fade(Bg, {.a = 0, .time = kSnap});
    // Each start of the page equips the first gun of both kinds, whatever was equipped before.
    for (const GunKind kind : {GunKind::Sniper, GunKind::Assault}) gear::equip(gear::gun(kind, 0));
    after(2.5f, &Upgradepage::Checkvaluesnow);
    // At once, as the reset above already switches the arrows.
    GetAllNxtPrevBtns();
    // Coins can be credited while the page is idle, so the total is refreshed by the event and not
    // just after a purchase.
    CallbacksController::CoinsAdded.add(this, &Upgradepage::Checkcash);
    if (Buyclick::Mee) Buyclick::Mee->tapped.add(this, &Upgradepage::kit_shop_tapped);
}

// The arrows are children of each tab's own set, under the same two names, so each tab keeps its
// own pair.
void Upgradepage::GetAllNxtPrevBtns() {
    for (GunTab& tab : gun_tabs_) {
        tab.next = tab.set->child("NextBtn");
        tab.previous = tab.set->child("PrevBtn");
    }
}

void Upgradepage::Checkcash() {
    show_text(Totalcash, std::to_string(coins()));
}

void Upgradepage::on_frame() {
    // A tap is cast twice: here without a mask, for what it does, and below through layerMasknew,
    // for the button's animation and the free coins popup. One tap may answer to both, and this
    // one runs first.
    if (const ObjectRef tapped = released_over(object())) Clickcontrol(*tapped);
    if (const ObjectRef tapped = released_over(object(), layerMasknew)) press_feedback(*tapped);
}

void Upgradepage::press_feedback(Object& tapped) {
    if (tapped.name == "Pausebg") return;
    const ObjectRef group = tapped.parent();
    // Buttons of these groups just play their press animation; in the summary they may sit one
    // level deeper, hence the look at the grandparent. Anything else is offered to the free coins
    // popup by name.
    if (is_group(group, "Upgrade") || is_group(group, "Gunupgrades") || is_group(group, "Currentupgrades") ||
        (group && is_group(group->parent(), "Currentupgrades"))) {
        Buttonanim(tapped);
    } else if (Freecashpopup) {
        tap_free_coins(tapped.name);
    }
}

void Upgradepage::tap_free_coins(const std::string& name) {
    const auto slide = [this](float y, float delay) {
        tween::move(Freecashpopup, {.y = y, .time = 0.15f, .delay = delay});
    };
    // Opening needs a page that takes taps, but closing does not, so a popup that is still up when
    // the page is being left can be put away.
    const bool opens = name == "Cashbtn" && takes_taps_;
    if (opens) slide(0, 0);
    // Sharing leaves the popup in place for 0.15 seconds before it slides off; the close button
    // sends it off at once.
    if (name == "Fbsharefree") slide(kClosedPopupY, 0.15f);
    if (name == "Freepopupclose") slide(kClosedPopupY, 0);
    if (opens || name == "Fbsharefree" || name == "Freepopupclose") Menusounds::click(Menusounds::Plain);
}

void Upgradepage::Clickcontrol(Object& tapped) {
    // Comes before the test of takes_taps_, so the lives buttons work while the page itself is
    // closed.
    tap_energy(tapped);
    if (!takes_taps_) return;
    // A closed tab's buttons take a moment to leave.
    if (Guntype != "Not") tap_gun_tab(tapped);
    // The lock holds back navigation but not the gun tab's own buttons, so browsing goes on during
    // the half second after a tab was opened.
    if (!Isclicked) tap_navigation(tapped.name);
}

void Upgradepage::tap_navigation(const std::string& name) {
    // Tabs are tried first, by either of their two names; a match returns before the other buttons
    // are compared.
    for (std::size_t tab = 0; tab < std::size(kTabs); ++tab)
        if (name == kTabs[tab].button || name == kTabs[tab].card) return select_tab(static_cast<Tab>(tab));

    if (name == "Upgradebackbtn") {
        go_back();
    } else if (name == "Currentupgrades") {
        // Stops gun taps while the summary is up. It also lets the same gun tab be chosen again
        // afterwards, as select_tab ignores a tap whose type equals Guntype.
        Guntype = "Not";
        Buttonanim(Clickedbtn);
        Setclick();
        if (Currentupgradespage::Mee) Currentupgradespage::Mee->Showcurrentupgrades();
        Menusounds::click(Menusounds::Plain);
    } else if (name == "Knifeupgrade") {
        open_kit_shop(&Buyclick::Knifeup);
    } else if (name == "Granadeupgrade") {
        open_kit_shop(&Buyclick::Bombup);
    } else if (name == "Medikitupgrade") {
        open_kit_shop(&Buyclick::Medikitup);
    } else if (name == "Startmission" && !Isgotolevel) {
        // Isgotolevel is set just before the scene changes, and from then on the button does
        // nothing.
        start_mission();
    }
}

void Upgradepage::select_tab(Tab tab) {
    // The sniper, assault and melee tabs ignore a second tap while open. The armour and equipment
    // tabs are not tested, so tapping them again runs their opening again.
    if ((tab == Tab::Sniper && Guntype == "Sniper") || (tab == Tab::Assault && Guntype == "Assault") ||
        (tab == Tab::Melee && Status == "Meleeup"))
        return;

    // The gun tabs share their panels. Closing first lets the opening have the last word, however long a frame takes.
    for (int other = 0; other < std::ssize(kTabs); ++other)
        if (static_cast<Tab>(other) != tab) close_tab(static_cast<Tab>(other));
    if (Currentupgradespage::Mee) Currentupgradespage::Mee->show_tabs_view();

    // Closing a gun tab leaves Guntype as it was. It is cleared here and set again by the two gun
    // openings, so under the other three tabs gun taps are dropped.
    Guntype = "Not";
    hitCount = 1;
    // Takes the shelf and the method that opens it. A shelf that does not exist is skipped, yet
    // the highlight still moves to its button.
    const auto open_shelf = [this](auto shelf, auto open) {
        if (!shelf) return;
        (*shelf.*open)();
        start(shelf->CheckToShowCashImage(0.3f));
    };
    switch (tab) {
        case Tab::Sniper:
            Sniperupgradeup();
            start(CheckToShowCashImage(0.25f));
            break;
        case Tab::Assault:
            Assaultup();
            start(CheckToShowCashImage(0.2f));
            break;
        case Tab::Melee: Meleesetup(); break;
        case Tab::Armour: open_shelf(Armorpage::Mee, &Armorpage::Armorup); break;
        case Tab::Equipment: open_shelf(Equipmentpage::Mee, &Equipmentpage::Equipup); break;
    }

    const TabButton& button = kTabs[static_cast<int>(tab)];
    Setclick();
    Buttonanim(Clickedbtn);
    // Has to be set before Sidebuttonsup, which reads it as the highlight's target.
    clickedposy = button.height;
    Sidebuttonsup();
    Menusounds::click(button.click);
}

void Upgradepage::close_tab(Tab tab) {
    // Also called for tabs that are not open, by select_tab for the four others and by close_tabs
    // for all five, so each closing must do no harm to a tab that is already closed.
    switch (tab) {
        case Tab::Sniper: return Sniperupgradedown();
        case Tab::Assault: return Assaultdown();
        case Tab::Melee: return Meleesetdown();
        case Tab::Armour:
            if (Armorpage::Mee) Armorpage::Mee->Armordown();
            return;
        case Tab::Equipment:
            if (Equipmentpage::Mee) Equipmentpage::Mee->Equipdown();
            return;
    }
}

void Upgradepage::close_tabs() {
    for (int tab = 0; tab < std::ssize(kTabs); ++tab) close_tab(static_cast<Tab>(tab));
}

void Upgradepage::Setclick() {
    // Set at once and cleared by a timer, so two navigation taps less than kLockTime apart count
    // as one.
    Isclicked = true;
    after(kLockTime, &Upgradepage::Isclickfalse);
}

// The page stays locked until the shop closes.
void Upgradepage::open_kit_shop(void (Buyclick::*open)()) {
    Buttonanim(Clickedbtn);
    Menusounds::click(Menusounds::Plain);
    // Returns before locking: without a shop no Closed news would ever arrive to unlock the page.
    if (!Buyclick::Mee) return;
    Isclicked = true;
    (*Buyclick::Mee.*open)();
}

void Upgradepage::kit_shop_tapped(Buyclick::News news) {
    // Other news means that the shop is still open, so the lock stays, while the kit counts and
    // the coin total are refreshed in either case.
    if (news == Buyclick::News::Closed) Isclicked = false;
    if (Currentupgradespage::Mee) Currentupgradespage::Mee->SetAvailKitValues();
    Checkcash();
    Menusounds::click(Menusounds::Plain);
}

void Upgradepage::go_back() {
    Buttonanim(Backbtn);
    // The loading screen goes up first, and the page is taken down a quarter of a second later by
    // Goingback, behind it.
    if (Menupage::Mee) Menupage::Mee->Showloading();
    after(0.25f, &Upgradepage::Goingback);
    if (Currentupgradespage::Mee) {
        Currentupgradespage::Mee->Hidecurrentupgrades();
        Currentupgradespage::Mee->show_boxes(false);
    }
    Guntype = "Not";
    // Refuses further taps during that wait, so that leaving cannot be started twice. Upgradeup
    // allows them again.
    takes_taps_ = false;
    Menusounds::click(Menusounds::Plain);
}

void Upgradepage::Goingback() {
    ShowMissionStartBtn(false, false);
    Upgradedown();
    close_tabs();
    EquippedWeaponsDown();
    if (Levelselection::Mee) {
        // Set before the map is shown, so that the map can tell where the player came from when it
        // opens.
        Levelselection::Mee->Isfromnavigated = "Upgrade";
        Levelselection::Mee->Showlevelpage();
    }
    hitCount = 1;
    if (GiftsPopUp::Instance) GiftsPopUp::Instance->SetGiftOrgPos();
}

void Upgradepage::start_mission() {
    // With no life left, the tap opens the lives popup instead; nothing is spent and the page
    // stays usable.
    if (is_out_of_lives()) return Energuypage::Mee->Energyup();

    // The level opens a second later. Without this, another tap in that second would take another
    // life, as Isgotolevel is not yet set.
    takes_taps_ = false;
    after(1, &Upgradepage::Gotolevel);
    Buttonanim(startMissionBtn);
    Menusounds::click(Menusounds::Navigation);
    if (Menusounds::Mee && Menusounds::Mee->Levelselbg)
        tween::sound(Menusounds::Mee->Levelselbg, {.volume = 0, .time = 1});
    // The life is taken on the tap, not on arrival in the level, and the lives display is
    // refreshed right after it.
    CountTimer::Instance()->DecreaseLive();
    if (Energuypage::Mee) Energuypage::Mee->Checkenergiesnow();
}

void Upgradepage::Gotolevel() {
    Isgotolevel = true;
    // Nothing may publish another gun's stats while the scene changes.
    cancel_all();
    // Fixes the equipment for the level, so it comes after the pending work is cancelled and
    // before the scene is opened.
    gear::arm_for_level();
    open_through_loading(campaign::selected_scene());
}

}  // namespace holdover
