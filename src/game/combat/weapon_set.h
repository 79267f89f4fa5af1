#pragma once

#include <vector>

#include "engine/scene/component.h"

// Every list here is indexed by weapon number: 1 to 6 are the assault guns, 7 to 12 the sniper rifles.
namespace holdover {

class ClipPlayer;

// Shows the first-person gun that is in the hands.
class Weaponmanager : public Component {
public:
    static inline Ref<Weaponmanager> Mee;
    static inline int Changedweaponnumber = 1;
    static inline int Assaultsilent = 0;
    static inline int Snipersilent = 0;

    std::vector<ObjectRef> Weapons;

    void describe(Fields& f) override;
    void on_create() override { Mee = this; }
    void on_enable() override;

    // Makes that gun the current one, whether or not the aim view is up.
    void draw(int number);
    void Changeweapon(int Number);
    void Checksilencervalue();
    // Empty if there is no gun of that number.
    ObjectRef current_gun() const;
    bool gun_has_scope() const;

private:
    Ref<ClipPlayer> Animobject;
};

// The guns on the player's body.
class Changeweapon : public Component {
public:
    static inline Ref<Changeweapon> Mee;

    void describe(Fields& f) override;
    void on_create() override { Mee = this; }

    // Puts gun `Number` into the hands and `Number2` on the back.
    Routine Changeweaponnow(int Number, int Number2, float timetochange);

private:
    // On the back, and in the hands.
    std::vector<ObjectRef> Holdingweapons, Spareweapons;
};

// Picks the scope overlay of the gun in the hands.
class Checkscopes : public Component {
public:
    void describe(Fields& f) override;
    void on_enable() override;

private:
    std::vector<ObjectRef> Scopes;
};

// Sways the view camera while it is zoomed, the slower the narrower the view.
class Accuracy : public Component {
public:
    void on_enable() override;
    void on_disable() override { cancel_all(); }

private:
    void Checkaccuracyanim();
};

}  // namespace holdover
