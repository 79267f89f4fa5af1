#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "game/combat/hud_parts.h"
#include "game/combat/melee.h"
#include "game/combat/player.h"
#include "game/combat/throwables.h"
#include "game/combat/tutorial_steps.h"
#include "game/combat/ui_control.h"
#include "game/combat/weapon_set.h"
#include "game/loadout/buyclick.h"
#include "game/missions/cover_movement.h"
#include "game/missions/disableplayer_ai.h"
#include "game/missions/leveltarget.h"
#include "game/state/loading.h"
#include "game/state/pause_screen.h"
#include "game/state/save_data.h"
#include "game/state/ui_resolution_set.h"
#include "platform/log.h"

namespace holdover {

// What differs between grenade mode and knife mode.
struct UIcontrol::Throwable {
    bool UIcontrol::*mode;
    int UIcontrol::*stock;
    void (Player::*show_icons)(bool);
    void (Player::*take_in_hand)();
    void (Buyclick::*open_shop)();
};

const UIcontrol::Throwable UIcontrol::kGrenade{&UIcontrol::Isbombs, &UIcontrol::Totalbombs, &Player::Checkbombs,
                                               &Player::Bombanim, &Buyclick::Bombup};
const UIcontrol::Throwable UIcontrol::kKnife{&UIcontrol::Isknifes, &UIcontrol::Totalknifes, &Player::Checkknifes,
                                             &Player::Knifeanim, &Buyclick::Knifeup};

namespace {

// From the tap on an icon until the throwable leaves the hand.
constexpr float kWindUp = 1;
constexpr float kPromptZ = -100;
// The takedown prompt stands this far above the opponent's middle, within these heights. Sideways it keeps inside
// the columns of buttons at the screen's sides, whose holders stand at this x of the design and move out with the
// screen's width while the buttons keep their size: so does the prompt's limit, this far inside them, which holds the
// dial clear of the ammunition plate, the column's widest part.
constexpr float kPromptLift = 1;
constexpr float kPromptLowest = -1.5f;
constexpr float kPromptHighest = 2.5f;
constexpr float kButtonColumn = 6.96f;
constexpr float kPromptInset = 3.12f;
// How far the orders' panel rises while a replay runs: its top comes a quarter of a unit below the screen's.
constexpr float kOrdersRaise = 1.75f;

template <class Message>
void tell_gun(const Message& message) {
    if (const ObjectRef gun = Weaponmanager::Mee ? Weaponmanager::Mee->current_gun() : ObjectRef()) send(gun, message);
}

bool shop_is_open() {
    return Buyclick::Mee && Buyclick::Mee->Buystatus != Buyclick::kNoPanel;
}

}  // namespace

void UIcontrol::on_frame() {
    if (shop_is_open() || Pausesetup->active_self()) Meleesetup->set_active(false);
    if (Meleesetup->active_self()) place_melee_prompt();
    if (Opponentmelee::Meleeopponent && Targetobjecttotrace)
        if (const ObjectRef enemy = Targetobjecttotrace->get<Checktargetposition>()->Targetobj)
            Targetposition = enemy->position();
}

void UIcontrol::place_melee_prompt() {
    Player& player = *Player::Mee;
    const ObjectRef opponent = Opponentmelee::Meleeopponent;
    if (MoveAIState::Isattacking || MoveAIState::Isenemyseen || player.is_aiming() || !opponent) {
        player.Ismeleeattack = false;
        Meleesetup->set_active(false);
        log::info("In active false 2nd");
        return;
    }
    const Vec3 seen = WorldToNormalizedViewportPoint(*player.Maincam->get<Camera>(), opponent->position());
    const Vec3 spot = NormalizedViewportToWorldPoint(*Cam, seen);
    // An opponent at the player's side is out of the picture; the prompt stays in it, clear of the buttons.
    const float reach = kButtonColumn * UIResolutionSet::Multiplier - kPromptInset;
    const float height = std::clamp(spot.y + kPromptLift, kPromptLowest, kPromptHighest);
    // Nor does it stand over a cover's marker, which it would hide and whose taps it would take for the takedown.
    const Object& dial = *Meleesetup->child("Melee");
    const float radius = dial.get<SphereCollider>()->radius() * std::abs(dial.world_scale().x);
    const Rect room{-reach, kPromptLowest, 2 * reach, kPromptHighest - kPromptLowest};
    const Vec2 place = clear_of_markers({std::clamp(spot.x, -reach, reach), height}, Vec2(0), radius, room);
    Meleesetup->set_position({place, kPromptZ});
}

std::vector<Rect> UIcontrol::shown_markers() const {
    std::vector<Rect> shown;
    for (const Ref<MarkerLift>& marker : markers_)
        if (marker && marker->object().is_active())
            if (const auto drawn = marker->drawn_on_hud()) shown.push_back(*drawn);
    return shown;
}

Vec2 UIcontrol::clear_of_markers(Vec2 place, Vec2 half, float radius, Rect bounds) const {
    // A ring or an icon that only touched a marker would crowd it.
    constexpr float kGap = 0.1f;
    const std::vector<Rect> shown = shown_markers();
    const auto covers = [&](Vec2 at) {
        return std::ranges::any_of(shown, [&](const Rect& area) {
            const Vec2 corner = Vec2(area.x, area.y) - half;
            const Vec2 nearest = glm::clamp(at, corner, corner + Vec2(area.width, area.height) + 2.0f * half);
            return distance(nearest, at) < radius + kGap / 2;
        });
    };
    if (!covers(place)) return place;
    const auto inside = [&](Vec2 at) {
        return at.x >= bounds.x && at.x <= bounds.x + bounds.width && at.y >= bounds.y &&
               at.y <= bounds.y + bounds.height;
    };
    const Vec2 clear = half + radius + kGap;
    std::optional<Vec2> best;
    for (const Rect& area : shown)
        for (const Vec2& at : {Vec2(area.x - clear.x, place.y), Vec2(area.x + area.width + clear.x, place.y),
                               Vec2(place.x, area.y - clear.y), Vec2(place.x, area.y + area.height + clear.y)})
            if (inside(at) && !covers(at) && (!best || distance(at, place) < distance(*best, place))) best = at;
    return best.value_or(place);
}

bool UIcontrol::lies_over_a_marker(const Rect& area) const {
    return std::ranges::any_of(markers_, [&](const Ref<MarkerLift>& marker) {
        if (!marker || !marker->object().is_active()) return false;
        const std::optional<Rect> drawn = marker->drawn_on_hud();
        return drawn && drawn->x < area.x + area.width && area.x < drawn->x + drawn->width &&
               drawn->y < area.y + area.height && area.y < drawn->y + drawn->height;
    });
}

std::vector<UIcontrol::Span> UIcontrol::covered_heights(Vec3 place, float half) const {
    std::vector<Span> covered;
    if (!controls_shown_) return covered;
    for (const Ref<SphereCollider>& button : buttons_) {
        if (!button->enabled() || !button->object().is_active()) continue;
        const Vec3 centre = button->world_center();
        const float reach = button->radius() * std::abs(button->object().world_scale().x) + half;
        const float across = place.x - centre.x;
        if (std::abs(across) >= reach) continue;
        const float rise = std::sqrt(reach * reach - across * across);
        covered.push_back({centre.y - rise, centre.y + rise});
    }
    return covered;
}

std::vector<UIcontrol::Span> UIcontrol::plated_heights(Vec3 place, Vec2 half) const {
    std::vector<Span> plated;
    if (!controls_shown_) return plated;
    for (const Ref<SpriteRenderer>& plate : plates_) {
        // One still faint, as the orders' panel is while it fades in or out, is not yet in the way.
        if (!plate->enabled() || !plate->object().is_active() || plate->color.a * plate->opacity < 0.5f) continue;
        const Vec3 centre = plate->object().position();
        const Vec2 reach = plate->size * glm::abs(Vec2(plate->object().world_scale())) / 2.0f + half;
        if (std::abs(place.x - centre.x) < reach.x) plated.push_back({centre.y - reach.y, centre.y + reach.y});
    }
    return plated;
}

bool UIcontrol::is_within(const std::vector<Span>& spans, float y) {
    return std::ranges::any_of(spans, [y](const Span& span) { return y > span.low && y < span.high; });
}

float UIcontrol::pushed_out_of(const std::vector<Span>& spans, float y, bool upward) {
    for (bool moved = true; moved;) {
        moved = false;
        for (const Span& span : spans)
            if (y > span.low && y < span.high) {
                y = upward ? span.high : span.low;
                moved = true;
            }
    }
    return y;
}

// Only what a button would cover is moved, and then onto no plate either, which would hide it as well.
Vec3 UIcontrol::clear_of_buttons(Vec3 place, float half, std::span<const Rect> keep_off) const {
    std::vector<Span> covered = covered_heights(place, half);
    if (!is_within(covered, place.y)) return place;
    std::ranges::copy(plated_heights(place, Vec2(half)), std::back_inserter(covered));
    for (const Rect& area : keep_off)
        if (std::abs(place.x - area.centre().x) < area.width / 2 + half)
            covered.push_back({area.y - half, area.y + area.height + half});

    const float middle = Cam->object().position().y;
    const float room = Cam->size - half;
    // On the screen first, then the nearest.
    const auto cost = [&](float y) { return std::pair{std::abs(y - middle) > room, std::abs(y - place.y)}; };
    std::optional<float> best;
    for (const Span& span : covered)
        for (const float y : {span.low, span.high})
            if (!is_within(covered, y) && (!best || cost(y) < cost(*best))) best = y;
    return {place.x, best.value_or(place.y), place.z};
}

Vec3 UIcontrol::raised_clear_of_buttons(Vec3 place, float half) const {
    std::vector<Span> covered = covered_heights(place, half);
    if (!is_within(covered, place.y)) return place;
    std::ranges::copy(plated_heights(place, Vec2(half)), std::back_inserter(covered));
    // Each rise may bring it onto a button or a plate higher up.
    place.y = pushed_out_of(covered, place.y, true);
    return place;
}

Vec3 UIcontrol::lowered_clear_of_plates(Vec3 place, float half) const {
    std::vector<Span> hidden = plated_heights(place, Vec2(half));
    // The pause button stands among the top plates and hides as much.
    const float middle = Cam->object().position().y;
    for (const Span& span : covered_heights(place, half))
        if ((span.low + span.high) / 2 > middle) hidden.push_back(span);
    hidden.push_back({middle + Cam->size - half, std::numeric_limits<float>::infinity()});
    // Each drop may bring it onto a plate lower down.
    place.y = pushed_out_of(hidden, place.y, false);
    return place;
}

Vec3 UIcontrol::lowered_under_plates(Vec3 place, Vec2 half) const {
    place.y = pushed_out_of(plated_heights(place, half), place.y, false);
    return place;
}

void UIcontrol::after_frame() {
    handle_development_keys();
    handle_input();
    hide_banner_under_orders();
    raise_orders_over_replay();
}

// From the moment the orders' panel starts to fade in, a headshot's banner and badge give way to it: a panel still
// faint would let them show through, and the badge's tip reaches above it.
void UIcontrol::hide_banner_under_orders() {
    const Tinted& panel = *orders_panel_;
    const bool orders_shown = Initialtext->is_active() && panel.color.a * panel.opacity > 0;
    for (const ObjectRef& part : {Headshottextobj, Headshotimage}) part->get<Renderer>()->set_enabled(!orders_shown);
}

// The replay of a shot keeps the bullet, and then the falling man, in the middle of its picture, and leaves the plates
// of play out. Orders that come in over the fall, or are still fading out as the shot is fired, stand in the plates'
// place at the top of the screen, clear of both, and go back down as play resumes. The banner of a won level takes
// that place when it comes: the orders, which stand in front of it, go back down rather than hide it.
void UIcontrol::raise_orders_over_replay() {
    const bool replay =
        Player::Mee && Player::Mee->Followbulletsetup->active_self() && !Levelcompletetext->object().active_self();
    for (const auto& [line, height] : orders_lines_) {
        Vec3 at = line->local_position();
        at.y = height + (replay ? kOrdersRaise : 0);
        line->set_local_position(at);
    }
}

void UIcontrol::handle_input() {
    if (Player::Mee->has_lost()) return;
    if (input::key_down(Key::Back) || input::key_down(Key::Backspace)) {
        if (in_tutorial()) return;
        handle_back_key();
    }
    for (const Touch& touch : input::touches()) handle_touch(touch);
}

void UIcontrol::handle_development_keys() {
    if (input::key_down(Key::F)) scene::load("Levelcomplete");
    if (input::key_down(Key::C)) {
        step_weapons(1);
        Showheadshottext();
    }
    if (input::key_down(Key::V)) step_weapons(-1);
    if (input::key_down(Key::Z)) zoom();
}

void UIcontrol::step_weapons(int step) {
    const int count = static_cast<int>(Weaponmanager::Mee->Weapons.size());
    if (Secondaryweapon + step < 1 || Primaryweapon + step >= count) return;
    Primaryweapon += step;
    Secondaryweapon += step;
    start(Changeweapon::Mee->Changeweaponnow(Primaryweapon, Secondaryweapon, 0));
    Weaponmanager::Mee->draw(Primaryweapon);
}

void UIcontrol::handle_back_key() {
    // A press that closes nothing is left to the exit dialog.
    if (Initialtext->is_active() || shop_is_open() || Pausesetup->active_self()) input::take_key(Key::Back);
    briefing_dismissed_ |= Initialtext->is_active();
    Initialtext->set_active(false);
    if (shop_is_open()) {
        Buyclick& shop = *Buyclick::Mee;
        if (shop.Buystatus == "Knife")
            shop.Knifedown();
        else if (shop.Buystatus == "Bomb")
            shop.Bombdown();
        else
            shop.Medikitdown();
    } else if (Pausesetup->active_self()) {
        // As the button does, it offers again a takedown offered before the pause: an offer kept through the pause
        // would have lost its prompt and would still block the next one.
        resume();
    }
    game_time::set_scale(1);
}

void UIcontrol::handle_touch(const Touch& touch) {
    // A finger that has gone, lifted or lost, presses and fires nothing.
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) return;
    const bool began = touch.phase == TouchPhase::Began;
    // Only what the HUD camera shows can be touched.
    const auto hit = physics::raycast(Cam->screen_ray(touch.position), physics::kUnlimited, Cam->culling);
    // Whatever it shows counts as the HUD, the target icons over enemies too: a tap that throws is no tap to move.
    if (began) Isclicked = hit.has_value();
    if (!hit) return;
    if (const auto button = hit->object->get<HudButton>()) button->press();

