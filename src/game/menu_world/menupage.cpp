/*
 * Opens the main menu, either afresh with a camera flight or after a level, and keeps shared flags
 * in step with what is on screen. on_create picks the set of buttons and on_start picks the way
 * in; both ways queue their later steps as timers. From then on after_frame works out whether the
 * page is still changing, which it reports through MenuOffers, and whether the corner canvas may
 * show. Short methods pass requests on to the map, the energy page and the gun purchase.
 */
#include "game/menu_world/menupage.h"

#include "engine/core/game_time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "game/loadout/popups.h"
#include "game/loadout/purchasegun.h"
#include "game/loadout/upgradepage.h"
#include "game/menu_world/levelselection.h"
#include "game/menu_world/page_kit.h"
#include "game/services/offers.h"
#include "game/state/campaign.h"
#include "game/state/layers.h"
#include "game/state/save_data.h"
#include "platform/log.h"

namespace holdover {
namespace {

constexpr float kFullHealth = 100;
// The popups, the title and the check of the lives wait for this same time, so changing it shifts
// them all.
constexpr float kFlightSeconds = 6;

// The timer belongs to the energy page itself; without that page nothing is queued.
void refresh_lives_after(float delay) {
    if (Energuypage::Mee) Energuypage::Mee->after(delay, &Energuypage::Checkenergiesnow);
}

}  // namespace

void Menupage::describe(Fields& f) {
    f("Menugroup", Menugroup);
    f("Bg", Bg);
    f("Contract", Contract);
    f("Killingspree", Killingspree);
    f("Inventory", Inventory);
    f("Fbstatusbtn", Fbstatusbtn);
    f("Settingbtn", Settingbtn);
    f("Titlepreview", Titlepreview);
    f("first_run_buttons", first_run_buttons);
    f("usual_buttons", usual_buttons);
    f("Headerbar", Headerbar);
    f("Signinset", Signinset);
    f("Purchasesetup", Purchasesetup);
    f("Quitset", Quitset);
    f("corner", corner);
    f("Bgcam", Bgcam);
    f("Normalcam", Normalcam);

    f("Loadingbg", Loadingbg);
    f("Loadingsprite", Loadingsprite);
    f("Randomsprites", Randomsprites);
    f("Loadingtexts", Loadingtexts);

    f("Settinggrp", Settinggrp);
    f("Setgroup", Setgroup);
    f("Helpset", Helpset);
    f("ABoutset", ABoutset);
    f("Ontext", Ontext);
    f("Offtext", Offtext);

    f("Freegameset", Freegameset);
    f("Freegamebg", Freegamebg);
    f("Freepopupbg", Freepopupbg);
    f("Freedownloadbtn", Freedownloadbtn);
    f("Freeclosebtn", Freeclosebtn);

    f.handler("Purchasegunsetupstatus", this, &Menupage::Purchasegunsetupstatus);
    f.handler("Showloading1", this, &Menupage::Showloading1);
    f.handler("Quitup", this, &Menupage::Quitup);
    f.handler("Quitdown", this, &Menupage::Quitdown);
    f.handler("CheckGoogleSignStatus", this, &Menupage::CheckGoogleSignStatus);
    f.handler("HandleauthenticationFailedEvent", this, &Menupage::HandleauthenticationFailedEvent);
}

void Menupage::on_create() {
    // Only the first page becomes Mee and resets the starting health. The steps below run for each
    // one.
    if (!Mee) {
        Mee = this;
        PlayerState::Availableinitialhealth = kFullHealth;
    }
    apply_saved_mute();
    show_sound_switch();

    // Only the stored text "false" counts as a first run; with any other text the usual buttons
    // show.
    const bool first_run = save::get_string(PremenuState::Isshown) == "false";
    first_run_buttons->set_active(first_run);
    usual_buttons->set_active(!first_run);
}

void Menupage::on_start() {
    game_time::set_scale(1);
    if (Upgradepage::Isfromlevel)
        open_after_level();
    else
        open_afresh();

    // The flag is static and outlives this page, so it is cleared once it has been read. Otherwise
    // the next opening would also count as a return from a level.
    Upgradepage::Isfromlevel = false;
    if (Purchasesetup) Purchasesetup->set_active(false);
    fade_children(*Quitset, 0, kSnap, kSnap);
    if (GiftsPopUp::Instance) tween::fade(GiftsPopUp::Instance->giftsBtn, {.a = 1, .time = kSnap, .delay = 0.5f});
}

void Menupage::open_afresh() {
    Levelselection::show_in_header(campaign::highest_unlocked());
    slide_in();
    fly_camera(kFlightSeconds);
    // Holds back the offers until the camera has arrived.
    hold_popups_for(kFlightSeconds);
    after(kFlightSeconds + 2, &Menupage::Moveleft);
    refresh_lives_after(kFlightSeconds);
    tween::fade(Loadingbg, {.a = 0, .time = kSnap});
    tween::fade(Titlepreview, {.a = 0, .time = kSnap});
    // The title was made transparent just above and comes in at 6 seconds, as the flight ends.
    tween::fade(Titlepreview, {.a = 1, .time = 0.15f, .delay = kFlightSeconds});
}

// A win leads back to the map, and anything else to the loadout.
void Menupage::open_after_level() {
    after(2, &Menupage::Showbgnow);
    // An empty mask makes the backdrop camera draw nothing until Showbgnow gives it its layer back
    // 2 seconds later.
    Bgcam->get<Camera>()->culling = LayerMask::of();
    if (ChecklevelstatusState::Showgroup == ChecklevelstatusState::kWon) {
        // A win may have unlocked a level, so the header shows the highest one. The other branch
        // keeps the level that was just played.
        Levelselection::show_in_header(campaign::highest_unlocked());
        after(1, &Menupage::Menudown);
        // The menu starts to leave at 1 second and the map follows at 1.5.
        after(1.5f, &Menupage::Showlevelpageanim);
        after(2, &Menupage::Moveleft);
    } else {
        Levelselection::show_in_header(Levelselection::Selectedlevel);
        Menudown();
        // Gotoupgradepage has a delay of its own, so the loadout opens 1 + 1.25 = 2.25 seconds
        // after the start.
        after(1, &Menupage::Showinventroy);
        // Without any energy left, the energy page is raised as well.
        if (Energuypage::Mee && Energuypage::Mee->Energycount < 1) after(2, &Menupage::Makeenergyup);
    }
    Showloading();
    // A return from a level has no flight to wait for.
    fly_camera(0);
    refresh_lives_after(2);
    tween::fade(Titlepreview, {.a = 0, .time = kSnap});
    tween::fade(Titlepreview, {.a = 1, .time = 0.15f, .delay = 1});
}

void Menupage::after_frame() {
    // What the overlay hides takes no taps.
    const float overlay = Loadingsprite->get<Tinted>()->color.a;
    // Only a fully opaque overlay catches taps; while it fades, its collider is off.
    Loadingbg->get<Collider>()->set_enabled(overlay >= 1);
    // Counts down what hold_popups_for has set and stops at 0.
    arriving_for_ = std::max(arriving_for_ - game_time::delta(), 0.f);
    // Either reason is enough: time left on the arrival, or an overlay that is still slightly
    // visible.
    MenuOffers::page_is_changing = arriving_for_ > 0 || overlay > 0;

    // A canvas is drawn over everything, so the corner shows only while nothing should cover it. It goes with the main
    // menu, and comes back with it as a new sight of its follow button; under a dialog it is only not drawn.
    const bool menu_is_up = Menugroup->position().y > -0.01f && overlay == 0;
    // Tests a pixel at the right edge of the screen. A collider of the UI layer there means that a
    // dialog covers the corner.
    const Ray through_corner = object().get<Camera>()->screen_ray({screen::width() - 1, 1});
    corner->set_active(menu_is_up);
    corner->get<Canvas>()->set_enabled(
        !physics::raycast(through_corner, physics::kUnlimited, LayerMask::of(Layer::UI)));
}

void Menupage::on_destroy() {
    // The flag is shared and after_frame no longer runs to clear it, so it would stay true if the
    // page went away in the middle of a change.
    MenuOffers::page_is_changing = false;
}

void Menupage::hold_popups_for(float seconds) {
    // A shorter request never cuts a longer one: with 6 seconds left, asking for 2 leaves 6.
    arriving_for_ = std::max(arriving_for_, seconds);
    // Set at once, so nothing can slip in before the next after_frame.
    MenuOffers::page_is_changing = true;
}

void Menupage::Makeenergyup() {
    if (Energuypage::Mee) Energuypage::Mee->Energyup();
}

void Menupage::Showbgnow() {
    Bgcam->get<Camera>()->culling = LayerMask::of(MenuLayer::Backdrop);
}

void Menupage::Showlevelpageanim() {
    if (!Levelselection::Mee) return;
    Levelselection::Mee->Isfromnavigated = "Menu";
    Levelselection::Mee->Showlevelpage();
}

void Menupage::Showinventroy() {
    // Uses the map's own way out, even though the map has not been shown on this path.
    if (Levelselection::Mee) Levelselection::Mee->Gotoupgradepage();
}

void Menupage::Cancelhide() {
    // Stops the repeated closing of level popups that Ratepopupopen starts, but leaves the rating
    // popup itself where it is.
    if (Levelselection::Mee) Levelselection::Mee->cancel(&Levelselection::Hideautopopup);
}

void Menupage::Purchasegunsetupstatus() {
    const auto kind = Purchasegun::due();
    // With no purchase due, the setup stays as it is; on_start has switched it off.
    if (!kind) return;
    Purchasesetup->set_active(true);
    if (!Purchasegun::Mee) return;
    // Sets the kind of gun before the purchase moves on to its summary card.
    Purchasegun::Mee->Issniper = kind == gear::GunKind::Sniper;
    Purchasegun::advance(*kind, Purchasegun::SummaryCard);
}

// A failed sign-in is only logged; the menu goes on as before.
void Menupage::HandleauthenticationFailedEvent(const std::string& obj) {
    log::info("Authentication failed :: {}", obj);
}

}  // namespace holdover
