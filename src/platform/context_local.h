#pragma once

#include <optional>
#include <utility>

namespace holdover {

// One of the things that hold objects of the window's GL context. Before the context ends, the window empties every
// one that holds any, the newest first, while the context is still current: the names would mean nothing, or
// something else, in the next one. There is one context at a time, on the main thread.
class ContextHolder {
public:
    ContextHolder(const ContextHolder&) = delete;
    ContextHolder& operator=(const ContextHolder&) = delete;

    // For the window, just before its context ends.
    static void empty_all();

protected:
    constexpr ContextHolder() = default;
    ~ContextHolder() { leave(); }

    // Once it holds something; again is harmless.
    void join();
    void leave();

private:
    virtual void empty() = 0;

    ContextHolder* older_ = nullptr;
    ContextHolder* newer_ = nullptr;
    bool joined_ = false;
};

// Holds a value as std::optional does, for as long as the GL context it was made in: once that ends it is empty, and
// whatever uses it next makes it again, in the context of the time. A copy starts empty.
template <class T>
class ContextLocal final : ContextHolder {
public:
    constexpr ContextLocal() = default;
    ContextLocal(const ContextLocal&) : ContextLocal() {}
    ContextLocal& operator=(const ContextLocal&) {
        reset();
        return *this;
    }
    ~ContextLocal() { value_.reset(); }

    explicit operator bool() const { return value_.has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

    template <class... Args>
    T& emplace(Args&&... args) {
        T& made = value_.emplace(std::forward<Args>(args)...);
        join();
        return made;
    }
    // The value, made from `args` if there is none yet.
    template <class... Args>
    T& get(Args&&... args) {
        return value_ ? *value_ : emplace(std::forward<Args>(args)...);
    }
    void reset() {
        value_.reset();
        leave();
    }

private:
    void empty() override { value_.reset(); }

    std::optional<T> value_;
};

}  // namespace holdover
