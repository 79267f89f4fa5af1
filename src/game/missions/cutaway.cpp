/*
 * Hands the screen from the player's cameras to a mission camera and remembers the latest one,
 * which frames its subject on being enabled.
 */
#include "game/missions/cutaway.h"

#include "game/combat/helpers.h"
#include "game/combat/player.h"
#include "game/combat/ui_control.h"

namespace holdover {
namespace {

ObjectRef latest_cut_;

}  // namespace

void cut_to(Object& camera) {
    // Recorded first, so that anything the activation runs already gets this camera from
    // latest_cut().
    latest_cut_ = camera;
    camera.set_active(true);
    if (Player::Mee) {
        Player::Mee->Maincam->set_active(false);
        Player::Mee->show_aim_cameras(false);
    }
    if (!UIcontrol::Mee) return;
    UIcontrol::Mee->Disablecontrols();
    UIcontrol::Mee->show_wounds(false);
    // A hidden gun comes back at the hip.
    UIcontrol::Mee->Iszoomclicked = false;
}

ObjectRef latest_cut() {
    return latest_cut_;
}

void CutawayCamera::describe(Fields& f) {
    f("subject", subject_);
    f("follows", follows_);
}

void CutawayCamera::on_enable() {
    // This overwrites the camera's own place, so a later enabling starts from here.
    object().set_position(short_of_scenery(subject_->position(), object().position()));
    object().look_at(subject_->position());
}

void CutawayCamera::after_frame() {
    if (follows_) object().look_at(subject_->position());
}

}  // namespace holdover
