#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace holdover {

namespace assets {

// The full path of a file below the asset folder.
std::string path_of(std::string_view relative);
bool exists(std::string_view relative);
// A missing file is a fault.
std::string read(std::string_view relative);
// Looks in `folder` before the game's own assets; for test fixtures.
void overlay(std::string folder);

using Loader = std::shared_ptr<void> (*)(std::string_view name);
std::shared_ptr<void> cached(const std::type_info& type, std::string_view name, Loader load);
// Forgets whatever nobody holds any more. The runtime calls it after each scene change.
void release_unused();

[[noreturn]] void fault_on_empty(const std::type_info& handle);

}  // namespace assets

// Shared ownership of one piece of content. A kind of asset provides
//     static std::shared_ptr<T> load(std::string_view name);
// which faults if there is no such asset. Using an empty handle is a fault.
template <class T>
class Asset {
public:
    Asset() = default;
    // Content made at run time.
    explicit Asset(std::shared_ptr<T> made) : content_(std::move(made)) {}

    static Asset named(std::string_view name) {
        const auto load = [](std::string_view n) -> std::shared_ptr<void> { return T::load(n); };
        return Asset(std::static_pointer_cast<T>(assets::cached(typeid(T), name, load)));
    }

    T* get() const { return content_.get(); }
    explicit operator bool() const { return content_ != nullptr; }
    T& operator*() const {
        if (!content_) assets::fault_on_empty(typeid(Asset));
        return *content_;
    }
    T* operator->() const { return &**this; }
    bool operator==(const Asset&) const = default;

private:
    std::shared_ptr<T> content_;
};

}  // namespace holdover
