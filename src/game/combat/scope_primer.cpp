#include "game/combat/scope_primer.h"

#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "game/combat/weapon_set.h"

namespace holdover {

void ScopePrimer::describe(Fields& f) {
    f("scopes", scopes_);
}

void ScopePrimer::on_gui() {
    const auto gun = static_cast<std::size_t>(Weaponmanager::Changedweaponnumber);
    if (gun >= scopes_.size() || !scopes_[gun]) return;
    Sprite& overlay = *scopes_[gun]->get<SpriteRenderer>()->sprite;
    overlay.prepare(screen::size().y / overlay.size().y);
}

}  // namespace holdover
