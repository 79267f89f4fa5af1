#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/markup.h"
#include "engine/scene/world.h"

// From content files to objects. For the engine's own use.
namespace holdover::loader {

// Reads a scene or a template, with every <use> replaced by the objects it stands for.
Node read(std::string_view folder, const AssetName& name);

// Builds the <object> children of `root` and fills in all their fields. No handler runs.
std::vector<World::Draft> build(const Node& root);

// The nearest object that `matches`: `from`, below it, below each of its parents in turn, then anywhere in what is
// being built, then anywhere in the open scene.
Object* nearest(Object& from, const std::function<bool(Object&)>& matches);
// Follows a path as docs/scene-format.md describes; null if it leads nowhere.
Object* follow(Object& from, std::string_view path);

}  // namespace holdover::loader
