#pragma once

#include <string_view>

#include "engine/scene/component.h"
#include "game/menu_world/menusounds.h"
#include "game/menu_world/page_kit.h"

// What the world-space loadout's pages have in common.
namespace holdover {

// Heights at which closed things wait.
constexpr float kBelowScreen = -10, kAboveScreen = 10;

// The object that a touch was released over in this frame, seen through the camera on `eye`. Empty if there is none,
// and while a canvas popup is open.
ObjectRef released_over(Object& eye, LayerMask mask = kDefaultRayMask);

void jump_to_height(ObjectRef object, float y, float delay = 0);
// Out of sight at once, and back in half a second after the delay.
void reveal_children(ObjectRef group, float delay);

// Runs a bar, whose pivot is its left end, to that share of its length.
void show_share(ObjectRef bar, float share);
// Switches the child of that name, if there is one.
void show_child(ObjectRef parent, std::string_view name, bool shown);
// The coin beside a buy label, which may be absent.
void show_coin(ObjectRef coin, bool shown);

// The line over a buy button.
void show_ownership(ObjectRef label, bool owned, bool equipped);
// A buy button whose item is already equipped keeps its word, EQUIP, but is shaded like a button out of use, so that
// under the line that says EQUIPPED it does not ask for the item to be equipped again.
void show_buy_button_state(ObjectRef button, bool equipped);

// Fits a piece of a page that was laid out for 16:9 to the screen's width: its own plate and collider, and the places
// and text boxes of its children.
class Stretch : public Component {
public:
    void on_create() override;
};

// Makes a picture that fills its place at 16:9 smaller on a narrower screen.
class Shrink : public Component {
public:
    void on_create() override;
};

// Eases to and fro for ever between its own pose and that pose moved or turned by an offset.
class Sway : public Component {
public:
    void describe(Fields& f) override;
    void on_start() override;

private:
    Vec3 move_, turn_;
    float seconds_ = 1;
};

}  // namespace holdover
