#pragma once

#include <string_view>

#include "engine/core/layers.h"
#include "engine/scene/object.h"
#include "game/state/layers.h"

// What all pages of the world-space menu have in common.
namespace holdover {

// The layers that only this menu uses: the quay behind the main menu, the map, the marks of the map's close-up, and
// the aircraft that cross the map, which the close-up behind a level's popup leaves out.
struct MenuLayer {
    enum : int { Backdrop = 4, Map = 6, MapCloseUp = 7, MapSky = 18 };
};

// A tween this short lands at once.
constexpr float kSnap = 0.01f;
// The mask that the pages look through for buttons.
constexpr LayerMask layerMasknew = LayerMask::all_but(Layer::Sensors);

// What the primary pointer is over, seen through the camera on `eye`.
ObjectRef object_under_pointer(Object& eye, LayerMask mask = kDefaultRayMask);
bool is_named(const Object& object, std::initializer_list<std::string_view> names);

void fade_children(Object& parent, float alpha, float time = kSnap, float delay = 0);
// The press effect: the button shrinks by that share and springs back.
void Buttonanim(ObjectRef button, float share = 0.25f);
// Puts a page's back button in the header's left corner.
void bring_back_button(ObjectRef button, float delay);

}  // namespace holdover
