/*
 * Turns the text of content attributes into typed values and handlers. While a component describes
 * itself, Fields looks up each requested name among the node's attributes, marks it as taken and
 * hands its text to the read_field overload for the field's type; finish then faults on whatever
 * stayed unmarked. The same describe call also serves to find one handler by name, in which case
 * there is no node and the fields keep their values. Text that cannot be read ends in
 * FieldText::fail, which does not return, so the readers go on without checking again.
 */
#include "engine/scene/fields.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/core/markup.h"
#include "engine/core/text.h"
#include "engine/scene/loader.h"
#include "engine/scene/registry.h"

namespace holdover {
namespace {

// `text` may be one word of the attribute, while a fault raised through `from` quotes the
// attribute as a whole.
float number_in(const FieldText& from, std::string_view text) {
    const auto number = to_number(text);
    if (!number) from.fail("expected a number");
    return static_cast<float>(*number);
}

// Fewer numbers than the vector holds leave the rest as they were: "1 5" read over (0, 0, 9) gives
// (1, 5, 9).
template <class Vector>
void read_vector(const FieldText& from, Vector& to) {
    const auto parts = words(from.text);
    if (parts.empty() || std::ssize(parts) > Vector::length())
        from.fail(fmt::format("expected up to {} numbers", Vector::length()));
    // A lone number fills the whole vector, so "2" gives (2, 2, 2) for a Vec3.
    if (parts.size() == 1) to = Vector(number_in(from, parts[0]));
    for (int i = 0; i < std::ssize(parts); ++i) to[i] = number_in(from, parts[i]);
}

std::optional<Color> hex_color(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    std::uint32_t bits = 0;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that is not a hex digit, so reaching the end shows
    // that all of them were. Eight digits fill 32 bits exactly and cannot overflow.
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
    // Six digits lack alpha, so they move up one byte and get a full one: "#ff8000" becomes
    // 0xff8000ff, which reads as 1, 0.502, 0 and alpha 1.
    if (text.size() == 7) bits = bits << 8 | 0xff;
    const auto channel = [&](int shift) { return static_cast<float>(bits >> shift & 0xff) / 255; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

// The first component of that exact type name wins if the object has several.
Component* component_called(Object& object, std::string_view type) {
    for (const auto& component : object.components())
        if (component->type_name() == type) return component.get();
    return nullptr;
}

// "Path:Type.Handler(argument)", of which the path and the argument are optional.
std::function<void()> bind_handler(const FieldText& from, std::string_view text) {
    // A copy keeps the attribute's name, node and owner, so a fault in the argument is reported at
    // the same place.
    FieldText argument = from;
    argument.text = {};
    // The argument is cut off before the dot and colon are looked for, since it may contain
    // either, as in "Lamp.Dim(0.5)". In "Counter.Add(3)" the bracket is at 11 and the size is 14,
    // so one character from 12 on is the argument.
    if (const auto open = text.find('('); open != text.npos && text.ends_with(')')) {
        argument.text = text.substr(open + 1, text.size() - open - 2);
        text = text.substr(0, open);
    }
    const auto dot = text.rfind('.');
    if (dot == text.npos || !from.owner) from.fail("expected Type.Handler");
    // Without a colon this is npos, and the unsigned sums below wrap round: for "Door.Open" the
    // type starts at npos + 1 = 0 and its length is 4 - npos - 1 = 4.
    const auto colon = text.rfind(':', dot);
    const std::string_view type = text.substr(colon + 1, dot - colon - 1), name = text.substr(dot + 1);

    // Without a path, nearer objects that lack the component are passed over. With one, the object
    // is fixed and must have the component itself.
    Object* holder = colon == text.npos
                         ? loader::nearest(*from.owner, [&](Object& o) { return component_called(o, type) != nullptr; })
                         : loader::follow(*from.owner, text.substr(0, colon));
    Component* component = holder ? component_called(*holder, type) : nullptr;
    if (!component) from.fail(fmt::format("found no {}", type));
    auto call = Fields::find_handler(*component, name, argument);
    if (!call) from.fail(fmt::format("{} lists no handler {}", type, name));
    return call;
}

}  // namespace

void FieldText::fail(const std::string& what) const {
    const std::string message = fmt::format("{}=\"{}\": {}", name, text, what);
    if (node) node->fail(fmt::format("<{}> {}", node->tag, message));
    fault(message);
}

std::vector<std::string> FieldText::entries(bool paths) const {
    std::vector<std::string> result;
    for (const std::string_view entry : split(text, ';')) {
        if (!paths || !(entry == "*" || entry.ends_with("/*"))) {
            result.emplace_back(entry);
            continue;
        }
        // Children may share a name, so they are counted.
        const std::string_view parent = entry == "*" ? "." : entry.substr(0, entry.size() - 2);
        // An unknown parent faults inside object(), before there is anything to count.
        const std::size_t count = FieldText{parent, name, node, owner}.object()->child_count();
        for (std::size_t i = 0; i < count; ++i) result.push_back(fmt::format("{}/*{}", parent, i));
    }
    return result;
}

Object* FieldText::object() const {
    if (text.empty()) return nullptr;
    if (!owner) fail("objects cannot be named here");
    // For a plain path this is npos, and substr then returns the whole text.
    const auto counted = text.rfind("/*");
    Object* found = loader::follow(*owner, text.substr(0, counted));
    if (found && counted != text.npos) {
        // Text that is no whole number counts as -1, so it ends in the same fault as an index past
        // the last child.
        const int index = to_int(text.substr(counted + 2)).value_or(-1);
        found = index >= 0 && index < std::ssize(found->children()) ? found->children()[index].get() : nullptr;
    }
    if (!found) fail("there is no such object");
    return found;
}

// Empty text gives null, but a named object without a fitting component is a fault. The first that
// fits is taken.
Component* FieldText::component(bool (*matches)(Component&)) const {
    const Object* holder = object();
    if (!holder) return nullptr;
    for (const auto& candidate : holder->components())
        if (matches(*candidate)) return candidate.get();
    fail(fmt::format("{} has no component of the kind needed", holder->path()));
}

int FieldText::choice(std::initializer_list<std::string_view> names) const {
    const auto found = std::ranges::find(names, text);
    if (found == names.end()) fail(fmt::format("expected one of: {}", fmt::join(names, ", ")));
    return static_cast<int>(found - names.begin());
}

// Exceptions other than Fault pass through unchanged.
void FieldText::load_asset(const std::function<void()>& load) const {
    try {
        load();
    } catch (const Fault& error) {
        fail(error.what());
    }
}

void Action::operator()() const {
    // A handler may rebind the action that called it.
    for (const auto& call : std::vector(calls)) call();
}

void read_field(const FieldText& from, bool& to) {
    // Odd positions mean true: "true" is 1 and "1" is 3, while "false" is 0 and "0" is 2.
    to = from.choice({"false", "true", "0", "1"}) % 2 == 1;
}

void read_field(const FieldText& from, int& to) {
    const auto number = to_int(from.text);
    if (!number) from.fail("expected a whole number");
    to = *number;
}

void read_field(const FieldText& from, float& to) {
    to = number_in(from, from.text);
}

void read_field(const FieldText& from, std::string& to) {
    to = from.text;
    // Each backslash followed by an n becomes one line break. The search resumes at the break just
    // written, which cannot match again.
    for (auto at = to.find("\\n"); at != to.npos; at = to.find("\\n", at)) to.replace(at, 2, 1, '\n');
}

void read_field(const FieldText& from, Vec2& to) {
    read_vector(from, to);
}

void read_field(const FieldText& from, Vec3& to) {
    read_vector(from, to);
}

void read_field(const FieldText& from, Vec4& to) {
    read_vector(from, to);
}

// A number after a slash replaces the alpha of the colour before it: "#ff0000/0.5" is red at half
// alpha. Names are tried before hex digits.
void read_field(const FieldText& from, Color& to) {
    const auto slash = from.text.find('/');
    const std::string_view base = trim(from.text.substr(0, slash));
    const Color* named = registry::find_color(base);
    const auto color = named ? *named : hex_color(base);
    if (!color) from.fail("expected #rrggbb, #rrggbbaa or a colour's name");
    to = *color;
    if (slash != from.text.npos) to.a = number_in(from, from.text.substr(slash + 1));
}

// Words apply from left to right, so order matters: given a layer called water, "all -water"
// leaves it out, but "-water all" ends with every bit set. Empty text gives an empty mask.
void read_field(const FieldText& from, LayerMask& to) {
    to.bits = 0;
    for (std::string_view word : words(from.text)) {
        const bool excluded = word.starts_with('-');
        if (excluded) word.remove_prefix(1);
        const auto layer = layers::find(word);
        if (!layer && word != "all") from.fail(fmt::format("there is no layer {}", word));
        const std::uint32_t bits = layer ? LayerMask::of(*layer).bits : LayerMask::all().bits;
        to.bits = excluded ? to.bits & ~bits : to.bits | bits;
    }
}

void read_field(const FieldText& from, ObjectRef& to) {
    to = from.object();
}

void read_field(const FieldText& from, Action& to) {
    // Calls bound earlier are replaced, not added to; the new ones run in the order written.
    to.calls.clear();
    for (const std::string_view entry : split(from.text, ';')) to.calls.push_back(bind_handler(from, entry));
}

// All flags start as false. The constructor used for finding handlers leaves both lists empty,
// which is why `take` then finds nothing.
Fields::Fields(const Node& node, Object* owner)
    : node_(&node), owner_(owner), attribute_taken_(node.attributes.size()), child_taken_(node.children.size()) {}

// Only the first attribute of a name is marked, so a duplicate stays unmarked and faults in
// `finish`.
std::optional<FieldText> Fields::take(std::string_view name) {
    for (std::size_t i = 0; i < attribute_taken_.size(); ++i) {
        const Attribute& attribute = node_->attributes[i];
        if (attribute.name != name) continue;
        attribute_taken_[i] = true;
        return FieldText{attribute.value, attribute.name, node_, owner_};
    }
    return std::nullopt;
}

std::vector<const Node*> Fields::take_children(std::string_view tag) {
    std::vector<const Node*> found;
    for (std::size_t i = 0; i < child_taken_.size(); ++i) {
        if (node_->children[i].tag != tag) continue;
        child_taken_[i] = true;
        found.push_back(&node_->children[i]);
    }
    return found;
}

// Marks all children as taken, leaving it to the caller to reject unknown ones; `finish` still
// checks the attributes.
const Node* Fields::content() {
    child_taken_.assign(child_taken_.size(), true);
    return node_;
}

// Call this after `describe`, or attributes not yet asked for count as unknown. A misspelt "Sped"
// is caught here because asking for "Speed" never marks it.
void Fields::finish() const {
    for (std::size_t i = 0; i < attribute_taken_.size(); ++i)
        if (!attribute_taken_[i])
            node_->fail(fmt::format("<{}> has no field '{}'", node_->tag, node_->attributes[i].name));
    for (std::size_t i = 0; i < child_taken_.size(); ++i)
        if (!child_taken_[i])
            node_->children[i].fail(fmt::format("<{}> cannot stand inside <{}>", node_->children[i].tag, node_->tag));
}

// The argument is read while the handler is being looked up, so bad text faults here and not when
// the handler is called.
std::function<void()> Fields::find_handler(Component& component, std::string_view name, FieldText argument) {
    WantedHandler wanted{name, argument, {}};
    Fields lister(wanted);
    component.describe(lister);
    if (!wanted.call) return {};
    return component.bound(std::move(wanted.call));
}

}  // namespace holdover
