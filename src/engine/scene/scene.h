#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/scene/component.h"

namespace holdover {

struct Node;

// A description of one object and its children, from assets/templates/.
class Template {
public:
    static std::shared_ptr<Template> load(std::string_view name);
    explicit Template(std::shared_ptr<const Node> root) : root_(std::move(root)) {}

    // The name of its top object.
    std::string name() const;
    // The rotation that its top object is given.
    Quat rotation() const;
    const Node& root() const { return *root_; }

private:
    std::shared_ptr<const Node> root_;
};

// A scene being loaded in the background.
struct SceneLoad {
    // From 0 to 0.9; then the scene changes.
    float progress = 0;
    bool done = false;
    bool failed = false;
};

// The open scene. Changing it destroys every object that is not kept; a scene that fails to load leaves the old one.
namespace scene {

const std::string& name();
// How many scenes have opened so far, counting a scene opened again.
int opened_count();
bool exists(std::string_view name);

// The change happens at the end of this frame.
void load(std::string_view name);
// Takes at least `shortest` seconds of real time. A later request replaces an earlier one for another scene.
std::shared_ptr<const SceneLoad> load_in_background(std::string_view name, float shortest = 0);

// Scenes can also be named by their place in this list.
void set_build_order(std::vector<std::string> names);
const std::string& name_at(int build_index);
// -1 if the open scene is not in the list.
int build_index();

// An empty object.
ObjectRef create(std::string name, ObjectRef parent = {});

// A copy named "<template>(Clone)". It is created and enabled at once and started later, so the caller can set fields
// in between.
ObjectRef instantiate(const Asset<Template>& source, Vec3 position, Quat rotation = {});
// Likewise, at the template's own pose under `parent`.
ObjectRef instantiate(const Asset<Template>& source, ObjectRef parent = {});

std::vector<ObjectRef> roots();

// Searches see active objects only and walk the scene, root by root and parents first; `find` and `find_tagged` stop
// at the first match. Keep what they find.
ObjectRef find(std::string_view name);
ObjectRef find_tagged(std::string_view tag);
std::vector<ObjectRef> find_all_tagged(std::string_view tag);
// Every object of that name, active or not, in the same order: for the programs that drive or pose a scene.
std::vector<ObjectRef> find_all_named(std::string_view name);

template <class T>
std::vector<Ref<T>> find_all() {
    std::vector<Ref<T>> found;
    for (const ObjectRef& root : roots())
        for (const Ref<T>& component : root->get_all_below<T>()) found.push_back(component);
    return found;
}

template <class T>
Ref<T> find_first() {
    const auto found = find_all<T>();
    return found.empty() ? Ref<T>() : found.front();
}

}  // namespace scene
}  // namespace holdover
