/*
 * Queues the tweens and timers that bring the main menu in, take it away and cover the change with
 * a loading overlay. Most moves are set up in one call and told apart by their delays, so a method
 * returns long before its last tween ends. Menudown and Menuup are opposites that share two pieces
 * of state: whether the backdrop's camera is on, and which leg of its sway is pending. Whoever
 * calls Menudown has to raise the overlay with Showloading at the same moment, because the
 * backdrop is switched off 0.6 seconds later.
 */
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "game/loadout/upgradepage.h"
#include "game/menu_world/menupage.h"
#include "game/menu_world/page_kit.h"
#include "game/state/labels.h"
#include "platform/log.h"

namespace holdover {
namespace {

constexpr float kHeaderHeight = 3.66f;
constexpr float kSigninHeight = 3.64f;
constexpr float kSwaySeconds = 10;
constexpr float kSwayReach = 0.05f;
// After Menudown, when the loading overlay has covered the backdrop.
constexpr float kCoveredSeconds = 0.6f;

struct Cue {
    ObjectRef part;
    float delay;
};

void fade_in_turn(float alpha, float time, std::initializer_list<Cue> cues) {
    for (const auto& [part, delay] : cues) fade_evenly(part, alpha, time, delay);
}

void sway(ObjectRef rig, float x) {
    tween::move(rig, {.x = x, .time = kSwaySeconds, .ease = Ease::InOutBack, .local = true});
}

// The loadout page owns the lives and the coins in the header.
void show_counters_after(float delay) {
    // The timer belongs to the loadout page, so cancelling the menu's own timers leaves it
    // running.
    if (Upgradepage::Mee) Upgradepage::Mee->after(delay, &Upgradepage::Levelselectionup);
}

}  // namespace

void Menupage::Showloading() {
    Showloading1();
    log::info("Showloading");
}

void Menupage::Showloading1() {
    // One pick indexes both lists. With no pictures at all, the at() below throws.
    const int card = random::below(0, static_cast<int>(Randomsprites.size()));
    Loadingsprite->get<SpriteRenderer>()->sprite = Randomsprites.at(card);
    for (int i = 0; i < std::ssize(Loadingtexts); ++i) {
        Loadingtexts[i]->set_active(i == card);
        if (i == card)
            tween::move(Loadingtexts[i], {.y = -3.12f, .time = 0.05f, .delay = 0.25f, .local = true});
        else
            tween::move(Loadingtexts[i], {.y = -10, .time = kSnap, .local = true});
    }
    // Opaque at 0.25 + 0.05 = 0.3 seconds; the second fade starts at 2.25 and ends at 2.5, which
    // is kOverlaySeconds.
    fade_evenly(Loadingbg, 1, 0.05f, 0.25f);
    fade_evenly(Loadingbg, 0, 0.25f, 2.25f);
    hold_popups_for(kOverlaySeconds);
}

// The menu arrives as the flight ends.
void Menupage::slide_in() {
    constexpr float kWait = 5;
    fade_children(*Menugroup, 0);
    fade_children(*Signinset, 1);
    tween::move(Menugroup, {.y = 0, .time = 1, .delay = kWait, .ease = Ease::Linear});
    fade_evenly(Bg, 1, 0.5f, kWait);
    for (const ObjectRef& button : {Contract, Killingspree, Inventory, Fbstatusbtn, Settingbtn})
        fade_evenly(button, 1, 0.5f, 0.5f);
    tween::move(Signinset, {.y = kSigninHeight, .time = 1, .delay = kWait, .ease = Ease::Linear, .local = true});
    tween::fade(Headerbar, {.a = 1, .time = kSnap, .delay = kWait});
    tween::move(Headerbar, {.y = kHeaderHeight, .time = 1, .delay = kWait, .ease = Ease::Linear});
    // Their own slide waits a quarter of a second: they spring down into the bar as it lands, not past it on its way.
    show_counters_after(kWait + 0.75f);
}

void Menupage::fly_camera(float seconds) {
    tween::move_along(scene::find_tagged("MainCamera"),
                      {.points = tween::path("Path1"), .time = seconds, .ease = Ease::Linear});
}

void Menupage::Menudown() {
    tween::move(Menugroup, {.y = -10, .time = 0.02f, .delay = 0.02f});
    fade_in_turn(0, 0.15f, {{Bg, 0.55f}, {Contract, 0.5f}, {Killingspree, 0.4f}, {Inventory, 0.3f}});
    tween::move(Signinset, {.y = 50, .time = 0.015f, .delay = 0.02f, .ease = Ease::Linear});
    tween::move(Headerbar, {.y = kHeaderHeight, .time = kSnap, .ease = Ease::OutBack});
    tween::fade(Headerbar, {.a = 1, .time = 0.25f, .delay = 0.2f, .ease = Ease::OutBack});
    // Each leg schedules the other, so either may be the one pending and both are named.
    cancel(&Menupage::Moveleft, &Menupage::Moveright);
    // In case the settings were tapped just as the menu left.
    SettingsPopupdown();
    show_counters_after(0);
    after(kCoveredSeconds, &Menupage::rest_backdrop);
}

// The other pages hide the backdrop, which is the dearest thing in the menu to draw.
void Menupage::rest_backdrop() {
    Bgcam->get<Camera>()->set_enabled(false);
}

void Menupage::Menuup() {
    // Without this, a return within 0.6 seconds of Menudown would have the camera switched off
    // again behind the visible menu.
    cancel(&Menupage::rest_backdrop);
    Bgcam->get<Camera>()->set_enabled(true);

    fade_children(*Menugroup, 0);
    tween::move(Menugroup, {.y = 0, .time = 0.02f});
    for (const ObjectRef& part : {Bg, Contract, Killingspree, Inventory, Fbstatusbtn, Settingbtn})
        fade_evenly(part, 1, 0.5f, part == Contract ? 0.65f : 0.5f);
    fade_children(*Signinset, 1);
    tween::move(Signinset, {.y = kSigninHeight, .time = 1, .ease = Ease::Linear, .local = true});

    // A leg still pending is dropped, so that only one sway ever runs.
    cancel(&Menupage::Moveleft, &Menupage::Moveright);
    after(4, &Menupage::Moveright);
    after(4, &Menupage::Cancelhide);
}

void Menupage::Buttonanim(ObjectRef obj) {
    // The qualified name is needed: inside the class, the plain one finds this member and hides
    // the two-argument function.
    holdover::Buttonanim(obj, 0.1f);
}

void Menupage::Settingspopupopen() {
    tween::move(Settinggrp, {.y = 0, .time = 0.15f, .delay = 0.15f});
}

void Menupage::SettingsPopupdown() {
    tween::move(Settinggrp, {.y = 30, .time = 0.25f, .delay = 0.15f});
}

void Menupage::Freegamepopupopen() {
    // The panel is in place at 0.25 + 0.15 = 0.4 seconds, before its first parts start to show at
    // 0.5. The close button comes last and is full at 0.85.
    tween::move(Freegameset, {.y = 0, .time = 0.15f, .delay = 0.25f});
    fade_in_turn(1, 0.15f, {{Freegamebg, 0.5f}, {Freepopupbg, 0.5f}, {Freedownloadbtn, 0.6f}, {Freeclosebtn, 0.7f}});
}

void Menupage::Freegamepopupdown() {
    // The reverse order of opening: the backgrounds have faded by 0.45 seconds, and the panel only
    // starts to leave at 0.5.
    tween::move(Freegameset, {.y = 50, .time = 0.15f, .delay = 0.5f});
    fade_in_turn(0, 0.15f, {{Freegamebg, 0.3f}, {Freepopupbg, 0.3f}, {Freedownloadbtn, 0.4f}, {Freeclosebtn, 0.5f}});
}

void Menupage::Moveleft() {
    // The tween and the timer both last kSwaySeconds, so the next leg starts as this one ends, and
    // a full sway takes 20 seconds.
    sway(Normalcam, 0);
    after(kSwaySeconds, &Menupage::Moveright);
}

void Menupage::Moveright() {
    sway(Normalcam, kSwayReach);
    after(kSwaySeconds, &Menupage::Moveleft);
}

}  // namespace holdover
