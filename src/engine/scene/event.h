#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"

namespace holdover {

// A list of subscribers. A subscription ends with `remove` or with its component. Main thread only.
template <class... Arguments>
class Event {
public:
    template <class T>
    void add(T* subscriber, void (T::*handler)(Arguments...)) {
        std::erase_if(subscriptions_, [](const Subscription& s) { return !s.owner; });
        subscriptions_.push_back({subscriber, subscriber->bound(handler)});
    }

    void remove(const Component* subscriber) {
        std::erase_if(subscriptions_, [&](const Subscription& s) { return s.owner.get() == subscriber; });
    }

    void operator()(Arguments... arguments) const {
        // Handlers may subscribe and unsubscribe.
        const auto snapshot = subscriptions_;
        for (const Subscription& subscription : snapshot) subscription.call(arguments...);
    }

private:
    struct Subscription {
        Ref<Component> owner;
        std::function<void(Arguments...)> call;
    };
    std::vector<Subscription> subscriptions_;
};

}  // namespace holdover
