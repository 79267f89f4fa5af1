/*
 * Leads the player through the first level one step at a time: looking round, aiming, zooming,
 * firing, and then the order to kill the rest. on_start puts up a welcome, and show_step picks one
 * method for each step. From aiming on, a step takes down hints of the step before as it brings in
 * its own. A ButtonHint ties a button to its arrow, glow, text and bubble, so that point_out can
 * show them together and retire can remove them.
 */
#include "engine/tween/tween.h"
#include "game/combat/cameras.h"
#include "game/combat/player.h"
#include "game/state/labels.h"
#include "game/state/ui_resolution_set.h"
#include "game/tutorial/hints.h"
#include "game/tutorial/lessons.h"

namespace holdover {
namespace {

using namespace hint;

// Positions in Bgs, so the order follows that list and not the lesson: KillBubble is second here
// but opens in the last step.
enum Bubble { IntroBubble, KillBubble, LookBubble, AimBubble, ZoomBubble, FireBubble };

constexpr float kBubbleWidth = 0.5f;
constexpr float kIntroStart = 2.5f;
constexpr float kIntroEnd = 5.5f;
// Until then a touch does not count as looking around.
constexpr float kIntroGrace = 7;
constexpr float kReminderDelay = 2;
constexpr float kHandSize = 1.5f;
constexpr float kStroke = 0.75f;
constexpr float kStrokeAndRest = 0.8f;

// A button's depth, before and behind the dark overlay.
constexpr float kInFront = -0.54f;
constexpr float kBehind = 10;

// There and back along one axis.
void swipe(ObjectRef hand, std::optional<float> tween::Axes::*axis, float there, float back) {
    tween::Axes stroke{.time = kStroke, .ease = Ease::Linear};
    for (const float place : {there, back}) {
        stroke.*axis = UIResolutionSet::newPosX(place);
        tween::move(hand, stroke);
        // Makes the second stroke wait for the first. It ends at 0.8 + 0.75 = 1.55, just before
        // the next swipe, which is due at 1.6.
        stroke.delay = kStrokeAndRest;
    }
}

}  // namespace

void Level1help::describe(Fields& f) {
    Lesson::describe(f);
    f("Alphascreen", Alphascreen);
    f("Medikitbtn", Medikitbtn);
    f("shipyardtext", shipyardtext);
    f("Slidetext", Slidetext);
    f("Docktext", Docktext);
    f("Zoomtext", Zoomtext);
    f("Firetext", Firetext);
    f("Killenemies", Killenemies);
    f("Arrow1", Arrow1);
    f("Arrow2", Arrow2);
    f("Arrow3", Arrow3);
    f("Glow1", Glow1);
    f("Glow2", Glow2);
    f("Glow3", Glow3);
    f("Slideobj", Slideobj);
    f("Slideimage", Slideimage);
    f("Taptocontinue", Taptocontinue);
    f("first_target", first_target_);
    f("reminder", reminder_);
}

void Level1help::on_create() {
    Mee = this;
    // The value is static and Level2help writes 30 into it, so this level has to set its own.
    Player::Availableinitialhealth = Player::kFullHealth;
}

void Level1help::on_start() {
    Lesson::on_start();
    for (const ObjectRef& text : {Slidetext, shipyardtext, Zoomtext, Docktext, Firetext, Killenemies}) hide_text(text);
    fade_evenly(shipyardtext, 1, 0.5f, kIntroStart);
    open_bubble(Bgs.at(IntroBubble), 0.4f, 0.45f, kIntroStart);
    for (const ObjectRef& part : {shipyardtext, Bgs[IntroBubble]})
        tween::scale(part, {.x = 0, .time = 0.05f, .delay = kIntroEnd, .ease = Ease::OutBack});
    Taptocontinue->set_active(false);
    let_touch(Medikitbtn, false);
    // teach_aiming does nothing while this is set. Makerunfalse is due at 7, which is 1.5 after
    // the welcome begins to go.
    Isnow = true;
    after(kIntroGrace, &Level1help::Makerunfalse);
}

void Level1help::show_step(int step) {
    switch (step) {
        case Look: return teach_looking();
        case TakeAim: return teach_aiming();
        case ZoomIn: return teach_zooming();
        case Shoot: return teach_firing();
        case ShotFired: return clear_the_view();
        case KillTheRest: return order_the_kills();
    }
}

void Level1help::teach_looking() {
    Slidetext->set_active(true);
    fade_evenly(Slidetext, 1, 0.5f, 1);
    for (const ObjectRef& part : {Slideobj, Slideimage}) resize(part, kHandSize, kQuick, 1);
    open_bubble(Bgs.at(LookBubble), kBubbleWidth, 0.45f, 1);
    Slideleft();
}

// Moves the hand along x, there and back, and then hands over to Slideright, which does the same
// along y and schedules this again, so the pair keeps itself going.
void Level1help::Slideleft() {
    swipe(Slideobj, &tween::Axes::x, -5.6f, -7.2f);
    after(2 * kStrokeAndRest, &Level1help::Slideright);
}

void Level1help::Slideright() {
    swipe(Slideobj, &tween::Axes::y, -4.5f, -3.86f);
    after(2 * kStrokeAndRest, &Level1help::Slideleft);
}

void Level1help::dim(float darkness) {
    // A fade still waiting from the last step would run against the new ones. If firing follows
    // zooming within 0.5, the old fade to 0.7 is still to come while this call heads for 0.5.
    tween::stop(Alphascreen);
    fade_evenly(Alphascreen, 0, kQuick);
    fade_evenly(Alphascreen, darkness, 0.25f, 0.5f);
    Alphascreen->set_active(true);
}

// The scope cannot be left before the first kill, and finding anyone through it is hard. So the view starts on him.
void Level1help::face_first_target() {
    const Vec3 eye = Player::Mee->object().position() + kUp * Player::kEyeHeight;
    const Vec3 angles = to_euler(look_rotation(first_target_->position() - eye));
    // The axes cross over: the camera's x takes the turn about the y axis, and its y takes the
    // tilt about x.
    Camfollow::Mee->x = signed_angle(angles.y);
    Camfollow::Mee->y = signed_angle(angles.x);
}

void Level1help::teach_aiming() {
    if (Isnow) return;
    dim(0.7f);
    face_first_target();
    for (const ObjectRef& part : {Slideobj, Slideimage}) resize(part, 0, 0.25f);
    hide_text(Slidetext, 0.25f);
    close_bubble(Bgs.at(LookBubble));

    show_arrow(Arrow1);
    open_bubble(Bgs.at(AimBubble), kBubbleWidth, kQuick);
    start_glow(Glow1, 0.6f, 0.5f);
    fade_evenly(Docktext, 1, 0.5f, 0.25f);
    place_button(Dock, kDockX);
}

// The button that has just been learnt is put out of use until the last step.
void Level1help::retire(const ButtonHint& learnt) {
    hide_arrow(learnt.arrow);
    end_glow(learnt.glow);
    hide_text(learnt.text, 0.25f);
    close_bubble(learnt.bubble);
    place_button(learnt.button, learnt.x, kBehind);
    // order_the_kills gives Zoom and Dock their touch back.
    let_touch(learnt.button, false);
}

// Whatever is put up here must be taken down by the next step. For Zoom, teach_firing passes the
// same six values to retire; a part left out there would stay on the screen.
void Level1help::point_out(const ButtonHint& next) {
    show_arrow(next.arrow);
    start_glow(next.glow, 0.7f, 0.6f);
    fade_evenly(next.text, 1, 0.5f, 0.25f);
    open_bubble(next.bubble, kBubbleWidth, 0.45f, 0.25f);
    place_button(next.button, next.x, kInFront);
}

void Level1help::teach_zooming() {
    dim(0.7f);
    retire({Dock, kDockX, Arrow1, Glow1, Docktext, Bgs.at(AimBubble)});
    point_out({Zoom, kZoomX, Arrow2, Glow2, Zoomtext, Bgs.at(ZoomBubble)});
}

void Level1help::teach_firing() {
    dim(0.5f);
    retire({Zoom, kZoomX, Arrow2, Glow2, Zoomtext, Bgs.at(ZoomBubble)});
    point_out({Fire, kFireX, Arrow3, Glow3, Firetext, Bgs.at(FireBubble)});
}

// Takes the Fire hint down without retire, so the button keeps its place until order_the_kills
// moves it behind.
void Level1help::clear_the_view() {
    hide_text(Firetext, 0.25f);
    close_bubble(Bgs.at(FireBubble));
    hide_arrow(Arrow3);
    end_glow(Glow3);
    Alphascreen->set_active(false);
    fade_evenly(reminder_, 1, 0.5f, kReminderDelay);
}

void Level1help::order_the_kills() {
    constexpr float kDelay = 2.15f;
    hide_text(reminder_, kQuick);
    place_button(Fire, kFireX, kBehind);
    let_touch(Zoom, true);
    let_touch(Dock, true);
    place_button(Swap, kSwapX, kInFront);
    place_button(Bulletset, kSwapX);
    fade_evenly(Killenemies, 1, 0.5f, kDelay);
    open_bubble(Bgs.at(KillBubble), 0.7f, 0.5f, kDelay);
}

}  // namespace holdover
