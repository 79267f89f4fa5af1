/*
 * Keeps the table of layer names and looks layers up in it; a defined name goes before reading the
 * text as a number.
 */
#include "engine/core/layers.h"

#include <map>
#include <string>

#include "engine/core/text.h"

namespace holdover::layers {
namespace {

std::map<std::string, int, std::less<>> names{{"Default", 0}, {"IgnoreRaycast", kIgnoreRaycastLayer}};

}  // namespace

void define(std::string_view name, int layer) {
    names[std::string(name)] = layer;
}

std::optional<int> find(std::string_view name) {
    if (const auto found = names.find(name); found != names.end()) return found->second;
    const auto number = to_int(name);
    // "9" gives 9, "32" gives nothing.
    return number && *number >= 0 && *number < kLayerCount ? number : std::nullopt;
}

}  // namespace holdover::layers
