// How the result screen's panels build up, piece by piece, and the sounds that go with them.

#include <array>

#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/state/result_screen.h"
#include "game/state/ui_resolution_set.h"

namespace holdover {
namespace {

constexpr float kCoinButtonX = 4.61f;

// A holder without an AudioSource stays silent, but the holder itself must exist, which find_parts
// has seen to for the parts.
void play_sound_of(ObjectRef holder) {
    if (const Ref<AudioSource> source = holder->get<AudioSource>()) source->play();
}

}  // namespace

// Queues all the fades at once, so the delays alone set the order of appearance, not the place in
// the list. {Completetext, .2, .6} starts at 0.6 seconds and is opaque at 0.8. The parts must have
// been made transparent before, which hide_panels does.
void Checklevelstatus::fade_in(std::initializer_list<Entrance> entrances, Ease ease) {
    for (const auto& [part, time, delay] : entrances)
        tween::fade(part, {.a = 1, .time = time, .delay = delay, .ease = ease});
}

// The trimmings come with either panel, and the coin button last of all.
void Checklevelstatus::slide_in_coins(float delay) const {
    fade_in({{Fg1, .01, 1.15}, {Fg2, .01, 1.3}, {Fg3, .01, 1.45}, {Fbg, .01, 1.6}});
    // With a delay of 3 the button arrives at 3.5 seconds, after the win panel's last fade ends at
    // 2.75; with 2 it arrives at 2.5, just as the fail panel's last buttons are fully in.
    tween::move(Cashbtn,
                {.x = UIResolutionSet::newPosX(kCoinButtonX), .time = 0.5f, .delay = delay, .ease = Ease::Linear});
}

// Fades the direct children of the groups and not the groups themselves. on_create calls this,
// ahead of the entrances that on_start sets going.
void Checklevelstatus::hide_panels() const {
    for (const ObjectRef& group : {Victoryset, Completegroup, Failgroup, Trimmings, Beatset})
        for (const ObjectRef& piece : group->children()) tween::fade(piece, {.a = 0, .time = 0.001f});
}

// The score rows follow each other at 0.15 seconds, each value 0.05 after its caption: headshots
// at 1.5 and 1.55, kills at 1.65 and 1.7. A row added to the list should keep that step and stay
// ahead of the buttons at 2.5.
void Checklevelstatus::enter_win_panel() {
    // clang-format off
    fade_in({
        {Bg, .01, .5}, {Completetext, .2, .6}, {Pop2, .01, .8}, {Showbg, .2, 1.25},
        {Patch1, .2, .55}, {Patch2, .2, .65}, {Patch3, .2, .75}, {Patch4, .2, .85}, {Patch5, .2, .95},
        {gunBg, .2, .5}, {gun1, .2, .6}, {gun2, .2, .7}, {gun3, .2, .8},
        {Headshottext, .2, 1.5},   {Assignheadshottext, .2, 1.55},
        {Killedtext, .2, 1.65},    {Assignkilledtext, .2, 1.7},
        {Durationtext, .2, 1.8},   {Assigndurationtext, .2, 1.85},
        {Accuracytext, .2, 1.95},  {Assignaccuracytext, .2, 2},
        {Timebonustext, .2, 2.1},  {Assigntimebonustext, .2, 2.15},
        {Continue, .25, 2.5}, {home, .25, 2.5}, {Offers, .25, 2.5},
    });
    // clang-format on
    // Each star is blown up, drops back bouncing, shows and spins once.
    const std::array stars{Headshotstar, Killedstar, Durationstar, Accuracystar, Timebonusstar};
    for (const ObjectRef& star : stars) tween::scale(star, {.x = 10, .y = 10, .time = 0.01f, .ease = Ease::Linear});
    for (const ObjectRef& star : stars) tween::scale(star, {.x = 1, .y = 1, .time = 0.5f, .ease = Ease::OutBounce});
    for (const ObjectRef& star : stars) tween::fade(star, {.a = 1, .time = 0.2f, .ease = Ease::Linear});
    // A whole turn, so the star ends at the angle it started from.
    for (const ObjectRef& star : stars) tween::rotate_by(star, {.z = -360, .time = 0.5f, .ease = Ease::Linear});
    slide_in_coins(3);

    play_sound_of(Completegroup);
    after(0.15f, &Checklevelstatus::Moneysoundfunc1);
    after(0.75f, &Checklevelstatus::Playtypesound);
}

void Checklevelstatus::enter_fail_panel(bool with_skip_offer) {
    // clang-format off
    fade_in({
        {FBg, .01, .5}, {FCompletetext, .2, .6}, {FShowbg, .2, 1.1},
        {FPatch1, .2, .1},  {Fskull, .2, .1},  {FKilledtext, .2, 0},      {FAssignkilledtext, .2, 0},
        {FPatch2, .2, .13}, {Fhead, .2, .19},  {FHeadshottext, .2, 0},    {FAssignheadshottext, .2, 0},
        {FPatch3, .2, .16}, {Ftime, .2, .16},  {FDurationtext, .2, 1.5},  {FAssigndurationtext, .2, 0},
        {FPatch4, .2, .19}, {Fstar, .2, .13},  {FAccuracytext, .2, 1.65}, {FAssignaccuracytext, .2, 0},
        {FStamp, .05, 1.7}, {FContinue, .25, 2}, {Fskip, .25, 2.25}, {Fquit, .25, 2.25}, {FOffers, .25, 2.25},
    });
    // clang-format on
    tween::scale_from(FStamp, {.x = 2, .y = 2, .time = 0.12f, .delay = 1.62f, .ease = Ease::InQuad});
    slide_in_coins(2);
    // Even when switched off, the skip button still serves close_up_fail_row, which measures its
    // position and collider.
    Fskip->set_active(with_skip_offer);
    if (with_skip_offer)
        tween::fade(Fskip, {.a = 1, .time = 0.5f, .delay = 0.95f, .ease = Ease::Linear});
    else
        close_up_fail_row();

    play_sound_of(Failgroup);
    // The stamp shrinks into place from 1.62 to 1.74 seconds, so its sound has to move along with
    // that tween.
    after(1.7f, &Checklevelstatus::Playstampsound);
    after(0.35f, &Checklevelstatus::Playtypesound);
}

// Without the skip the row would have a hole in it: home and the extra coins move over to the retry, the coins
// ending where the skip would have ended.
void Checklevelstatus::close_up_fail_row() const {
    // Takes the collider to be centred on the button: a centre at 3 and a width of 2 give an edge
    // at 4. Both buttons measured here need a BoxCollider.
    const auto right_edge = [](const Object& button) {
        return button.position().x + button.get<BoxCollider>()->size().x / 2;
    };
    // If the skip ends at 6 and the video button at 4.5, both parts move by 1.5. The video button
    // is a child of FOffers, so it travels with it and ends at 6.
    const float shift = right_edge(*Fskip) - right_edge(*FOffers->child("Watchvideobutton"));
    for (const ObjectRef& part : {Fquit, FOffers}) part->set_position(part->position() + Vec3(shift, 0, 0));
}

// The pictures fade from 0.15 to 0.3 seconds while the set slides off from 0.25 to 0.4. Nothing is
// switched off here; that is left to the caller.
void Checklevelstatus::Hidevictorypage() const {
    tween::move(Victoryset, {.y = 30, .time = 0.15f, .delay = 0.25f});
    for (const ObjectRef& piece : {Victorypopupbg, Character, Eliminatedimg})
        tween::fade(piece, {.a = 0, .time = 0.15f, .delay = 0.15f});
}

void Checklevelstatus::Beatpopupopen() const {
    fade_in({{Beatbg, .25, .3},
             {Beatpopupbg, .25, .35},
             {User1, .25, .4},
             {User2, .25, .45},
             {Sharebtn, .25, .5},
             {Beatclose, .25, .5}},
            Ease::OutExpo);
    // The slide and the last of the fades both end at 0.75 seconds, so the popup settles as a
    // whole.
    tween::move(Beatset, {.y = 0, .time = 0.5f, .delay = 0.25f, .ease = Ease::Linear});

    tween::fade(Completegroup, {.a = 0, .time = 0.25f, .delay = 0.15f});
}

// The screen's buttons make no sound of their own: the panels carry all of its cues.
void Checklevelstatus::tap_punch(ObjectRef button) {
    tween::punch_scale(button, {.x = 0.1f, .y = 0.1f, .time = 0.15f, .ease = Ease::Spring});
}

// The negative amounts make the button dip inwards first. Its 0.75 seconds fit within the second
// that leave waits before the scene changes.
void Checklevelstatus::Buttonanim(ObjectRef button) {
    tween::punch_scale(button, {.x = -0.25f, .y = -0.25f, .time = 0.75f, .ease = Ease::Linear});
}

// The delayed cues are started through after, which is given a member function, so each has a
// small method of its own.
void Checklevelstatus::Playtypesound() {
    play_sound_of(Typesound);
}

void Checklevelstatus::Moneysoundfunc1() {
    play_sound_of(Moneysound1);
}

void Checklevelstatus::Playstampsound() {
    play_sound_of(Stampsound);
}

}  // namespace holdover