    // Nothing that blocks taps can end while time stands still, so a paused panel always takes them.
    const bool paused = game_time::scale() == 0;
    const bool busy = Player::Mee->Isrunning || Isreloading;
    const std::string name = hit->object->name;
    if (began && (paused || !(busy || Isdocking))) Clickcontrol(name, hit->object);
    if (touch.phase != TouchPhase::Moved && !busy && !paused) Continuousfire(name);
}

void UIcontrol::Clickcontrol(const std::string& Objname, ObjectRef Hitobject) {
    Isgunfire = false;
    if (Objname == "Zoom") return zoom();
    if (Objname == "Dock") return dock();
    if (Objname == "Swap") return swap();
    if (Objname == "Melee") return Meleenow();
    // Known to the HUD, though nothing restarts a level from it.
    if (Objname == "Restart") return;
    if (Hitobject->tag == "Bombicon") return throw_grenade(*Hitobject);
    if (Objname == "Checkbombs") return toggle(kGrenade, kKnife);
    if (Hitobject->tag == "Knifeicon") return throw_knife(*Hitobject);
    if (Objname == "Checkknifes") return toggle(kKnife, kGrenade);
    if (Objname == "Medikit") return use_medikit();
    if (Objname == "Tap") return finish_tutorial();
    if (Objname == "Pausebutton") return pause();
    if (Objname == "Resume") return resume();
    if (Objname == "Sound") return Pausesetup->get<Pausescreen>()->toggle_sound();
    if (Objname == "Home") {
        game_time::set_scale(1);
        open_through_loading("Menu");
    } else if (Objname == "Okbtn") {
        briefing_dismissed_ |= Initialtext->is_active();
        Initialtext->set_active(false);
        game_time::set_scale(1);
    }
}

