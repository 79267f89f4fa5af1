#pragma once

#include "engine/core/layers.h"

namespace holdover {

// Content uses the same names.
struct Layer {
    enum : int {
        Default = 0,
        // What shots, taps and blasts pass by, and of what is solid only Clutter (the soldiers and what they drop)
        // meets: a fallen man's boots, the hand ropes that keep a man who falls on a rope bridge on its planks, and the
        // low foot of a railing round a raised floor where men stand (a fire escape's landing, the tea house's terrace,
        // a forest giant's platform, a scaffold's lifts), which keeps him and his rifle on it.
        IgnoreRaycast = kIgnoreRaycastLayer,
        // The world-space menus and the result screen.
        UI = 5,
        // The bullet camera's bullet.
        Bullet = 8,
        // Solid, but never counts as a wall at an enemy's back.
        Clutter = 9,
        // The HUD.
        UInew = 10,
        // Move points that are out of use, and the volumes that watch them.
        Parked = 11,
        // Health bars and target icons, seen by the HUD camera.
        Enemyui = 12,
        // The first-person gun and hands.
        Weapon = 13,
        // Open move points, enemies' sensors and tracers, and the triggers of splinters, grenades and knives: no shot
        // stops at them. The replay and the cut-aways leave it out: of what is drawn, only the tracers belong here.
        Sensors = 14,
        // The player's body, which the aim view looks out of.
        Playerbody = 15,
        // The arrows over move points, which only the cover view shows, and not in its close-ups.
        Markers = 16,
        // The badges over what a mission is about, which the replay of the last shot, the cut-aways and the knife's and
        // the takedown's cameras leave out.
        Badges = 17,
    };
};

}  // namespace holdover
