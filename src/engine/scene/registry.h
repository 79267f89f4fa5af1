#pragma once

#include <memory>
#include <string_view>
#include <typeinfo>

#include "engine/core/math.h"

namespace holdover {

class Component;

// The names that content may use.
namespace registry {

using Factory = std::unique_ptr<Component> (*)();
void add(std::string_view name, const std::type_info& type, Factory make);

template <class T>
void add(std::string_view name) {
    add(name, typeid(T), []() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
}

// Null for an unknown name.
std::unique_ptr<Component> make(std::string_view name);
std::string_view name_of(const std::type_info& type);

void add_color(std::string_view name, Color color);
// Null for an unknown name.
const Color* find_color(std::string_view name);

}  // namespace registry
}  // namespace holdover
