/*
 * Teaches healing, drawing and throwing a knife, moving and the takedown, and then announces the
 * reward. on_create sets the health and supplies that the lesson depends on, and show_step runs
 * one method for each step, which swaps the last step's hints for new ones. Three steps point at
 * things in the world, so after_frame keeps their arrows beside the targets. The medikit's pulse
 * is a pair of timers that call each other until the next step cancels them.
 */
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/combat/melee.h"
#include "game/combat/player.h"
#include "game/combat/ui_control.h"
#include "game/state/labels.h"
#include "game/state/save_data.h"
#include "game/state/ui_resolution_set.h"
#include "game/tutorial/hints.h"
#include "game/tutorial/lessons.h"

namespace holdover {
namespace {

using namespace hint;

// Positions in Bgs. pass_on closes the bubble one below the new one, so KnifeBubble to MeleeBubble
// must stay consecutive. RewardBubble stands apart and does not go through pass_on.
enum Bubble { HealBubble, KnifeBubble, ThrowBubble, MoveBubble, MeleeBubble, RewardBubble = 6 };

constexpr float kNarrowBubble = 0.5f;
constexpr float kWideBubble = 0.7f;
constexpr float kStartingHealth = 30;
constexpr float kWound = 60;
constexpr int kKnives = 3;
constexpr int kMedikits = 1;
constexpr float kPulse = 0.35f;
constexpr float kPulseAndRest = 0.4f;
constexpr float kKnifeX = 1.1f;
constexpr float kKnifeGlowX = 1.14f;
constexpr float kBombX = -1.9f;
constexpr float kHudFarPlane = 1000;

// Puts the arrow on the HUD beside something in the world.
void follow(ObjectRef arrow, ObjectRef target, Vec2 offset) {
    if (!target) return;
    const Camera& eye = *Player::Mee->Maincam->get<Camera>();
    // The main camera turns the world point into a place on the screen, and the HUD camera turns
    // that into a place in the HUD, where the arrow is.
    const Vec3 seen = UIcontrol::WorldToNormalizedViewportPoint(eye, target->position());
    const Vec2 spot(UIcontrol::NormalizedViewportToWorldPoint(*UIcontrol::Mee->Cam, seen));
    // A point behind the camera can still yield a place on the screen, so the sign of its depth
    // decides whether the arrow's pictures are shown.
    const bool in_front = eye.world_to_viewport(target->position()).z > 0;
    arrow->set_position({spot + offset, 0});
    // In a cut-away the cover camera's picture is not the one on the screen.
    for (const ObjectRef& picture : arrow->children())
        picture->set_active(in_front && UIcontrol::Mee->controls_shown());
}

void slide_to(ObjectRef object, float design_x, float time, float delay) {
    const float x = UIResolutionSet::newPosX(design_x);
    tween::move(object, {.x = x, .time = time, .delay = delay, .ease = Ease::Linear, .local = true});
}

}  // namespace

void Level2help::describe(Fields& f) {
    Lesson::describe(f);
    f("Bomb", Bomb);
    f("Medikit", Medikit);
    f("Knife", Knife);
    f("Canmoveobj", Canmoveobj);
    f("Healtext", Healtext);
    f("Knifetext", Knifetext);
    f("Checkknifetext", Checkknifetext);
    f("Movetext", Movetext);
    f("Meleetext", Meleetext);
    f("Rewardtext", Rewardtext);
    f("Arrow0", Arrow0);
    f("Arrow1", Arrow1);
    f("Arrow2", Arrow2);
    f("Arrow3", Arrow3);
    f("Arrow4", Arrow4);
    f("Glow1", Glow1);
    f("Tap", Tap);
}

void Level2help::on_create() {
    Mee = this;
    Player::Availableinitialhealth = kStartingHealth;
    // Whatever counts the save held are replaced: the lesson starts with three knives and one
    // medikit.
    save::set_int(UpgradepageState::Knifesavailable, kKnives);
    save::set_int(UpgradepageState::Medikitavailable, kMedikits);
}

void Level2help::on_start() {
    Lesson::on_start();
    // The HUD draws nothing while it settles.
    UIcontrol::Mee->Cam->far_plane = 0;
    after(1, &Level2help::Makefieldview);
    for (const ObjectRef& text : {Healtext, Knifetext, Checkknifetext, Movetext, Meleetext, Rewardtext})
        hide_text(text);
    Tap->set_active(false);
    // Arriving there ahead of its step would leave that step with nowhere to go.
    Canmoveobj->set_active(false);
    // Scalemedikitmin gives the touch back once the healing step begins to pulse.
    let_touch(Medikit, false);
}

void Level2help::Makefieldview() {
    UIcontrol::Mee->Cam->far_plane = kHudFarPlane;
}

// The camera and the targets can move, so the current step's arrow is placed anew each time. The
// offset is added in the HUD: the throwing arrow stands 3 to the right of the opponent. Without a
// target the arrow stays where it was.
void Level2help::after_frame() {
    if (Helpcount == ThrowKnife) follow(Arrow2, Opponentmelee::Meleeopponent, {3, 0});
    if (Helpcount == Move) follow(Arrow3, Canmoveobj, {-1, 0.5f});
    if (Helpcount == Takedown) follow(Arrow4, Opponentmelee::Meleeopponent, {2, 2});
}

void Level2help::show_step(int step) {
    switch (step) {
        case Heal: return teach_healing();
        case DrawKnife: return teach_drawing();
        case ThrowKnife: return teach_throwing();
        case Move: return teach_moving();
        case Takedown: return teach_takedown();
        case Reward: return reward();
    }
}

void Level2help::teach_healing() {
    fade_evenly(Healtext, 1, 0.5f, 1);
    show_arrow(Arrow0, 1);
    Player::Mee->Checkhealth(kWound);
    open_bubble(Bgs.at(HealBubble), kNarrowBubble, 0.35f, 0.75f);
    after(1, &Level2help::Scalemedikitmin);
}

// One half of the pulse: down to 0.8 here and back to 1 in Scalemedikitmax, with a full beat every
// 0.8. The first call comes 1 after the step begins and makes the medikit touchable; later ones
// merely repeat that.
void Level2help::Scalemedikitmin() {
    let_touch(Medikit, true);
    tween::scale(Medikit, {.x = 0.8f, .y = 0.8f, .time = kPulse, .ease = Ease::OutBack});
    after(kPulseAndRest, &Level2help::Scalemedikitmax);
}

void Level2help::Scalemedikitmax() {
    tween::scale(Medikit, {.x = 1, .y = 1, .time = kPulse, .ease = Ease::OutBounce});
    after(kPulseAndRest, &Level2help::Scalemedikitmin);
}

void Level2help::teach_drawing() {
    // Has to come before the medikit is put to rest below. A pulse still pending would shrink it
    // and make it touchable again.
    cancel_all();
    hide_arrow(Arrow0);
    hide_text(Healtext, kQuick);
    close_bubble(Bgs.at(HealBubble));
    // The pulse may have been stopped while the medikit was small.
    resize(Medikit, 1, kQuick);
    let_touch(Medikit, false);

    slide_to(Knife, kKnifeX, kQuick, 0.5f);
    fade_evenly(Knifetext, 1, 0.5f, 0.5f);
    show_arrow(Arrow1, 0.5f);
    slide_to(Glow1, kKnifeGlowX, 0.015f, 1);
    resize(Glow1, 0.4f, 0.5f, 0.5f);
    open_bubble(Bgs.at(KnifeBubble), kNarrowBubble, 0.45f);
    start_glow(Glow1, 0.4f, 0.3f);
}

// The steps that point into the world hand over from one bubble to the next in the same way.
void Level2help::pass_on(ObjectRef old_text, ObjectRef new_text, int new_bubble) {
    hide_text(old_text, kQuick);
    // When ThrowBubble, 2, is new, this closes KnifeBubble, 1.
    close_bubble(Bgs.at(new_bubble - 1));
    fade_evenly(new_text, 1, kQuick, 0.25f);
    open_bubble(Bgs.at(new_bubble), kWideBubble, 0.35f);
}

void Level2help::teach_throwing() {
    end_glow(Glow1);
    let_touch(Knife, false);
    hide_arrow(Arrow1);
    show_arrow(Arrow2, 0.5f);
    pass_on(Knifetext, Checkknifetext, ThrowBubble);
}

void Level2help::teach_moving() {
    // Switched off since on_start; from here on the place that Arrow3 points to can be reached.
    Canmoveobj->set_active(true);
    hide_arrow(Arrow2);
    show_arrow(Arrow3, 1);
    pass_on(Checkknifetext, Movetext, MoveBubble);
}

void Level2help::teach_takedown() {
    hide_arrow(Arrow3);
    show_arrow(Arrow4, 0.5f);
    pass_on(Movetext, Meleetext, MeleeBubble);
}

void Level2help::reward() {
    constexpr float kFrom = 9;
    constexpr float kUntil = 11.25f;
    hide_arrow(Arrow4);
    hide_text(Meleetext, 0.05f);
    close_bubble(Bgs.at(MeleeBubble));

    // The whole announcement is queued now. The text comes in at 9 and goes at 11.25; the first
    // fade is over at 9.5, so the two do not work against each other.
    fade_evenly(Rewardtext, 1, 0.5f, kFrom);
    fade_evenly(Rewardtext, 0, 0.05f, kUntil);
    open_bubble(Bgs.at(RewardBubble), kWideBubble, 0.35f, kFrom);
    close_bubble(Bgs[RewardBubble], 0.35f, kUntil);

    const std::pair<ObjectRef, float> places[] = {{Zoom, kZoomX}, {Swap, kSwapX},      {Fire, kFireX},
                                                  {Dock, kDockX}, {Bulletset, kSwapX}, {Bomb, kBombX}};
    for (const auto& [holder, x] : places) place_button(holder, x);
    // The last kill has to be a shot: only the bullet camera leads on from here.
    let_touch(Knife, false);
    let_touch(Bomb, false);
}

}  // namespace holdover
