#include "engine/scene/scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/fetch.h"

namespace holdover {
namespace {

// Sixty frames of a sixtieth of a second must count as a second, whatever the rounding.
constexpr double kTolerance = 1e-6;
constexpr double kForever = std::numeric_limits<double>::infinity();

struct DelayedCall {
    Ref<Component> owner;
    Scheduler::Call call;
    double due;
    float period;
    long serial;
};

// In the order of their serials.
std::vector<DelayedCall> calls;
long next_serial = 0;

// A crowd keeps hundreds of calls: the slot, which the entry holds, passes over the others without fetching where each
// owner's generation lies.
bool matches(const DelayedCall& entry, const Component& owner, Scheduler::Call call) {
    return entry.owner.slot() == owner.slot() && entry.owner.get() == &owner && (!call || entry.call == call);
}

double clock_for(const Wait& wait) {
    return wait.real_time ? game_time::real_now() : game_time::now();
}

}  // namespace

void Scheduler::schedule(Component& owner, Call call, float delay, float period) {
    calls.push_back({&owner, call, game_time::now() + delay, period, next_serial++});
}

void Scheduler::unschedule(const Component& owner, Call call) {
    std::erase_if(calls, [&](const DelayedCall& entry) { return matches(entry, owner, call); });
}

bool Scheduler::is_scheduled(const Component& owner, Call call) {
    return std::ranges::any_of(calls, [&](const DelayedCall& entry) { return matches(entry, owner, call); });
}

void Scheduler::run_due_calls() {
    // Also sweeps out what the last pass ran.
    std::erase_if(calls, [](const DelayedCall& entry) { return !entry.owner; });
    // What the handlers schedule has later serials and waits for the next pass; what they unschedule is gone by its
    // turn.
    std::vector<std::pair<double, long>> due;
    for (const DelayedCall& entry : calls) {
        // A time that is not a number is always due, and first.
        if (entry.due > game_time::now() + kTolerance) continue;
        due.emplace_back(std::isnan(entry.due) ? -kForever : entry.due, entry.serial);
    }
    std::ranges::sort(due);
    for (const auto& [when, serial] : due) {
        const auto next = std::ranges::lower_bound(calls, serial, {}, &DelayedCall::serial);
        if (next == calls.end() || next->serial != serial) continue;
        const DelayedCall entry = *next;
        // Left in its place with no owner, so that it matches nothing: erasing each one would move the rest of a
        // crowd's calls along every time.
        next->owner = nullptr;
        if (entry.period > 0) {
            calls.push_back(entry);
            calls.back().due += entry.period;
            calls.back().serial = next_serial++;
        }
        entry.owner->guarded([&] { (entry.owner.get()->*entry.call)(); });
    }
}

// A routine may stop itself, so a stopped task is only marked; it is freed between passes.
struct Scheduler::Task {
    Routine routine;
    Ref<Component> owner;
    bool stopped = false;
    long suspended_in_frame = 0;
    double due = 0;
};

std::vector<std::unique_ptr<Scheduler::Task>>& Scheduler::tasks() {
    static auto& all = *new std::vector<std::unique_ptr<Task>>;
    return all;
}

void Scheduler::start(Component& owner, Routine routine) {
    if (!owner.object().is_active()) return;
    resume(*tasks().emplace_back(new Task{std::move(routine), &owner}));
}

void Scheduler::stop_routines(const Component& owner) {
    for (const auto& task : tasks())
        if (task->owner.slot() == owner.slot() && task->owner.get() == &owner) task->stopped = true;
}

void Scheduler::resume(Task& task) {
    const auto handle = task.routine.handle_;
    // A coroutine that lets an exception out counts as done.
    task.owner->guarded([&] { handle.resume(); });
    task.stopped |= handle.done();
    task.suspended_in_frame = game_time::frame();
    task.due = clock_for(handle.promise().wait) + handle.promise().wait.seconds;
}

void Scheduler::resume_routines() {
    // A crowd's tasks and the frames of their routines lie apart in memory: each task is fetched a couple ahead, and
    // the promise it holds one ahead.
    constexpr std::size_t kAhead = 2;
    for (std::size_t i = 0; i < tasks().size(); ++i) {
        if (i + kAhead < tasks().size()) fetch_early(*tasks()[i + kAhead], 1);
        if (i + 1 < tasks().size()) fetch_lines_at(tasks()[i + 1]->routine.handle_.address(), 2);
        Task& task = *tasks()[i];
        const Routine::promise_type& promise = task.routine.handle_.promise();
        task.stopped |= !task.owner || (promise.is_member && !promise.self);
        if (task.stopped || task.suspended_in_frame == game_time::frame()) continue;
        if (task.due <= clock_for(promise.wait) + kTolerance) resume(task);
    }
    std::erase_if(tasks(), [](const auto& task) { return task->stopped; });
}

}  // namespace holdover
