/*
 * Shows the loadout summary, with its cards, character and mission briefing, and swaps it with the
 * upgrade tabs. Showcurrentupgrades and Hidecurrentupgrades make the animated switch, while
 * show_tabs_view goes to the tabs at once. Card fades are driven by the kFades table, and delayed
 * steps are timed to follow them. The card contents are read from the saved and shared game state
 * on each showing, so nothing here needs telling when the equipment changes.
 */
#include "game/loadout/currentupgradespage.h"

#include <fmt/core.h>

#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/loadout/page_parts.h"
#include "game/loadout/purchasegun.h"
#include "game/loadout/upgradepage.h"
#include "game/menu_world/menupage.h"
#include "game/state/campaign.h"
#include "game/state/labels.h"
#include "platform/save_store.h"

namespace holdover {
namespace {

using gear::GunKind;
using Self = Currentupgradespage;

constexpr float kShownY = -7.83f, kHiddenY = -13;
constexpr float kFadeOutTime = 0.15f, kFadeOutDelay = 0.3f;
// These values index Bgs, so its first sprite belongs to the summary and its second to the tabs.
enum Background { Summary, Tabs };

// A move that is still waiting must not undo this one.
void place_group(ObjectRef group, float y, float delay) {
    tween::stop(group);
    tween::move(group, {.y = y, .time = 0.05f, .delay = delay, .local = true});
}

void fill_card(ObjectRef card, std::string_view name, const std::string& note) {
    show_text(card->child("Name"), upper_case(name));
    show_text(card->child("Note"), note);
}

// Without a picture the card shows its "Empty" icon.
void show_card_picture(ObjectRef card, const std::string& picture) {
    show_child(card, "Empty", picture.empty());
    show_child(card, "Picture", !picture.empty());
    if (!picture.empty()) show_sprite(card->child("Picture"), picture);
}

void show_gun(ObjectRef card, ObjectRef image, const gear::Gun& gun) {
    const gear::GunStats stats = gear::stats_of(gun);
    show_sprite(image, gun.picture());
    fill_card(card, gun.name,
              fmt::format("Power {}\nMagazine {}{}", gear::shown_power(stats.power), stats.rounds,
                          stats.silenced ? "\nSilenced" : ""));
}

}  // namespace

// One row both binds a card's field in describe and times its fade in. Kit cards are marked
// because HideKits and ShowKits also fade them on their own, apart from the other cards.
struct Currentupgradespage::Fade {
    const char* field;
    ObjectRef Self::*object;
    float time, delay;
    bool is_kit = false;
};

// From armour to grenades the delays grow by 0.05 s, so the cards appear one after another: armour
// starts at 0.4 s and is full at 0.75 s.
const Currentupgradespage::Fade Currentupgradespage::kFades[] = {
    {"Character", &Self::Character, 0.35f, 0.35f},
    {"Sniperbutton", &Self::Sniperbutton, 0.35f, 0.35f},
    {"Assaultbutton", &Self::Assaultbutton, 0.35f, 0.35f},
    {"Medikitbutton", &Self::Medikitbutton, 0.35f, 0.35f, true},
    {"Armorbutton", &Self::Armorbutton, 0.35f, 0.4f},
    {"Meleebutton", &Self::Meleebutton, 0.35f, 0.45f},
    {"Knifebutton", &Self::Knifebutton, 0.35f, 0.5f, true},
    {"Granadebutton", &Self::Granadebutton, 0.35f, 0.55f, true},
    {"Startmissionbutton", &Self::Startmissionbutton, 0.4f, 0.55f},
    {"Invitebtn", &Self::Invitebtn, 0.4f, 0.6f},
};

void Currentupgradespage::describe(Fields& f) {
    for (const Fade& fade : kFades) f(fade.field, this->*fade.object);
    f("Currentupgradeset", Currentupgradeset);
    f("Upgradecharacter", Upgradecharacter);
    f("Sniperimage", Sniperimage);
    f("Assaultimage", Assaultimage);
    f("Availablemedikits", Availablemedikits);
    f("Availableknifes", Availableknifes);
    f("Availablebombs", Availablebombs);
    f("Bgs", Bgs);
    f("Box1", Box1);
    f("Box2", Box2);
    f("cards", cards_);
    f("briefing", briefing_);
    f("hero_gun", hero_gun_);
}

void Currentupgradespage::on_create() {
    Mee = this;
    HideKits();
    SetAvailKitValues();
    show_boxes(false);
}

void Currentupgradespage::HideKits() {
    for (const Fade& fade : kFades)
        if (fade.is_kit) tween::fade(this->*fade.object, {.a = 0, .time = kSnap});
    place_group(Currentupgradeset, kHiddenY, 0);
}

void Currentupgradespage::ShowKits() {
    for (const Fade& fade : kFades)
        if (fade.is_kit) tween::fade(this->*fade.object, {.a = 1, .time = fade.time, .delay = fade.delay});
    place_group(Currentupgradeset, kShownY, 0);
}

void Currentupgradespage::SetAvailKitValues() {
    const auto stock = [](const gear::Kit& kit) { return std::to_string(save::get_int(kit.stock_key)); };
    show_text(Availablemedikits, stock(gear::kMedikits));
    show_text(Availableknifes, stock(gear::kKnives));
    show_text(Availablebombs, stock(gear::kGrenades));
}

void Currentupgradespage::Showcurrentupgrades() {
    if (Upgradepage::Mee) {
        Upgradepage::Mee->close_tabs();
        Upgradepage::Mee->Sidebuttonsdown();
    }
    // The group waits 2 s before it rises; place_group also drops a move down left over from a
    // recent hide.
    place_group(Currentupgradeset, kShownY, 2);
    cards_->set_active(true);
    for (const Fade& fade : kFades) {
        // The other cards restart from clear, while the kit cards fade up from whatever alpha they
        // have.
        if (!fade.is_kit) tween::fade(this->*fade.object, {.a = 0, .time = kSnap});
        tween::fade(this->*fade.object, {.a = 1, .time = fade.time, .delay = fade.delay});
    }
    SetAvailKitValues();

    if (Menupage::Mee) Menupage::Mee->Purchasegunsetupstatus();
    // The arrow has the same 2 s delay as the group above, so the two arrive together.
    if (Purchasegun::Mee && Purchasegun::Mee->Helpcount == Purchasegun::SummaryCard)
        tween::fade(Purchasegun::Mee->Helparrow, {.a = 1, .time = 0.5f, .delay = 2});

    // Only the latest switch may decide about the character: a Hidecharacter still waiting from
    // the previous one would undo it.
    stop_routines();
    start(Hidecharacter(Isinupgrade == "Upgrade" ? 0.25f : 1.5f, true));
    show_background(Summary);
    show_boxes(false);
    show_loadout();
    show_briefing();
}

void Currentupgradespage::Hidecurrentupgrades() {
    show_background(Tabs);
    show_boxes(true);
    if (Upgradepage::Mee) Upgradepage::Mee->Upgradeup();
    place_group(Currentupgradeset, kHiddenY, 0.5f);
    for (const Fade& fade : kFades)
        tween::fade(this->*fade.object, {.a = 0, .time = kFadeOutTime, .delay = kFadeOutDelay});
    // The fade out ends at 0.3 + 0.15 = 0.45 s, so the cards are switched off only once they are
    // clear. The group drops just after, at 0.5 s.
    after(kFadeOutDelay + kFadeOutTime, &Self::put_cards_away);
    stop_routines();
    start(Hidecharacter(0.05f, false));
}

void Currentupgradespage::show_tabs_view() {
    show_background(Tabs);
    show_boxes(true);
    put_cards_away();
    // A show still waiting in Hidecharacter would bring the character back over the tabs.
    stop_routines();
    Upgradecharacter->set_active(false);
}

void Currentupgradespage::put_cards_away() {
    // Fades of the kit cards are left to run; only the other cards' are stopped.
    for (const Fade& fade : kFades)
        if (!fade.is_kit) tween::stop(this->*fade.object);
    cards_->set_active(false);
}

// Sets the character either way, despite the name: `show` decides whether it appears or goes after
// the delay.
Routine Currentupgradespage::Hidecharacter(float delay, bool show) {
    co_await seconds(delay);
    Upgradecharacter->set_active(show);
}

void Currentupgradespage::show_boxes(bool shown) {
    Box1->set_active(shown);
    Box2->set_active(shown);
}

void Currentupgradespage::show_background(int index) {
    // The background sprite belongs to Upgradepage, so without that page there is nothing to
    // change.
    if (Upgradepage::Mee) Upgradepage::Mee->Bg->get<SpriteRenderer>()->sprite = Bgs.at(index);
}

void Currentupgradespage::show_loadout() {
    const gear::Gun& assault = gear::equipped(GunKind::Assault);
    show_gun(Sniperbutton, Sniperimage, gear::equipped(GunKind::Sniper));
    show_gun(Assaultbutton, Assaultimage, assault);
    // The character carries the assault gun, never the sniper rifle: gun number 3 loads
    // "guns/gun3".
    hero_gun_->get<MeshRenderer>()->model = Asset<Model>::named(fmt::format("guns/gun{}", assault.number));

    const int points = static_cast<int>(PlayerState::Availablearmorhealth);
    // Turns points into an index, taking each armour to be worth one more step of the first one's
    // points. If the first gave 50, then 100 points would be 100 / 50 - 1 = 1, the second armour,
    // and 0 points would be -1, no armour. The points must not exceed the last armour's, as the
    // index is used unchecked.
    const int armour = points / gear::armour_points(0) - 1;
    show_card_picture(Armorbutton, armour < 0 ? "" : gear::armour_picture(armour));
    fill_card(Armorbutton, armour < 0 ? "No armour" : gear::armours()[armour].name,
              armour < 0 ? "Tap to choose" : fmt::format("{} points", points));

    // Melee weapons take consecutive takedown numbers from that of weapon 0, and any lower number
    // means bare hands. If weapon 0 had number 3, a selected 4 would give index 1.
    const int melee = MeleepageState::Meleecountselected - gear::takedown_of_weapon(0);
    show_card_picture(Meleebutton, melee < 0 ? "" : gear::melee_picture(melee));
    fill_card(Meleebutton, melee < 0 ? "Bare hands" : gear::melee_weapons()[melee].name,
              melee < 0 ? "Tap to choose" : "For takedowns");
}

void Currentupgradespage::show_briefing() {
    // Looked up on each showing, so the briefing follows the level selected at that moment.
    const campaign::LevelInfo level = campaign::level_info(LevelselectionState::Selectedlevel);
    show_sprite(briefing_->child("Picture"), level.picture);
    show_text(briefing_->child("Place"), upper_case(level.location));
    show_text(briefing_->child("Kill"), level.kill_text);
    show_text(briefing_->child("Find"), level.find_text);
    show_text(briefing_->child("Reward"), std::to_string(level.reward));
}

}  // namespace holdover
