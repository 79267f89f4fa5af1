#pragma once

#include <list>
#include <vector>

namespace holdover {

// Base of a component type whose instances the renderer must find without searching the scene.
template <class T>
class Listed {
public:
    Listed(const Listed&) = delete;
    Listed& operator=(const Listed&) = delete;

    // In creation order.
    static std::vector<T*> running() {
        std::vector<T*> found;
        for (Listed* entry : entries())
            if (T* component = static_cast<T*>(entry); component->is_running()) found.push_back(component);
        return found;
    }

protected:
    Listed() : place_(entries().insert(entries().end(), this)) {}
    ~Listed() { entries().erase(place_); }

private:
    // Never destroyed: components may outlive other statics.
    static std::list<Listed*>& entries() {
        static auto* list = new std::list<Listed*>;
        return *list;
    }

    typename std::list<Listed*>::iterator place_;
};

}  // namespace holdover
