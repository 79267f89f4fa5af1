/*
 * Keeps the gun the player sees in step with one shared number, Changedweaponnumber.
 * Weaponmanager::draw stores it, swaps the first-person model and readies the gun, and Checkscopes
 * reads it when enabled to pick the overlay. Changeweapon works from numbers passed in instead,
 * and Accuracy follows the camera's field of view.
 */
#include "game/combat/weapon_set.h"

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/audio/audio.h"
#include "engine/render/camera.h"
#include "game/combat/guns.h"
#include "game/combat/helpers.h"
#include "game/combat/ui_control.h"

namespace holdover {

void Weaponmanager::describe(Fields& f) {
    f("Weapons", Weapons);
    f("Animobject", Animobject);
}

void Weaponmanager::on_enable() {
    if (const auto source = object().get<AudioSource>()) source->play();
    Changeweapon(Changedweaponnumber);
}

void Weaponmanager::draw(int number) {
    // Stored before the swap, because Changeweapon ends in Checksilencervalue, which finds the gun
    // through this number and would otherwise test the previous one.
    Changedweaponnumber = number;
    Changeweapon(number);
    if (const ObjectRef gun = current_gun()) gun->get<Firearm>()->make_ready();
}

void Weaponmanager::Changeweapon(int Number) {
    // Started afresh with the shortest blend: the draw lasts 0.3 s, and fading into it over longer would hide the gun
    // coming up, or leave a second swap's gun mid-draw.
    Animobject->restart("Draw");
    show_only(Weapons, Number);
    Checksilencervalue();
}

ObjectRef Weaponmanager::current_gun() const {
    // The cast turns a negative number into a huge one, so the one size test below rejects both
    // ends.
    const auto number = static_cast<std::size_t>(Changedweaponnumber);
    return number < Weapons.size() ? Weapons[number] : ObjectRef();
}

bool Weaponmanager::gun_has_scope() const {
    return current_gun() && !current_gun()->get<Shortgun>();
}

void Weaponmanager::Checksilencervalue() {
    const ObjectRef gun = current_gun();
    if (!gun) return;
    Snipersilent = static_cast<int>(Sniper::Silencevalue);
    Assaultsilent = static_cast<int>(Weaponscript::Silencevalue);
    // The shotgun takes no silencer.
    UIcontrol::Issilentfire =
        (gun->get<Sniper>() && Snipersilent == 1) || (gun->get<Weaponscript>() && Assaultsilent == 1);
}

void Changeweapon::describe(Fields& f) {
    f("Holdingweapons", Holdingweapons);
    f("Spareweapons", Spareweapons);
}

Routine Changeweapon::Changeweaponnow(int Number, int Number2, float timetochange) {
    co_await seconds(timetochange);
    // The lists read against their names: Spareweapons holds the guns in the hands, Holdingweapons
    // those on the back.
    show_only(Spareweapons, Number);
    show_only(Holdingweapons, Number2);
}

void Checkscopes::describe(Fields& f) {
    f("Scopes", Scopes);
}

void Checkscopes::on_enable() {
    show_only(Scopes, Weaponmanager::Changedweaponnumber);
}

void Accuracy::on_enable() {
    every(0, 0.125f, &Accuracy::Checkaccuracyanim);
}

void Accuracy::Checkaccuracyanim() {
    const float View = object().get<Camera>()->field_of_view;
    const bool zoomed = View < Firearm::kHipFieldOfView;
    if (const auto sway = object().get<Animator>()) {
        sway->set_enabled(zoomed);
        // At half the hip field of view the sway plays at speed 0.5.
        sway->speed = View / Firearm::kHipFieldOfView;
    }
    // Clears any offset the sway has left on the camera.
    if (!zoomed) object().set_local_pose({}, {});
}

}  // namespace holdover
