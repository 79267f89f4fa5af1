#include "engine/runtime.h"

#include "engine/audio/output.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/world.h"
#include "engine/systems.h"
#include "platform/save_store.h"

namespace holdover::runtime {
namespace {

// Game time that the fixed steps have yet to cover.
double unstepped = 0;
// How far short of a whole step the sum of frame times may fall and still take it, so that rounding in that sum does
// not put a step that is due off until the next frame.
constexpr double kStepSlack = 1e-7;

void run_fixed_steps() {
    constexpr double kStep = game_time::kFixedStep;
    unstepped += game_time::delta();
    game_time::set_in_fixed_step(true);
    for (; unstepped >= kStep - kStepSlack; unstepped -= kStep) {
        World::run_fixed_step();
        physics::step(game_time::kFixedStep);
        World::run_starts();
    }
    game_time::set_in_fixed_step(false);
    physics::interpolate(clamp01(static_cast<float>(unstepped / kStep)));
}

// Subsystems guard the handlers they call; this is for what goes wrong in the subsystems themselves.
void run_stage(const char* name, const std::function<void()>& stage) {
    try {
        stage();
    } catch (const std::exception& error) {
        report_fault(name, error.what());
    }
}

}  // namespace

void initialise() {
    ui::register_components();
    physics::register_components();
    tween::register_components();
    anim::register_components();
    nav::register_components();
    audio::register_components();
    render::register_components();
}

void run_frame(float real_seconds, bool draw) {
    run_frame(real_seconds, draw ? std::function<void()>(render::draw) : std::function<void()>());
}

void run_frame(float real_seconds, const std::function<void()>& draw) {
    game_time::begin_frame(real_seconds);
    input::begin_frame();
    run_stage("canvas input", ui::handle_input);
    World::run_starts();
    run_stage("physics", run_fixed_steps);
    run_stage("pointer", physics::handle_pointer);
    World::run_frame();

    Scheduler::run_due_calls();
    Scheduler::resume_routines();
    // Whatever this frame has switched on so far is started before it is seen.
    World::run_starts();
    run_stage("tweens", tween::update);
    run_stage("animation", anim::update);
    run_stage("agents", nav::update);
    World::run_after_frame();

    run_stage("sound", audio::update);
    run_stage("effects", render::update);
    if (draw) run_stage("drawing", draw);

    World::run_destruction();
    scene::advance_loading();
    save::commit();
}

void set_backgrounded(bool backgrounded) {
    World::broadcast([&](Component& component) { component.on_app_pause(backgrounded); });
    audio::set_suspended(backgrounded);
    save::commit();
}

void shut_down() {
    World::broadcast([](Component& component) { component.on_app_quit(); });
    World::destroy_scene(true);
    assets::release_unused();
    save::commit();
}

}  // namespace holdover::runtime