void UIcontrol::Continuousfire(const std::string& Objname) {
    // A move that waits for him to duck must not find him up again: the aim view would stay behind.
    if (Objname != "Fire" || Iscontrol) return;
    Player& player = *Player::Mee;
    if (!player.is_aiming()) {
        if (player.is_rising()) return;
        player.Dockmove();
        Isfps = false;
        start(MakeIsfps());
    } else if (player.Maincam->active_self()) {
        // After the bullet camera he is still standing, but seen from behind.
        player.Nowenablefps();
    } else if (Isfps) {
        Isgunfire = true;
        tell_gun(msg::Gunfire{});
        if (!MoveAIState::Isattacking && !Issilentfire) Leveltarget::Mee->Checkforsilenmission();
    }
}

Routine UIcontrol::MakeIsfps() {
    co_await seconds(1);
    Isfps = true;
}

void UIcontrol::zoom() {
    Player::Mee->Nowenablefps();
    Isswaping = true;
    start(Zoomnow(0.1f));
    Iszoomclicked = !Iszoomclicked;
    if (Iszoomclicked) Helipadoutside();
    complete_tutorial_step<Level1help>(3);
    play_sound(Zoomsound);
}

Routine UIcontrol::Zoomnow(float sec) {
    co_await seconds(sec);
    tell_gun(msg::Zoom{});
    Isreloading = false;
    co_await seconds(1);
    Isswaping = false;
}

