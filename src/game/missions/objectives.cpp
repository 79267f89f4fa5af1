// The move points that carry a mission: planting a bomb, defusing one, and extraction.
#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/tween/tween.h"
#include "game/combat/helpers.h"
#include "game/combat/player.h"
#include "game/combat/ui_control.h"
#include "game/missions/cover_movement.h"
#include "game/missions/cutaway.h"
#include "game/missions/finishinganim.h"
#include "game/missions/leveltarget.h"

namespace holdover {
namespace {

// From entering the point to setting to work there.
constexpr float kSettleTime = 1;

constexpr float kPlantSoundDelay = 0.8f;
constexpr float kPlantingTime = 5;
constexpr float kRunBeforeCloseUp = 1.65f;
constexpr float kCloseUpBeforeBlast = 1.25f;
constexpr float kCloseUpTimeScale = 0.5f;
constexpr float kBlastTime = 5;
// The close-up's place beside, above and beyond the player, as seen from the bomb.
const Vec3 kCloseUpOffset{2.2f, 0.6f, 5.5f};
// How much further to the side it stands while the camera is still behind the player.
constexpr float kOvertakingWidening = 1.5f;

constexpr float kDefusalTime = 3;
constexpr float kDefusedSoundDelay = 4;
constexpr float kWinAfterDefusal = 2;
constexpr float kBeepPeriod = 1.25f;
constexpr float kFailAfterBlast = 3;
constexpr float kBlastLift = 3;

constexpr float kPickUpRunTime = 1;

void knock_over(Object& camera) {
    const float height = camera.position().y;
    tween::shake_position(camera, {.x = 1, .y = 0.5f, .time = 0.75f});
    tween::shake_position(camera, {.x = 0.25f, .y = 0.25f, .time = 0.75f, .delay = 1});
    tween::move(camera, {.y = height + kBlastLift, .time = 1, .ease = Ease::OutBounce});
    tween::move(camera, {.y = height, .time = 1, .delay = 1, .ease = Ease::OutBounce});
    tween::rotate_by(camera, {.z = 300, .time = 4, .delay = 0.5f, .ease = Ease::OutBounce});
}

}  // namespace

bool Disablecollider::is_ticking() const {
    return Bombobj && Bombobj->active_self();
}

void Disablecollider::prepare_objective() {
    if (is_ticking()) after(static_cast<float>(Leveltarget::Mee->Timeseconds), &Disablecollider::Bombblast);
    if (Cameraobj) Cameraobj->set_active(false);
}

bool Disablecollider::is_objective() const {
    const std::string& name = object().name;
    return name == "Bombplace" || name == "Bombdiffuse" || name == "Extractionpoint";
}

void Disablecollider::begin_objective() {
    if (object().name == "Bombplace" && !is_ticking()) {
        after(kSettleTime, &Disablecollider::Placebomb);
        Player::Mee->Isbombplace = true;
        object().name = "Bombplaced";
    } else if (object().name == "Bombdiffuse" && is_ticking()) {
        after(kSettleTime, &Disablecollider::Diffuseit);
        Player::Mee->Isbombplace = true;
    } else if (object().name == "Extractionpoint" && Nextpointtogo && Nextpointtogo->active_self()) {
        start(extract());
    } else if (object().name == "Extractionpoint" && Finishinganim::Mee) {
        after(kSettleTime, &Disablecollider::Showfinishinganim);
    } else {
        return;
    }
    // Otherwise he could raise his gun, or run off, in the second before the work starts.
    UIcontrol::Mee->Disablecontrols();
}

// The steps of a mission stop once the player has died, been spotted or run out of time: the loss has been reported,
// and a later win would overwrite it on the result screen.
void Disablecollider::Placebomb() {
    if (Player::Mee->has_lost()) return;
    Bombobj->set_active(true);
    Player::Mee->Bombplant();
    after(kPlantingTime, &Disablecollider::Escapefromthere);
    if (const auto source = object().get<AudioSource>()) {
        source->clip = Bombplantsound;
        source->play(kPlantSoundDelay);
    }
}

void Disablecollider::Escapefromthere() {
    if (Player::Mee->has_lost()) return;
    run_on();
    start(escape());
}

void Disablecollider::run_on() {
    Leveltarget::Mee->Stoptimer = true;
    AIMOVE::Mee->Movetopos(Nextpointtogo->position());
}

Routine Disablecollider::escape() {
    co_await seconds(kRunBeforeCloseUp);
    game_time::set_scale(kCloseUpTimeScale);
    Player::Mee->Iscamclose = true;
    start(keep_bomb_in_view());
    co_await seconds(kCloseUpBeforeBlast);
    detonate();
    co_await next_frame();
    Makelevelcomplete();
    co_await seconds(kBlastTime);
    if (Explosionobj) Explosionobj->set_active(false);
}

// The close-up looks past the player at the bomb, whichever way he turns. The camera overtakes him on the side it is
// already on: crossing over would take it through his head.
Routine Disablecollider::keep_bomb_in_view() {
    const Object& runner = Player::Mee->object();
    Vec3 offset = kCloseUpOffset;
    if (dot(Player::Mee->Maincam->position() - runner.position(), runner.rotation() * kRight) < 0) offset.x = -offset.x;
    for (;;) {
        const Vec3 player = runner.position();
        const Quat outward = from_euler({0, yaw_of(player - object().position()), 0});
        // Until the camera is well past him the anchor stands wider, so that the glide swings round him instead of
        // brushing his shoulder on the way by.
        const float ahead = dot(Player::Mee->Maincam->position() - player, outward * kForward);
        Vec3 placed = offset;
        placed.x *= 1 + kOvertakingWidening * std::clamp(1 - ahead / offset.z, 0.0f, 1.0f);
        Player::Mee->Bombcamclose->set_position(player + outward * placed);
        co_await next_frame();
    }
}

// Nothing is left to do at a bomb that has gone off, so its point stays closed.
void Disablecollider::detonate() {
    Times = 0;
    Disablecanmove();
    if (Bombobj) Bombobj->set_active(false);
    if (!Explosionobj) return;
    Explosionobj->set_active(true);
    if (const auto source = Explosionobj->get<AudioSource>()) source->play();
}

void Disablecollider::Diffuseit() {
    Showfinishinganim();
    after(kDefusalTime, &Disablecollider::Bombdiffused);
}

void Disablecollider::Showfinishinganim() {
    if (!Finishinganim::Mee || Player::Mee->has_lost()) return;
    Finishinganim::Mee->Showfinalanim();
    play_on(object(), working_sound_, true);
    after(kDefusedSoundDelay, &Disablecollider::Diffusedsoundnow);
}

void Disablecollider::Bombdiffused() {
    if (Player::Mee->Isplayerdead) return;
    Leveltarget::Mee->Stoptimer = true;
    cancel(&Disablecollider::Bombblast);
    after(kWinAfterDefusal, &Disablecollider::Makelevelcomplete);
}

void Disablecollider::Diffusedsoundnow() {
    play_on(object(), Bombdiffuse);
}

void Disablecollider::Bombtimer() {
    // The bullet camera has cancelled the range test along with the countdown.
    watch_surroundings();
    // A point without a bomb, or whose bomb has not been planted, has no countdown to take up again.
    if (!is_ticking()) return;
    after(Leveltarget::Mee->targetseconds, &Disablecollider::Bombblast);
    // Nor would its last seconds be heard: the warning that starts the beeps comes only once.
    if (beeping_) after(kBeepPeriod, &Disablecollider::Playbombtimersound);
}

// A beep is a one-shot that leaves the source's clip alone, so that it neither cuts off nor takes over the sound that
// loops under the cut-scene, nor the one that follows a defusal.
void Disablecollider::Playbombtimersound() {
    beeping_ = true;
    after(kBeepPeriod, &Disablecollider::Playbombtimersound);
    if (const auto source = object().get<AudioSource>()) source->play_once(Bombtimersound);
}

void Disablecollider::Bombblast() {
    // A defusal that is still under way has come too late, and a bomb that has gone off beeps no more.
    cancel_all();
    if (const auto source = object().get<AudioSource>()) source->stop();
    if (Finishinganim::Mee) Finishinganim::Mee->break_off();

    detonate();
    UIcontrol::Mee->Disablecontrols();
    after(kFailAfterBlast, &Disablecollider::Makelevelfail);
    if (!Cameraobj) return;
    cut_to(*Cameraobj);
    knock_over(*Cameraobj);
}

Routine Disablecollider::extract() {
    co_await seconds(kSettleTime);
    run_on();
    co_await seconds(kPickUpRunTime);
    Makelevelcomplete();
}

void Disablecollider::Makelevelcomplete() {
    if (!Player::Mee->has_lost()) UIcontrol::Mee->Showlevelcompleted();
}

void Disablecollider::Makelevelfail() {
    UIcontrol::Mee->Showlevelfail();
}

}  // namespace holdover
