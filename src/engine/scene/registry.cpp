/*
 * Maps names to component factories and colors, and component types back to their names, in tables
 * that `add` and `add_color` fill and the lookups only read.
 */
#include "engine/scene/registry.h"

#include <map>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/scene/component.h"

namespace holdover::registry {
namespace {

std::map<std::string, Factory, std::less<>> factories;
std::unordered_map<std::type_index, std::string> type_names;
std::map<std::string, Color, std::less<>> colors{{"white", {}}, {"black", {0, 0, 0, 1}}, {"clear", {0, 0, 0, 0}}};

}  // namespace

// Adding a name again replaces its factory. A type added under two names can be made by either,
// but `name_of` gives the later one.
void add(std::string_view name, const std::type_info& type, Factory make) {
    factories[std::string(name)] = make;
    type_names[type] = name;
}

std::unique_ptr<Component> make(std::string_view name) {
    const auto found = factories.find(name);
    return found == factories.end() ? nullptr : found->second();
}

std::string_view name_of(const std::type_info& type) {
    const auto found = type_names.find(type);
    // The view points into the table or at the type's own name, so nothing is copied.
    return found == type_names.end() ? std::string_view(type.name()) : found->second;
}

void add_color(std::string_view name, Color color) {
    colors[std::string(name)] = color;
}

const Color* find_color(std::string_view name) {
    const auto found = colors.find(name);
    return found == colors.end() ? nullptr : &found->second;
}

}  // namespace holdover::registry
