#pragma once

#include <coroutine>
#include <type_traits>
#include <utility>

#include "engine/core/ref.h"

namespace holdover {

// What a routine can wait for. Every wait lasts at least until the next frame.
struct Wait {
    float seconds = 0;
    bool real_time = false;

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> routine) const noexcept {
        routine.promise().wait = *this;
    }
    void await_resume() const noexcept {}
};

inline Wait seconds(float count) {
    return {count, false};
}
inline Wait real_seconds(float count) {
    return {count, true};
}
// Also at time scale 0.
inline Wait next_frame() {
    return {};
}

// A coroutine that does nothing until a component starts it (Component::start). If it is a member of a component, it
// also ends when that component does, whoever started it.
//
// g++ 12 destroys temporaries inside a co_await expression twice: keep such expressions trivial, pass arguments by
// value, and write no capturing coroutine lambda.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        Wait wait;
        Ref<const Entity> self;
        bool is_member = false;

        promise_type() = default;
        template <class Self, class... Rest>
        promise_type(Self& first, Rest&...) {
            if constexpr (std::is_base_of_v<Entity, std::remove_cvref_t<Self>>) {
                self = static_cast<const Entity*>(&first);
                is_member = true;
            }
        }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

private:
    friend class Scheduler;
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}

    std::coroutine_handle<promise_type> handle_;
};

}  // namespace holdover
