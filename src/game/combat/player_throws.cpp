/*
 * Poses the player's body for a grenade or knife, and shows icons over enemies within throwing
 * range. Taking one in hand swaps the two throwables and ends in the holding pose, at once or
 * through a delayed Setanimcount. A throw cancels that call and flags itself on Enablebombset.
 */
#include "game/combat/helpers.h"
#include "game/combat/player.h"
#include "game/combat/throwables.h"
#include "game/missions/disableplayer_ai.h"

namespace holdover {
namespace {

constexpr float kThrowingRange = 15;
// Wider than the throwing range, so that hiding also reaches enemies who have moved off since: one
// marked at 14 and now at 40 is still found.
constexpr float kIconSweepRange = 100;
// How long the body takes to put the other throwable away, and to throw and bring the guns back.
constexpr float kPutAwaySeconds = 0.8f;
constexpr float kThrowSeconds = 1.5f;

void show_icons(Player& player, ObjectRef DisableplayerAI::*icon, bool shown) {
    if (player.is_aiming()) return;
    player.Ismeleeattack = false;
    const float range = shown ? kThrowingRange : kIconSweepRange;
    for (const auto& overlay : owners_near<DisableplayerAI>(player.object().position(), range, "Enemy"))
        if (const ObjectRef target = (*overlay).*icon) target->set_active(shown);
}

}  // namespace

void Player::Checkbombs(bool Enablestatus) {
    show_icons(*this, &DisableplayerAI::Bombicon, Enablestatus);
}

void Player::Checkknifes(bool Enablestatus) {
    show_icons(*this, &DisableplayerAI::Knifeicon, Enablestatus);
}

void Player::hide_target_icons() {
    Checkbombs(false);
    Checkknifes(false);
}

void Player::Bombanim() {
    take_in_hand(Bombobj, Knifeobj);
}

void Player::Knifeanim() {
    take_in_hand(Knifeobj, Bombobj);
}

void Player::take_in_hand(ObjectRef throwable, ObjectRef other) {
    Hideweapon(false, 0);
    cancel(&Player::Idle);
    // Has to be tested before the other throwable is deactivated below.
    if (other->active_self()) {
        set_pose(Pose::PutAway);
        after(kPutAwaySeconds, &Player::Setanimcount);
    } else {
        Setanimcount();
    }
    throwable->set_active(true);
    other->set_active(false);
}

void Player::Setanimcount() {
    set_pose(Pose::HoldThrowable);
}

void Player::Bombthrowanim() {
    throw_with(Pose::ThrowGrenade);
}

void Player::Knifethrowanim() {
    throw_with(Pose::ThrowKnife);
}

void Player::throw_with(Pose throw_pose) {
    Isthrow = true;
    Enablebombset::Mee->Isthorwn = true;
    // A throw 0.5 s after a swap would otherwise drop back to the holding pose 0.3 s later.
    cancel(&Player::Setanimcount);
    set_pose(throw_pose);
    Hideweapon(true, kThrowSeconds);
}

}  // namespace holdover
