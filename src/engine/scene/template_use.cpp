// Replaces <use> elements by the templates they name.

#include <fmt/core.h>

#include <array>

#include "engine/core/text.h"
#include "engine/scene/loader.h"

namespace holdover::loader {
namespace {

// Stops a template that uses itself from being read without end. The asset asked for is read at
// depth 0 and each template inside it one deeper, so 24 levels of templates pass and the 25th
// faults.
constexpr int kDeepestNesting = 24;
constexpr std::array<std::string_view, 8> kObjectAttributes{"name",     "tag",   "layer",  "position",
                                                            "rotation", "scale", "active", "static"};

// What a <use> says of its copies; every other attribute but the object's own is an argument of the template.
constexpr std::array<std::string_view, 3> kUseAttributes{"template", "repeat", "step"};

bool is_object_attribute(std::string_view name) {
    return std::ranges::find(kObjectAttributes, name) != kObjectAttributes.end();
}

bool is_template_argument(std::string_view name) {
    return !is_object_attribute(name) && std::ranges::find(kUseAttributes, name) == kUseAttributes.end();
}

bool is_object_named(const Node& node, std::string_view name) {
    const std::string* own = node.tag == "object" ? node.find("name") : nullptr;
    return own && *own == name;
}

Node* child_named(Node& parent, std::string_view name) {
    for (Node& child : parent.children)
        if (is_object_named(child, name)) return &child;
    return nullptr;
}

// Direct children are all tried before any of them is entered, so an object directly below wins
// over one of the same name deeper inside an earlier sibling. Below that the search goes depth
// first, in document order.
Node* descendant_named(Node& parent, std::string_view name) {
    if (Node* direct = child_named(parent, name)) return direct;
    for (Node& child : parent.children)
        if (Node* found = child.tag == "object" ? descendant_named(child, name) : nullptr) return found;
    return nullptr;
}

Node& target_of(const Node& at, Node& object) {
    const std::string* path = at.find("path");
    if (!path) at.fail("<at> needs a path");
    Node* target = &object;
    for (const std::string_view name : split(*path, '/')) {
        // Only the first name is looked for at any depth; each later one must be a direct child of
        // the object before it. "Arm/Hand" finds an Arm anywhere in the template, then a Hand
        // immediately inside it.
        target = target == &object ? descendant_named(object, name) : child_named(*target, name);
        if (!target) at.fail(fmt::format("the template has no object '{}'", *path));
    }
    return *target;
}

void merge_component(Node& object, const Node& change) {
    const auto existing = std::ranges::find(object.children, change.tag, &Node::tag);
    if (existing == object.children.end()) return object.children.push_back(change);
    for (const auto& [name, value] : change.attributes) existing->set(name, value);
    // Children are added behind the template's own, not matched against them, while an attribute
    // given again replaces the old value.
    existing->children.insert(existing->children.end(), change.children.begin(), change.children.end());
    // A mistake is far more likely in the override than in the template.
    existing->file = change.file;
    existing->line = change.line;
}

// Applies a <use> or an <at> to an object.
void override_with(Node& object, const Node& changes) {
    // Attributes left over on a <use> have already gone to the template as arguments, so they are
    // passed over here. An <at> takes no arguments, so there an unknown attribute is a mistake.
    for (const auto& [name, value] : changes.attributes) {
        if (is_object_attribute(name))
            object.set(name, value);
        else if (changes.tag == "at" && name != "path")
            changes.fail(fmt::format("an object has no attribute '{}'", name));
    }
    for (const Node& change : changes.children) {
        // The first change of a type alters the component the template has; further ones of that
        // type become additional components. Two <Light> elements over a template with one Light
        // alter that one and add a second.
        const bool is_first_of_type = &*std::ranges::find(changes.children, change.tag, &Node::tag) == &change;
        if (change.tag == "at")
            override_with(target_of(change, object), change);
        else if (change.tag == "object" || !is_first_of_type)
            object.children.push_back(change);
        else
            merge_component(object, change);
    }
}

// Declared early because the recursion is mutual: resolving a use reads a template, whose own uses
// are resolved in turn.
void resolve_uses(Node& parent, int depth);

Node read_resolved(std::string_view folder, const AssetName& name, int depth) {
    if (depth > kDeepestNesting) fault("templates nest too deeply");
    Node root = read_markup(fmt::format("{}/{}.xml", folder, name.name), name.arguments);
    // Must come before the checks below: a <use> directly under the root passes them only once
    // objects have taken its place. A template made of a single <use> with repeat 3 counts as
    // three objects and fails.
    resolve_uses(root, depth);
    for (const Node& child : root.children)
        if (child.tag != "object") child.fail(fmt::format("<{}> must be inside an object", child.tag));
    if (folder == "templates" && root.children.size() != 1) root.fail("a template holds exactly one object");
    return root;
}

void place_copies(const Node& use, int depth, std::vector<Node>& out) {
    std::string source;
    int repeat = 1;
    Vec3 step;
    Fields fields(use);
    fields("template", source);
    fields("repeat", repeat);
    fields("step", step);

    Node object;
    try {
        AssetName name = split_arguments(source);
        for (const Attribute& given : use.attributes)
            if (is_template_argument(given.name)) name.arguments.push_back(given);
        object = std::move(read_resolved("templates", name, depth + 1).children[0]);
    } catch (const Fault& error) {
        // Reports the fault again at the <use>, so that whoever wrote it is led to their own
        // element.
        use.fail(error.what());
    }
    override_with(object, use);
    if (repeat == 1) return out.push_back(std::move(object));

    // Read after the overrides, so the row starts at the position given on the <use>, or else at
    // the template's. From 1 0 0 with a step of 2 0 0, three copies stand at x = 1, 3 and 5. A
    // repeat of 0 places none.
    Vec3 first;
    Fields{object}("position", first);
    for (int i = 0; i < repeat; ++i) {
        const Vec3 place = first + step * static_cast<float>(i);
        out.emplace_back(object).set("position", fmt::format("{} {} {}", place.x, place.y, place.z));
    }
}

// Works from the inside out, so the overrides within a <use> are resolved before they are applied
// to its copies. The list is built anew because one <use> may leave no object or many. Depth is
// passed on unchanged: it counts templates within templates, not objects within objects.
void resolve_uses(Node& parent, int depth) {
    std::vector<Node> resolved;
    resolved.reserve(parent.children.size());
    for (Node& child : parent.children) {
        if (child.tag == "object" || child.tag == "use" || child.tag == "at") resolve_uses(child, depth);
        if (child.tag == "use")
            place_copies(child, depth, resolved);
        else
            resolved.push_back(std::move(child));
    }
    parent.children = std::move(resolved);
}

}  // namespace

Node read(std::string_view folder, const AssetName& name) {
    return read_resolved(folder, name, 0);
}

}  // namespace holdover::loader
