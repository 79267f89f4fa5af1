#pragma once

#include <functional>

// The frame loop. The program around it owns the window and the pace.
namespace holdover::runtime {

// Registers the engine's own components. Call once, before the first scene.
void initialise();

// Input; pending starts; fixed steps with their trigger events; pointer events; per-frame handlers; due calls, routines
// and tweens; animation and agents; after-frame handlers; sound, particles and scrolling materials; drawing, if asked
// for; destruction and scene changes; the save commit. `real_seconds` counts for 0.1 at most.
void run_frame(float real_seconds, bool draw);
// The same with `draw` in the drawing's place, for tools that time it. Drawing after the whole frame instead would
// show a scene that opened at its end before it has started, which the game never shows.
void run_frame(float real_seconds, const std::function<void()>& draw);

// Tells the components, stops or resumes the sound, and commits the save store.
void set_backgrounded(bool backgrounded);

// Tells the components, destroys every object and commits the save store.
void shut_down();

}  // namespace holdover::runtime