void UIcontrol::dock() {
    Player::Mee->Dockmove();
    Iszoomclicked = false;
    if (Isswaping) Isdocking = false;
}

void UIcontrol::swap() {
    Player& player = *Player::Mee;
    Isswaping = true;
    start(player.Swapweapon());
    const int previous = Weaponmanager::Changedweaponnumber;
    const int next = previous == Primaryweapon ? Secondaryweapon : Primaryweapon;
    start(Changeweapon::Mee->Changeweaponnow(next, previous, 0.5f));
    Weaponmanager::Mee->draw(next);
    // The new gun comes up at the hip.
    Iszoomclicked = false;
    play_sound(Swapsound);
    player.hide_target_icons();
    player.Hideweapon(true, 1);
}

void UIcontrol::toggle(const Throwable& kind, const Throwable& other) {
    Player& player = *Player::Mee;
    if (player.is_aiming() || Ischecked) return;
    leave_mode(other);
    if (this->*kind.stock < 1) {
        if (Buyclick::Mee && !Enablebombset::Mee->Isthorwn) ((*Buyclick::Mee).*kind.open_shop)();
    } else if (this->*kind.mode) {
        leave_mode(kind);
        player.Checkenemies();
        player.Hideweapon(true, 1);
    } else {
        this->*kind.mode = true;
        (player.*kind.show_icons)(true);
        (player.*kind.take_in_hand)();
        Meleesetup->set_active(false);
        if (&kind == &kKnife) complete_tutorial_step<Level2help>(2);
    }
    Ischecked = true;
    after(0.8f, &UIcontrol::Ischeckedfunc);
}

