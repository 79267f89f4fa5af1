#include "game/combat/ui_control.h"

#include <algorithm>
#include <iterator>

#include "engine/audio/audio.h"
#include "engine/core/game_time.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "game/combat/helpers.h"
#include "game/combat/hud_parts.h"
#include "game/combat/player.h"
#include "game/combat/weapon_set.h"
#include "game/missions/cover_movement.h"
#include "game/missions/leveltarget.h"
#include "game/state/campaign.h"
#include "game/state/save_data.h"
#include "game/state/ui_resolution_set.h"
#include "game/tutorial/lessons.h"

namespace holdover {
namespace {

constexpr int kFirstSniperRifle = 7;
constexpr int kFirstAssaultGun = 1;

// The HUD camera is between the two.
constexpr float kShownZ = -100;
constexpr float kHiddenZ = -200;
// Beyond the right edge of the HUD's view, where a sniper mission keeps the kit toggles.
constexpr float kOutOfViewX = 20;
// From the report of a level's end to its result; the banner of a win takes the second half of it.
constexpr float kBeforeBanner = 2;
constexpr float kBannerSeconds = 2;
// Below this the game is all but stopped, and a fade timed by it would never end.
constexpr float kSlowestFadingScale = 0.1f;

// The change of scene would cut off whatever is still sounding, so it fades out until then. The change comes on game
// time, which the escape from a bomb still slows, and sound fades on real time.
void fade_out_over(float game_seconds) {
    audio::fade_out_all(game_seconds / std::max(game_time::scale(), kSlowestFadingScale));
}

using Result = ChecklevelstatusState;

void set_x(Object& object, float x) {
    object.set_position({x, object.position().y, object.position().z});
}

}  // namespace

void UIcontrol::describe(Fields& f) {
    f("Cam", Cam);
    f("UIcontrolsgrp", UIcontrolsgrp);
    f("Control", Control);
    f("Crosshairimage", Crosshairimage);
    f("Alphascreen", Alphascreen);
    f("Pausesetup", Pausesetup);
    f("Initialtext", Initialtext);
    f("HealthAlertPop", HealthAlertPop);
    f("Meleesetup", Meleesetup);
    f("Rotateparent", Rotateparent);
    f("Playerhealth", Playerhealth);
    f("Armorhealth", Armorhealth);
    f("Bloodimage", Bloodimage);
    f("Bloodlevellow", Bloodlevellow);
    f("Checkbomb", Checkbomb);
    f("Checkknife", Checkknife);
    f("Swapbtn", Swapbtn);
    f("Firebtn", Firebtn);
    f("Zoombtn", Zoombtn);
    f("Dockbtn", Dockbtn);
    f("Medikitset", Medikitset);
    f("Headshottextobj", Headshottextobj);
    f("Headshotimage", Headshotimage);
    f("Bgsoundobj", Bgsoundobj);
    f("Helipadobj", Helipadobj);
    f("Availableknifes", Availableknifes);
    f("Availablebombs", Availablebombs);
    f("Availablemedikit", Availablemedikit);
    f("Noofbullets", Noofbullets);
    f("Totalenemies", Totalenemies);
    f("Noofenemieskilled", Noofenemieskilled);
    f("Timertext", Timertext);
    f("Levelcompletetext", Levelcompletetext);
    f("Zoomsound", Zoomsound);
    f("Swapsound", Swapsound);
    f("Initialreload", Initialreload);
    f("Playerdownsound", Playerdownsound);
    f("Completesound", Completesound);
    f("Playareanormalsound", Playareanormalsound);
    f("Playareafasttracksound", Playareafasttracksound);
    f("Heliinside", Heliinside);
    f("hurt_sound", hurt_sound);
    f("heal_sound", heal_sound);
    f("headshot_sound", headshot_sound);
    f("Playareabgs", Playareabgs);
    f.handler("ShowHealthAlert", this, &UIcontrol::ShowHealthAlert);
    f.handler("CloseHealthAlert", this, &UIcontrol::CloseHealthAlert);
    f.handler("Scalemedikitmax", this, &UIcontrol::Scalemedikitmax);
}

void UIcontrol::on_create() {
    Mee = this;
    if (Crosshairimage) Crosshairimage->set_active(false);
    orders_panel_ = Initialtext->child("Panel")->get<Tinted>();
    orders_lines_ = {{{Initialtext->child("Panel"), 0.0f}, {Initialtext->child("Text"), 0.0f}}};
    for (auto& [line, height] : orders_lines_) height = line->local_position().y;
    Initialtext->set_active(false);
    Setpos();
    InitialMeleetypeattack = Meleetypeattack;
    MeleeclickState::Clickcount = 0;
    Result::Noofheadshots = Result::Noofkilled = Result::remainingDuration = 0;
    Result::Totalaccuracy = Result::Totaltimebonus = 0;
    MoveAIState::Iskilledbyknife = false;
    // Covers the sounds of the player settling in.
    tween::sound(object(), {.volume = 0, .time = 0.001f});
    tween::sound(object(), {.volume = 1, .time = 0.15f, .delay = 2});
    // Cleared before the popup is put away, so that it starts hidden also after one was closed in an earlier level.
    HealthAlertShowed = false;
    ShowHealthAlert(false);
}

// Chooses the level's weapons. A level opened before any menu has chosen gets the guns that every player owns.
void UIcontrol::Setpos() {
    Primaryweapon = kFirstSniperRifle;
    Secondaryweapon = kFirstAssaultGun;
    if (is_tutorial_scene()) {
        WeaponscriptState::Powervalue = 10;
        WeaponscriptState::Magazinesvalue = 20;
        SniperState::Powervalue = 80;
        SniperState::Magazinesvalue = 10;
        Meleetypeattack = 2;
        return;
    }
    if (UpgradepageState::Selectedsnipergun != 0) Primaryweapon = UpgradepageState::Selectedsnipergun;
    if (UpgradepageState::Selectedassaultgun != 0) Secondaryweapon = UpgradepageState::Selectedassaultgun;
    Meleetypeattack = MeleepageState::Meleecountselected;
}

void UIcontrol::on_start() {
    start(Changeweapon::Mee->Changeweaponnow(Primaryweapon, Secondaryweapon, 0));
    Weaponmanager::Mee->draw(Primaryweapon);
    Checkkilledenemies();
    if (Leveltarget::Mee->Issnipermode)
        for (const ObjectRef& toggle : {Checkbomb, Checkknife}) set_x(*toggle, kOutOfViewX);
    Checkvalues();
    after(4.5f, &UIcontrol::Initialreloadsound);
    Normalsound();
    Showlevelref = scene::find_first<Showlevels>();
    for (const Ref<HudButton>& button : UIcontrolsgrp->get_all_below<HudButton>(true))
        if (const Ref<SphereCollider> reach = button->object().get<SphereCollider>()) buttons_.push_back(reach);
    const Asset<Sprite> plate = Asset<Sprite>::named("hud/plate");
    for (const Ref<SpriteRenderer>& picture : UIcontrolsgrp->get_all_below<SpriteRenderer>(true))
        if (picture->sprite == plate) plates_.push_back(picture);
    for (const ObjectRef& root : scene::roots())
        std::ranges::copy(root->get_all_below<MarkerLift>(true), std::back_inserter(markers_));
    // The orders' panel hides what lies behind it as a plate does while it shows, and it may tell the player to tap a
    // marker that would be under it.
    if (const ObjectRef panel = Initialtext ? Initialtext->child("Panel") : nullptr)
        if (const auto picture = panel->get<SpriteRenderer>()) plates_.push_back(picture);

    const bool airborne = LevelselectionState::Selectedthemenumber == campaign::kAirborneTheme;
    Helipadobj->set_active(airborne);
    if (airborne) {
        Helipadinside();
        tween::sound(Helipadobj, {.volume = 0, .time = 0.01f});
        tween::sound(Helipadobj, {.volume = 1, .time = 1.5f, .delay = 3});
    }
    if (!is_tutorial_scene()) after(5, &UIcontrol::Setpositions);
}

void UIcontrol::Setpositions() {
    const auto fit = [](ObjectRef button, float design_x) { set_x(*button, UIResolutionSet::newPosX(design_x)); };
    fit(Swapbtn, 6.96f);
    fit(Firebtn, 6.85f);
    fit(Zoombtn, -6.85f);
    fit(Dockbtn, 4);
    if (Leveltarget::Mee->Issnipermode) return;
    fit(Checkknife, 1.1f);
    fit(Checkbomb, -1.9f);
}

void UIcontrol::Enablecontrols() {
    // Hand-backs still due from the kit shop, a takedown or the cameras must not arm a player whose level is over.
    if (level_ended_ || Player::Mee->has_lost()) return;
    controls_shown_ = true;
    UIcontrolsgrp->set_position({0, 0, kShownZ});
    Meleesetup->set_active(false);
    Cam->culling = LayerMask::of(Layer::UInew, Layer::Enemyui);
}

// The melee prompt hangs outside the controls' group, so it is hidden with them: it must not stay up over a death, a
// plant or a takedown.
void UIcontrol::Disablecontrols() {
    controls_shown_ = false;
    UIcontrolsgrp->set_position({0, 0, kHiddenZ});
    Meleesetup->set_active(false);
    Cam->culling = LayerMask::of(Layer::UInew);
    if (Crosshairimage) Crosshairimage->set_active(false);
}

void UIcontrol::show_wounds(bool shown) {
    Bloodimage->set_active(shown);
    Bloodlevellow->set_active(shown);
}

void UIcontrol::Checkvalues() {
    const auto load = [](const char* key, TextMesh& label) {
        const int count = save::get_int(key);
        label.text = std::to_string(count);
        return count;
    };
    Totalknifes = load(UpgradepageState::Knifesavailable, *Availableknifes);
    Totalbombs = load(UpgradepageState::Bombsavailable, *Availablebombs);
    Totalmedikits = load(UpgradepageState::Medikitavailable, *Availablemedikit);
}

void UIcontrol::Checkkilledenemies() {
    Totalenemies->text = std::to_string(Leveltarget::Mee->Noofenemiestokill);
    Noofenemieskilled->text = "/ " + std::to_string(Leveltarget::Mee->Enemieskilled);
}

void UIcontrol::Showheadshottext() {
    const ObjectRef text = Headshottextobj;
    const ObjectRef badge = Headshotimage;
    text->get<TextMesh>()->text = "Headshot";
    // A headshot soon after another starts the banner afresh; the late fades of the first would cut it short.
    for (const ObjectRef& part : {text, badge}) tween::stop(part);
    tween::fade(text, {.a = 1, .time = 0.01f});
    tween::move(text, {.y = -1.7f, .time = 0.01f});
    tween::scale(text, {.x = 0, .time = 0.01f});
    tween::scale(text, {.x = 0.1f, .time = 0.5f});
    tween::move(text, {.y = 1.2f, .time = 0.3f});
    tween::fade(text, {.a = 0, .time = 0.2f, .delay = 0.8f});
    tween::scale(text, {.x = 0, .time = 0.2f, .delay = 1});
    tween::move(text, {.y = -1.7f, .time = 0.01f, .delay = 1.1f});

    tween::fade(badge, {.a = 1, .time = 0.01f, .ease = Ease::Linear});
    tween::scale(badge, {.x = 0.7f, .time = 0.01f, .ease = Ease::Linear});
    tween::move(badge, {.y = 2.5f, .time = 0.01f});
    tween::scale(badge, {.x = 0, .time = 0.3f, .delay = 0.6f});
    tween::move(badge, {.y = 5.25f, .time = 0.25f, .delay = 0.6f});

    play_detached(headshot_sound, 1);
    ++Result::Noofheadshots;
    add_saved(UpgradepageState::Totalheadshots, 1);
}

// The result screen shows whichever report came last.
void UIcontrol::hand_over_result(const char* outcome) {
    Result::Noofkilled = Leveltarget::Mee->Enemieskilled;
    Result::remainingDuration = static_cast<int>(std::ceil(Leveltarget::Mee->targetseconds));
    Result::Showgroup = outcome;
    level_ended_ = true;
    Disablecontrols();
}

void UIcontrol::Showlevelfail() {
    hand_over_result(Result::kLost);
    Levelcompletetext->object().set_active(false);
    fade_out_over(kBeforeBanner);
    after(kBeforeBanner, &UIcontrol::Goto);
}

void UIcontrol::Showlevelcompleted() {
    hand_over_result(Result::kWon);
    after(kBeforeBanner, &UIcontrol::Completetext);
}

void UIcontrol::Completetext() {
    if (in_tutorial()) return;
    // The banner says that the level is won for the last moments before its result; a failure reported since, which
    // is what the result will show, keeps it down.
    Levelcompletetext->object().set_active(Result::Showgroup == Result::kWon);
    fade_out_over(kBannerSeconds);
    after(kBannerSeconds, &UIcontrol::Goto);
}

void UIcontrol::Goto() {
    cancel_all();
    scene::load_in_background("Levelcomplete");
}

void UIcontrol::play_sound(const Asset<AudioClip>& clip) {
    play_on(object(), clip);
}

void UIcontrol::Normalsound() {
    play_on(*Bgsoundobj, Playareanormalsound, true);
}

// Every enemy that joins the alert asks for it; the loop starts once.
void UIcontrol::Fastracksound() {
    const auto music = Bgsoundobj->get<AudioSource>();
    if (music && music->clip == Playareafasttracksound) return;
    play_on(*Bgsoundobj, Playareafasttracksound, true);
    if (Showlevelref) tween::sound(Showlevelref->object(), {.volume = 1, .time = 1});
}

// What the bullet camera fades out, and brings back when play goes on after it.
std::vector<ObjectRef> UIcontrol::level_sounds() {
    const ObjectRef ambience = Showlevelref ? ObjectRef(Showlevelref->object()) : ObjectRef();
    std::vector<ObjectRef> sources;
    for (const ObjectRef& source : {ObjectRef(object()), Bgsoundobj, ambience, Helipadobj})
        if (source) sources.push_back(source);
    return sources;
}

void UIcontrol::Mutesound() {
    for (const ObjectRef& source : level_sounds()) tween::sound(source, {.volume = 0, .time = 1});
}

// The theme's ambience and the helicopter pad come back with the music.
void UIcontrol::Resumesound() {
    for (const ObjectRef& source : level_sounds()) tween::sound(source, {.volume = 1, .time = 1});
    tween::sound(Player::Mee->Playersoundsobj, {.volume = 1, .time = 0.01f});
}

void UIcontrol::Showfinalsound() {
    tween::sound(object(), {.volume = 1, .time = 0});
    play_sound(Completesound);
}

void UIcontrol::Initialreloadsound() {
    play_sound(Initialreload);
}

void UIcontrol::Helipadinside() {
    cancel(&UIcontrol::Heliout);
    Heliout();
}

void UIcontrol::Helipadoutside() {
    after(1, &UIcontrol::Heliout);
}

void UIcontrol::Heliout() {
    if (Helipadobj->is_active()) play_on(*Helipadobj, Heliinside, true);
}

void UIcontrol::ShowHealthAlert(bool status) {
    if (HealthAlertPop && !HealthAlertShowed) HealthAlertPop->set_active(status);
}

void UIcontrol::CloseHealthAlert(bool isFillSuccess) {
    if (HealthAlertPop) HealthAlertPop->set_active(false);
    if (!isFillSuccess) Player::Mee->Dieanim();
    HealthAlertShowed = true;
}

void UIcontrol::Scalemedikitmax() {
    tween::scale(Medikitset, {.x = 1, .y = 1, .time = 0.35f, .ease = Ease::OutBounce});
    tween::scale(Medikitset, {.x = 0.8f, .y = 0.8f, .time = 0.35f, .delay = 0.4f, .ease = Ease::OutBack});
    after(0.8f, &UIcontrol::Scalemedikitmax);
}

void UIcontrol::Stopmedikitanim() {
    tween::scale(Medikitset, {.x = 0.8f, .y = 0.8f, .time = 0.01f, .ease = Ease::OutBounce});
    cancel(&UIcontrol::Scalemedikitmax);
}

Vec3 UIcontrol::WorldToNormalizedViewportPoint(const Camera& camera, Vec3 point) {
    const Vec3 v = camera.world_to_viewport(point);
    const float n = camera.near_plane;
    const float f = camera.far_plane;
    const float depth =
        camera.orthographic ? 2 * (v.z - n) / (f - n) - 1 : (f + n) / (f - n) - 2 * f * n / ((f - n) * v.z);
    return {v.x, v.y, depth};
}

Vec3 UIcontrol::NormalizedViewportToWorldPoint(const Camera& camera, Vec3 point) {
    const float n = camera.near_plane;
    const float f = camera.far_plane;
    const float ahead =
        camera.orthographic ? (point.z + 1) * (f - n) / 2 + n : (-2 * f * n / (f - n)) / (point.z - (f + n) / (f - n));
    return camera.viewport_to_world({point.x, point.y, ahead});
}

}  // namespace holdover
