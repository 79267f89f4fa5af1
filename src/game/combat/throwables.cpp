#include "game/combat/throwables.h"

#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "game/combat/helpers.h"
#include "game/combat/player.h"
#include "game/combat/ui_control.h"
#include "game/missions/disableplayer_ai.h"
#include "game/missions/move_ai.h"
#include "game/state/save_data.h"

namespace holdover {
namespace {

// Where a throwable leaves the hand, from the centre of the player's body.
const Vec3 kRelease{0.25f, 0.6f, 0.4f};
// A launch blocks the next for this long.
constexpr float kRelaunchSeconds = 0.5f;

// The grenade comes down this far below the tapped spot.
constexpr float kLandingDrop = 0.5f;
constexpr float kLandingHeight = 0.38f;
constexpr float kFuseSeconds = 1.05f;
// It is put back in its pool this long after the blast.
constexpr float kAfterBlastSeconds = 0.75f;
constexpr float kSmokeSeconds = 4;
constexpr float kContactRadius = 2;
constexpr float kBlastRadius = 1;
constexpr float kCorpseLift = 4000;
// The thrower takes this share of a blast.
constexpr float kSelfDamage = 1.0f / 30;

constexpr float kKnifeSpeed = 30;
constexpr float kKnifeDamage = 1000;
// It aims this much higher at a man who is not hiding.
constexpr float kUprightRise = 0.25f;
constexpr float kKnifeReach = 0.01f;
// The first knife of a level is filmed at this time scale, for this much game time.
constexpr float kFirstKnifeScale = 0.25f;
constexpr float kFirstKnifeSlowSeconds = 0.25f;

}  // namespace

void Enablebombset::describe(Fields& f) {
    f("Bombs", Bombs);
    f("Knifes", Knifes);
}

Routine Enablebombset::Enablebombnow(float sec) {
    co_await seconds(sec);
    launch(Bombs, UpgradepageState::Bombsavailable);
}

Routine Enablebombset::Enableknifenow(float sec) {
    co_await seconds(sec);
    launch(Knifes, UpgradepageState::Knifesavailable);
}

void Enablebombset::launch(const std::vector<ObjectRef>& pool, const char* kit_key) {
    const auto free = std::ranges::find_if(pool, [](const ObjectRef& entry) { return !entry->active_self(); });
    Player& player = *Player::Mee;
    const bool lost_target = &pool == &Knifes && !UIcontrol::Targetobjecttotrace;
    if (count != 0 || free == pool.end() || player.has_lost() || lost_target) {
        Isthorwn = false;
        add_saved(kit_key, 1);
        UIcontrol::Mee->Checkvalues();
        return;
    }
    count = 1;
    after(kRelaunchSeconds, &Enablebombset::Makecountreset);
    Isthorwn = true;
    player.Bombobj->set_active(false);
    player.Knifeobj->set_active(false);
    (*free)->set_position(player.object().point_to_world(kRelease));
    (*free)->set_active(true);
}

void Enablebomb::describe(Fields& f) {
    f("Explosion", Explosion);
    f("Bombobj", Bombobj);
    f("Damage", Damage);
}

void Enablebomb::on_enable() {
    landing_ = UIcontrol::Mee->Targetposition - kUp * kLandingDrop;
    struck_.clear();
    Bombobj->set_active(true);
    Bombobj->set_local_position({});
    tween::move(Bombobj, {.y = lobHeight, .time = lobTime / 2, .ease = Ease::OutQuad, .local = true});
    tween::move(Bombobj, {.y = 0, .time = lobTime / 2, .delay = lobTime / 2, .ease = Ease::InCubic, .local = true});
    tween::move(object(), {.all = landing_, .time = lobTime, .ease = Ease::Linear});
    after(kFuseSeconds, &Enablebomb::Blastnow);
    if (const auto source = object().get<AudioSource>()) source->play();
}

void Enablebomb::after_frame() {
    if (Player::Mee->Istimeout) Disableit();
}

void Enablebomb::on_trigger_enter(Collider& other) {
    // Until it comes down, the grenade itself is well above whatever its trigger meets.
    if (distance(object().position(), landing_) > kContactRadius) return;
    if (!other.trigger) burst();
    for (const ObjectRef& head : tagged_near(object().position(), kContactRadius, "Enemyhead")) {
        strike(head);
        push_body_of_head(*head, head->up() * kCorpseLift);
        Enablebombset::Mee->Isthorwn = false;
    }
}

void Enablebomb::strike(ObjectRef head) {
    UIcontrol::Mee->Isgunfire = false;
    send_up(head, msg::Checkhealth{Damage});
    if (std::ranges::find(struck_, head) != struck_.end()) return;
    struck_.push_back(head);
    add_saved(UpgradepageState::Totalbombkills, 1);
}

void Enablebomb::burst() {
    if (!Bombobj->active_self()) return;
    tween::stop(Bombobj);
    Bombobj->set_active(false);
    scene::instantiate(Explosion, landing_ - kUp * kLandingHeight)->destroy(kSmokeSeconds);
}

void Enablebomb::Blastnow() {
    burst();
    MoveAI::Isattacking = true;
    for (const ObjectRef& head : tagged_near(object().position(), kBlastRadius, "Enemyhead")) strike(head);
    for (const auto& player : owners_near<Player>(object().position(), kBlastRadius, "Player"))
        player->Checkhealth(Damage * kSelfDamage);
    after(kAfterBlastSeconds, &Enablebomb::Disableit);
}

void Enablebomb::Disableit() {
    cancel_all();
    tween::stop(object());
    // A grenade that reached no one still ends its throw: left set, it would keep takedowns from being offered and the
    // kit shop from opening until some knife struck home.
    Enablebombset::Mee->Isthorwn = false;
    object().set_active(false);
}

void Enableknifes::describe(Fields& f) {
    f("Bloodeffect", Bloodeffect);
    f("Knifeobj", Knifeobj);
    f("Cameraobj", Cameraobj);
    f("streak", streak_);
    f("Knifesound", Knifesound);
    f("Knifehitsound", Knifehitsound);
    f("Showforthis", Showforthis);
}

void Enableknifes::on_enable() {
    UIcontrol& hud = *UIcontrol::Mee;
    const auto target = UIcontrol::Targetobjecttotrace->get<Checktargetposition>();
    victim_ = target ? target->Targetobj : ObjectRef();
    if (victim_) object().look_at(victim_->position());
    struck_ = false;
    Bloodeffect->set_active(false);
    Knifeobj->set_active(true);
    streak_->set_active(true);
    tween::rotate_by(Knifeobj,
                     {.x = 360, .time = 0.25f, .ease = Ease::Linear, .real_time = true, .loop = tween::Loop::Repeat});

    if (hud.Isfirstknifethrown) Showforthis = false;
    if (Showforthis) {
        hud.Isfirstknifethrown = true;
        hud.Disablecontrols();
        Player::Mee->Maincam->set_active(false);
        Cameraobj->set_active(true);
        game_time::set_scale(kFirstKnifeScale);
        after(kFirstKnifeSlowSeconds, &Enableknifes::Faster);
    }
    play_on(object(), Knifesound, Showforthis);
}

void Enableknifes::Faster() {
    game_time::set_scale(1);
}

void Enableknifes::after_frame() {
    if (Player::Mee->Istimeout || (!victim_ && !struck_)) return Disableit();
    if (struck_) return;
    const auto brain = victim_->get<MoveAI>();
    const bool upright = brain && brain->Playerstate != MoveAI::State::Hide;
    const Vec3 Positiontospot = victim_->position() + kUp * (upright ? kUprightRise : 0.0f);
    object().set_position(move_towards(object().position(), Positiontospot, kKnifeSpeed * game_time::delta()));
    if (distance(object().position(), Positiontospot) < kKnifeReach) Killit();
}

void Enableknifes::on_trigger_enter(Collider& other) {
    const Object& part = other.object();
    if (victim_ && !struck_ && is_enemy_part(part) && (&part == victim_.get() || part.is_inside(*victim_))) Killit();
}

void Enableknifes::Killit() {
    struck_ = true;
    Bloodeffect->set_active(true);
    Knifeobj->set_active(false);
    streak_->set_active(false);
    if (const auto source = object().get<AudioSource>()) source->stop();
    play_detached(Knifehitsound, 1);
    MoveAI::Iskilledbyknife = true;
    // Once he is spotted the level is lost: a knife still in flight strikes no one.
    if (Player::Mee->Istimeout) return Disableit();
    Enablebombset::Mee->Isthorwn = false;
    UIcontrol::Mee->Isgunfire = false;
    send_up(victim_, msg::Checkhealth{kKnifeDamage});
    add_saved(UpgradepageState::Totalsilentkills, 1);
    // Long enough for the puff to be seen, or for the camera to watch the fall.
    after(Showforthis ? 1.25f : 0.3f, &Enableknifes::Disableit);
}

// Only the first knife slowed the game, so only it speeds it up again. A later knife leaves the time scale alone: it
// may strike a body while the replay of the level's last shot, or the player's fall, is running slowly.
void Enableknifes::Disableit() {
    Enablebombset::Mee->Isthorwn = false;
    if (Showforthis) {
        Faster();
        Cameraobj->set_active(false);
        Player::Mee->Maincam->set_active(!Player::Mee->is_aiming());
        if (!Player::Mee->has_lost()) UIcontrol::Mee->Enablecontrols();
    }
    object().set_active(false);
}

void Enableknifes::on_disable() {
    cancel_all();
    if (Knifeobj) tween::stop(Knifeobj);
}

}  // namespace holdover
