/*
 * Builds objects from a tree of nodes and resolves the paths by which content names objects.
 * Builder works in two passes: the first drafts the whole hierarchy, reads each object's own
 * attributes and queues its components, and the second has the queued components read their
 * fields. Reading a field may lead back into `nearest` or `follow`, which reach the unfinished
 * drafts through Builder::current.
 */
#include "engine/scene/loader.h"

#include <fmt/core.h>

#include "engine/core/text.h"
#include "engine/scene/registry.h"

namespace holdover::loader {
namespace {

// A type of its own makes Fields pick the reader below, which expects a layer's name, instead of
// the one for int. The reference lets it write straight into the object.
struct LayerName {
    int& layer;
};

void read_field(const FieldText& from, LayerName& to) {
    const auto layer = layers::find(from.text);
    if (!layer) from.fail("there is no such layer");
    to.layer = *layer;
}

// Builds the objects first and fills in the fields afterwards, so that references may point anywhere.
class Builder {
public:
    // The innermost builder at work, or null. Each one remembers the one before it and puts it
    // back when destroyed, also when a fault unwinds the build. It is shared by all threads, so
    // building belongs on one.
    static inline const Builder* current = nullptr;

    explicit Builder(const Node& root) : outer_(std::exchange(current, this)), root_(root) {}
    ~Builder() { current = outer_; }

    std::vector<World::Draft> run() {
        for (const Node& node : root_.children) shape(*drafts_.emplace_back(World::draft("Object")), node);
        // Names were set in the first pass, and paths depend on them. Fields are filled in
        // drafting order, so a `describe` cannot count on a later component's fields.
        for (const auto& [component, node] : pending_) {
            Fields fields(*node, &component->object());
            // The switch was read as the component was drafted; it is taken here only so that `finish` knows it.
            bool enabled = true;
            fields("enabled", enabled);
            component->describe(fields);
            fields.finish();
        }
        return std::move(drafts_);
    }

    const std::vector<World::Draft>& drafts() const { return drafts_; }
    bool is_scene() const { return root_.tag == "scene"; }

private:
    // Components are drafted before child objects whatever their order in the content, so a
    // parent's components come ahead of its children's in `pending_`.
    void shape(Object& object, const Node& node) {
        read_attributes(object, node);
        for (const Node& child : node.children)
            if (child.tag != "object") add_component(object, child);
        for (const Node& child : node.children) {
            if (child.tag != "object") continue;
            Object& below = World::draft_child(object, "Object");
            // Inherited values must be in place before `shape` reads the child's attributes, which
            // replace them only where present.
            below.layer = object.layer;
            below.is_static = object.is_static;
            shape(below, child);
        }
    }

    static void read_attributes(Object& object, const Node& node) {
        Vec3 position, rotation, scale{1};
        bool active = true;
        LayerName layer{object.layer};
        Fields f(node);
        f("name", object.name);
        std::string tag = object.tag;
        f("tag", tag);
        object.tag = tag;
        f("layer", layer);
        f("static", object.is_static);
        f("active", active);
        f("position", position);
        f("rotation", rotation);
        f("scale", scale);
        // `shape` deals with the children, so they are marked as taken here and `finish` checks
        // the attributes alone.
        f.content();
        f.finish();
        object.set_local_pose(position, from_euler(rotation));
        object.set_local_scale(scale);
        World::draft_switches(object, active);
    }

    void add_component(Object& object, const Node& node) {
        std::unique_ptr<Component> component = registry::make(node.tag);
        if (!component) node.fail(fmt::format("there is no component <{}>", node.tag));
        bool enabled = true;
        // There is no `finish` on this temporary, as the other attributes are not read until the
        // second pass.
        Fields{node}("enabled", enabled);
        pending_.emplace_back(&World::draft_component(object, std::move(component), enabled), &node);
    }

    const Builder* outer_;
    // `pending_` points into this tree, so it must outlive the builder.
    const Node& root_;
    std::vector<World::Draft> drafts_;
    std::vector<std::pair<Component*, const Node*>> pending_;
};

// A template's copy may refer to the open scene; a scene may not refer to the one it replaces.
std::vector<ObjectRef> visible_roots() {
    // Drafts go first, so `follow` prefers a top object being built to one of the same name in the
    // open scene.
    std::vector<ObjectRef> roots;
    if (Builder::current)
        for (const World::Draft& draft : Builder::current->drafts()) roots.push_back(draft.get());
    if (!Builder::current || !Builder::current->is_scene())
        roots.insert(roots.end(), World::roots().begin(), World::roots().end());
    return roots;
}

// Breadth first, so that the shallowest match wins.
Object* shallowest(std::vector<ObjectRef> queue, const Object* skipped, const std::function<bool(Object&)>& matches) {
    // The queue grows during the walk, which could invalidate iterators; an index stays good.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        Object& object = *queue[i];
        // Skipping an object leaves out everything below it too.
        if (&object == skipped) continue;
        if (matches(object)) return &object;
        if (object.child_count() == 0) continue;
        const std::vector<ObjectRef> below = object.children();
        queue.insert(queue.end(), below.begin(), below.end());
    }
    return nullptr;
}

}  // namespace

std::vector<World::Draft> build(const Node& root) {
    return Builder(root).run();
}

// Climbs parent by parent, leaving out the branch just searched. If A holds B and C, a search from
// B tries B and all below it, then A, then C and all below it.
Object* nearest(Object& from, const std::function<bool(Object&)>& matches) {
    const Object* searched = nullptr;
    for (Object* top = &from; top; top = top->parent().get()) {
        if (Object* found = shallowest({top}, searched, matches)) return found;
        searched = top;
    }
    return shallowest(visible_roots(), searched, matches);
}

// The first name is searched for all around `from`, later ones among direct children only:
// "Hall/Lamp" finds the nearest Hall, then a Lamp directly in it.
Object* follow(Object& from, std::string_view path) {
    Object* at = &from;
    bool first = true;
    for (const std::string_view name : split(path, '/')) {
        if (name.empty() && first) {
            // A leading slash yields an empty first name. Null stands for the list of top objects,
            // where the next name is looked up.
            at = nullptr;
        } else if (!at) {
            const std::vector<ObjectRef> roots = visible_roots();
            const auto root = std::ranges::find_if(roots, [&](const ObjectRef& r) { return r->name == name; });
            if (root == roots.end()) return nullptr;
            at = root->get();
        } else if (name == "..") {
            // Above a top object lies the list of top objects.
            at = at->parent().get();
        } else if (name != ".") {
            at = first ? nearest(from, [&](Object& o) { return o.name == name; }) : at->child(name).get();
            if (!at) return nullptr;
        }
        first = false;
    }
    // Null also when the path ends above a top object, as ".." does from one.
    return at;
}

}  // namespace holdover::loader
