#pragma once

#include <cstdint>
#include <new>
#include <type_traits>
#include <typeinfo>

namespace holdover {

// Base of everything a Ref can point at. Main thread only.
//
// Objects and components come from the pool (pool.h), each size side by side in the order they are made, so that a
// figure's bones and their components lie together and not among the names and lists of the general heap.
class Entity {
public:
    Entity();
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);
    // Whatever asks for more than the pool's alignment comes from the general heap.
    static void* operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
    static void operator delete(void* block, std::size_t size, std::align_val_t alignment) {
        ::operator delete(block, size, alignment);
    }

    // No other living entity has it; once this one is gone, a newer one may.
    std::uint32_t slot() const { return slot_; }

private:
    template <class>
    friend class Ref;

    [[noreturn]] static void fault_on_empty(const std::type_info& handle);

    // The current generation of each slot; slot 0 never matches.
    static const std::uint32_t* generations_;
    std::uint32_t slot_;
};

// A handle that does not own its target and reads as empty once the target is gone. Using an empty one is a fault.
// Cheap to copy. T may be incomplete wherever the handle is only stored, tested or passed on.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : target_(target) {
        if (!target) return;
        slot_ = static_cast<const Entity*>(target)->slot_;
        generation_ = Entity::generations_[slot_];
    }
    Ref(T& target) : Ref(&target) {}
    Ref(decltype(nullptr)) {}

    template <class Derived>
    requires(!std::is_same_v<Derived, T> && std::is_convertible_v<Derived*, T*>) Ref(const Ref<Derived>& other)
        : Ref(static_cast<T*>(other.get())) {}

    // Null when empty.
    T* get() const { return Entity::generations_[slot_] == generation_ ? target_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    // The target's, even once that is gone.
    std::uint32_t slot() const { return slot_; }
    // Where the target lay, whether or not it is still there: only for fetching it early, which never faults.
    const void* address() const { return target_; }

    T& operator*() const {
        T* target = get();
        if (!target) Entity::fault_on_empty(typeid(Ref));
        return *target;
    }
    T* operator->() const { return &**this; }

    bool operator==(const Ref& other) const { return get() == other.get(); }

private:
    T* target_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

class Object;
using ObjectRef = Ref<Object>;

}  // namespace holdover