void UIcontrol::Ischeckedfunc() {
    Ischecked = false;
}

void UIcontrol::leave_mode(const Throwable& kind) {
    if (std::exchange(this->*kind.mode, false)) ((*Player::Mee).*kind.show_icons)(false);
}

void UIcontrol::throw_grenade(Object& icon) {
    icon.set_active(false);
    if (const auto target = icon.get<Checktargetposition>()) Targetposition = target->Targetpos;
    start(Enablebombset::Mee->Enablebombnow(kWindUp));
    Player::Mee->Bombthrowanim();
    Isbombs = false;
    Player::Mee->Checkbombs(false);
    spend_kit(UpgradepageState::Bombsavailable);
}

void UIcontrol::throw_knife(Object& icon) {
    if (icon.get<Checktargetposition>()) Targetobjecttotrace = icon;
    Player::Mee->Knifethrowanim();
    start(Enablebombset::Mee->Enableknifenow(kWindUp));
    Isknifes = false;
    Player::Mee->Checkknifes(false);
    spend_kit(UpgradepageState::Knifesavailable);
}

void UIcontrol::spend_kit(const char* key) {
    add_saved(key, -1);
    Checkvalues();
}

void UIcontrol::use_medikit() {
    if (Level2help::Mee) Level2help::Mee->Checkhelp(2);
    if (Totalmedikits < 1) {
        if (Buyclick::Mee) Buyclick::Mee->Medikitup();
    } else if (Player::Mee->Health < Player::kFullHealth) {
        RefillHealth();
        spend_kit(UpgradepageState::Medikitavailable);
        Stopmedikitanim();
    }
}

