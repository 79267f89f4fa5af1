/*
 * On each GUI pass, prepares the current gun's scope overlay at the camera's present pixel
 * density.
 */
#include "game/combat/scope_primer.h"

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/combat/weapon_set.h"

namespace holdover {

void ScopePrimer::describe(Fields& f) {
    f("scopes", scopes_);
    f("camera", camera_);
}

void ScopePrimer::on_gui() {
    const auto gun = static_cast<std::size_t>(Weaponmanager::Changedweaponnumber);
    // A negative gun number becomes a huge index and fails the range check too.
    if (gun >= scopes_.size() || !scopes_[gun] || !camera_) return;
    if (const Ref<SpriteRenderer> overlay = scopes_[gun]->get<SpriteRenderer>())
        overlay->prepare(camera_->pixels_per_unit_ahead());
}

}  // namespace holdover
