#include <map>
#include <typeindex>

#include "engine/core/asset.h"

namespace holdover::assets {
namespace {

using Cache = std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>;

// Never destroyed: by the time statics are, the devices that assets live on are gone.
Cache& cache() {
    static Cache& all = *new Cache;
    return all;
}

}  // namespace

std::shared_ptr<void> cached(const std::type_info& type, std::string_view name, Loader load) {
    Cache::key_type key(type, name);
    if (const auto found = cache().find(key); found != cache().end()) return found->second;
    std::shared_ptr<void> content = load(name);
    return cache()[std::move(key)] = std::move(content);
}

void release_unused() {
    // Releasing one asset may free others that it held.
    while (std::erase_if(cache(), [](const auto& entry) { return entry.second.use_count() == 1; }) > 0) {
    }
}

}  // namespace holdover::assets
