#pragma once

// What the frame loop calls in each subsystem. Game code has no use for this header.
namespace holdover {

namespace input {
// Turns what the platform reported into this frame's touches and keys.
void begin_frame();
}  // namespace input

namespace scene {
// Takes a requested scene one stage further, and changes to it when it is ready.
void advance_loading();
}  // namespace scene

namespace ui {
void register_components();
// Gives the canvases' buttons, scroll views and scrollbars the touches that begin over them, before the game sees
// any.
void handle_input();
}  // namespace ui

namespace physics {
void register_components();
// Sends on_press, on_release and on_click.
void handle_pointer();
// Advances the bodies, then sends the trigger and collision events.
void step(float seconds);
// Shows moving bodies `fraction` of the way through the next step, so that slow motion stays smooth.
void interpolate(float fraction);
// How many steps so far have simulated some body, falling or thrown: a measure of how much a stretch of play asked of
// the solver.
long steps_in_motion();
}  // namespace physics

namespace tween {
void register_components();
void update();
}  // namespace tween

namespace anim {
void register_components();
void update();
}  // namespace anim

namespace nav {
void register_components();
void update();
}  // namespace nav

namespace audio {
void register_components();
void update();
}  // namespace audio

namespace render {
void register_components();
// Moves particles and scrolling materials; runs in every frame, drawn or not.
void update();
// Cameras in depth order, then canvases, then immediate-mode drawing.
void draw();
}  // namespace render

}  // namespace holdover
