#include "engine/core/ref.h"

#include <vector>

#include "engine/core/pool.h"

namespace holdover {
namespace {

// Empty handles point at slot 0 with generation 0.
constexpr std::uint32_t kNoEntities[] = {1};

struct Slots {
    std::vector<std::uint32_t> generations{1};
    std::vector<std::uint32_t> vacant;
};

// Never destroyed: static handles may be read while the process winds down.
Slots& slots() {
    static Slots& all = *new Slots;
    return all;
}

}  // namespace

constinit const std::uint32_t* Entity::generations_ = kNoEntities;

Entity::Entity() {
    Slots& all = slots();
    if (all.vacant.empty()) {
        slot_ = static_cast<std::uint32_t>(all.generations.size());
        all.generations.push_back(1);
        generations_ = all.generations.data();
    } else {
        slot_ = all.vacant.back();
        all.vacant.pop_back();
    }
}

Entity::~Entity() {
    ++slots().generations[slot_];
    slots().vacant.push_back(slot_);
}

void* Entity::operator new(std::size_t size) {
    return pool::take(size);
}

void Entity::operator delete(void* block, std::size_t size) {
    pool::give(block, size);
}

}  // namespace holdover
