// The strip that shows what is equipped.

#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "game/loadout/upgradepage.h"
#include "game/state/labels.h"
#include "game/state/ui_resolution_set.h"

namespace holdover {
namespace {

using gear::GunKind;

constexpr float kStripX = 5.3f, kParkedStripX = 15;
constexpr float kHighlightTime = 0.5f;

void slide_strip(ObjectRef strip, float x) {
    if (strip) tween::move(strip, {.x = x, .time = 0.35f, .delay = 0.2f, .ease = Ease::Linear});
}

}  // namespace

void Upgradepage::EquippedWeaponsUp() {
    slide_strip(EquippedItemsSet, UIResolutionSet::newPosX(kStripX));
    // A silencer may have been fitted on an earlier visit.
    for (const GunKind kind : {GunKind::Sniper, GunKind::Assault})
        if (const ObjectRef picture = tab_of(kind).equipped)
            picture->children().at(0)->set_active(gear::stats_of(gear::equipped(kind)).silenced);
}

void Upgradepage::EquippedWeaponsDown() {
    slide_strip(EquippedItemsSet, kParkedStripX);
}

void Upgradepage::show_equipped_gun(const gear::Gun& gun) {
    show_in_strip(tab_of(gun.kind()).equipped, gun.picture());
    // The mark says what the gun fires with in the level, so a saved silencer digit beyond the line's one step, which
    // no purchase writes, shows it as well.
    show_silencer(gun.kind(), gear::stats_of(gun).silenced);
}

void Upgradepage::ShowEquipMeleeItem(int index) {
    show_in_strip(equippedMelee, gear::melee_picture(index));
}

void Upgradepage::ShowEquipBArmourItem(int index) {
    show_in_strip(equippedBArmour, gear::armour_picture(index));
}

void Upgradepage::show_silencer(GunKind kind, bool shown) {
    const ObjectRef picture = tab_of(kind).equipped;
    if (!picture) return;
    picture->children().at(0)->set_active(shown);
    ShowEquippEffect(picture);
}

void Upgradepage::show_in_strip(ObjectRef slot, const std::string& picture) {
    if (!slot) return;
    show_sprite(slot, picture);
    ShowHighlightEffect(slot);
    ShowEquippEffect(slot);
}

void Upgradepage::ShowHighlightEffect(ObjectRef picture) {
    // Both tweens return to what they find, which must not be the middle of an earlier highlight.
    tween::stop(picture);
    picture->set_local_scale(Vec3(1));
    for (const Ref<SpriteRenderer>& sprite : picture->get_all_below<SpriteRenderer>(true)) sprite->color = {1, 1, 1, 1};
    tween::scale_from(picture, {.all = Vec3(2), .time = kHighlightTime});
    tween::fade_from(picture, {.r = 1, .g = 235 / 255.0f, .b = 4 / 255.0f, .a = 1, .time = kHighlightTime});
}

void Upgradepage::ShowEquippEffect(ObjectRef at) {
    scene::instantiate(equippedEffect, at->position() - kForward)->destroy(kHighlightTime);
}

}  // namespace holdover
