#pragma once

#include "engine/scene/component.h"

namespace holdover {

// Keeps the delayed calls and the routines of all components.
class Scheduler {
public:
    using Call = void (Component::*)();

    static void schedule(Component& owner, Call call, float delay, float period);
    // A null call stands for all of them.
    static void unschedule(const Component& owner, Call call);
    static bool is_scheduled(const Component& owner, Call call);
    static void run_due_calls();

    static void start(Component& owner, Routine routine);
    static void stop_routines(const Component& owner);
    static void resume_routines();

private:
    struct Task;
    static void resume(Task& task);
    static std::vector<std::unique_ptr<Task>>& tasks();
};

}  // namespace holdover
