#pragma once

#include "engine/scene/component.h"

// Messages are small structs. They reach the components of active objects only; no receiver is no error.
namespace holdover {

// A component hears a message by also deriving from this.
template <class Message>
class Receives : public virtual Receiver {
public:
    virtual void receive(const Message& message) = 0;

protected:
    ~Receives() = default;
};

template <class Message>
void send(ObjectRef to, const Message& message) {
    Object& object = *to;
    if (!object.hears_messages()) return;
    for (std::size_t i = 0; i < object.components().size() && object.is_active(); ++i) {
        Component& component = *object.components()[i];
        if (auto* receiver = dynamic_cast<Receives<Message>*>(&component))
            component.guarded([&] { receiver->receive(message); });
    }
}

// To the object and each of its parents.
template <class Message>
void send_up(ObjectRef to, const Message& message) {
    send(to, message);
    if (const ObjectRef parent = to->parent()) send_up(parent, message);
}

// To the object and everything below it.
template <class Message>
void send_down(ObjectRef to, const Message& message) {
    send(to, message);
    for (const ObjectRef& child : to->children()) send_down(child, message);
}

}  // namespace holdover