void UIcontrol::RefillHealth() {
    log::info("++++ RefillHealth");
    Player& player = *Player::Mee;
    player.Health = player.Initialhealth = Player::kFullHealth;
    player.temp = 1;
    player.Checkhealth(0);
    player.Hidelowhealth();
    play_sound(heal_sound);
}

void UIcontrol::Enablemelee() {
    Meleesetup->set_active(true);
    place_melee_prompt();
}

void UIcontrol::Meleenow() {
    Meleeclick& dial = *Rotateparent->get<Meleeclick>();
    dial.Checkstatus();
    Meleefail = !dial.Ismeleenow;
    Meleetypeattack = Meleefail ? 0 : InitialMeleetypeattack;
    Meleesetup->set_active(false);
    Alphascreen->set_active(true);
    Player::Mee->Ismeleeattack = true;
    start(Player::Mee->Enablemelee());
    if (!Meleefail) complete_tutorial_step<Level2help>(5);
}

void UIcontrol::finish_tutorial() {
    if (Level1help::Mee) return open_through_loading("Helplevel2");
    if (!Level2help::Mee) return;
    UpgradepageState::Isfromhelplevel = true;
    save::set_string(PremenuState::Isshown, "true");
    open_through_loading("Menu");
}

void UIcontrol::pause() {
    Player::Mee->hide_target_icons();
    Disablecontrols();
    Pausesetup->set_active(true);
}

void UIcontrol::resume() {
    Pausesetup->set_active(false);
    return_to_play();
}

void UIcontrol::return_to_play() {
    Player& player = *Player::Mee;
    // What is still in the hand during a throw has been spent.
    if (player.Knifeobj->active_self() && Isknifes) player.Checkknifes(true);
    if (player.Bombobj->active_self() && Isbombs) player.Checkbombs(true);
    Enablecontrols();
    // The crosshair is the scope's picture, which a shotgun in the hands has none of.
    if (Crosshairimage && Iszoomclicked && Weaponmanager::Mee->gun_has_scope()) Crosshairimage->set_active(true);
    player.Ismeleeattack = false;
    // With a throwable in hand no takedown is offered: choosing one hides the prompt.
    if (!Isknifes && !Isbombs) player.Checkenemies();
}

}  // namespace holdover
