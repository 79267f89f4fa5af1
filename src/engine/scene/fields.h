#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace holdover {

class Component;
struct Node;

// One attribute's text on its way into a field. A new field type overloads `read_field(const FieldText&, T&)`.
struct FieldText {
    std::string_view text;
    std::string_view name;
    const Node* node = nullptr;
    // Where object paths start; null outside scenes and templates.
    Object* owner = nullptr;

    [[noreturn]] void fail(const std::string& what) const;
    // The entries between semicolons. With `paths`, "Parent/*" stands for every child of Parent.
    std::vector<std::string> entries(bool paths) const;
    // The object that the text names; null for an empty text.
    Object* object() const;
    Component* component(bool (*matches)(Component&)) const;
    int choice(std::initializer_list<std::string_view> names) const;
    // Runs `load`, turning its fault into one that names this attribute.
    void load_asset(const std::function<void()>& load) const;
};

// Handlers bound in content: "Door.Open; Counter.Add(3)". An empty action does nothing; one that names
// a component or handler the object lacks is a fault when the scene loads.
struct Action {
    std::vector<std::function<void()>> calls;
    void operator()() const;
};

void read_field(const FieldText& from, bool& to);
void read_field(const FieldText& from, int& to);
void read_field(const FieldText& from, float& to);
void read_field(const FieldText& from, std::string& to);
void read_field(const FieldText& from, Vec2& to);
void read_field(const FieldText& from, Vec3& to);
void read_field(const FieldText& from, Vec4& to);
void read_field(const FieldText& from, Color& to);
void read_field(const FieldText& from, LayerMask& to);
void read_field(const FieldText& from, ObjectRef& to);
void read_field(const FieldText& from, Action& to);

template <class T>
void read_field(const FieldText& from, Ref<T>& to) {
    to = static_cast<T*>(from.component([](auto& candidate) { return dynamic_cast<T*>(&candidate) != nullptr; }));
}

template <class T>
void read_field(const FieldText& from, Asset<T>& to) {
    from.load_asset([&] { to = from.text.empty() ? Asset<T>() : Asset<T>::named(from.text); });
}

template <class T>
void read_field(const FieldText& from, std::optional<T>& to) {
    read_field(from, to.emplace());
}

template <class T>
inline constexpr bool kIsRef = false;
template <class T>
inline constexpr bool kIsRef<Ref<T>> = true;

template <class T>
void read_field(const FieldText& from, std::vector<T>& to) {
    to.clear();
    for (const std::string& entry : from.entries(kIsRef<T>)) {
        T value{};
        read_field(FieldText{entry, from.name, from.node, from.owner}, value);
        to.push_back(std::move(value));
    }
}

// What a component (or any element of a content file) lists its fields and handlers to:
//
//     void Door::describe(Fields& f) {
//         f("Speed", Speed);
//         f.choice("Side", Side, {"left", "right"});
//         f.handler("Open", this, &Door::Open);
//     }
//
// A field whose attribute is absent keeps its value. A referenced component type must be complete here.
class Fields {
public:
    explicit Fields(const Node& node, Object* owner = nullptr);

    template <class T>
    void operator()(std::string_view name, T& field) {
        if (const auto text = take(name)) read_field(*text, field);
    }

    // An enumeration whose values count from 0 in the order of `names`.
    template <class Enum>
    void choice(std::string_view name, Enum& field, std::initializer_list<std::string_view> names) {
        if (const auto text = take(name)) field = static_cast<Enum>(text->choice(names));
    }

    // One entry for each child element called `tag`. Record has its own `describe(Fields&)`.
    template <class Record>
    void records(std::string_view tag, std::vector<Record>& list) {
        for (const Node* child : take_children(tag)) {
            Fields fields(*child, owner_);
            list.emplace_back().describe(fields);
            fields.finish();
        }
    }

    // The element itself, for a component that reads its children in its own way. Null when nothing is being loaded.
    const Node* content();

    template <class T, class Base>
    void handler(std::string_view name, T* self, void (Base::*operation)()) {
        if (wanted_ && name == wanted_->name) wanted_->call = [self, operation] { (self->*operation)(); };
    }

    template <class T, class Base, class Argument>
    void handler(std::string_view name, T* self, void (Base::*operation)(Argument)) {
        if (!wanted_ || name != wanted_->name) return;
        std::decay_t<Argument> value{};
        read_field(wanted_->argument, value);
        wanted_->call = [self, operation, value] { (self->*operation)(value); };
    }

    // Faults on any attribute or child element that nobody asked for.
    void finish() const;

    // The named handler of `component`, safe to call after the component is gone; empty if it lists none such.
    static std::function<void()> find_handler(Component& component, std::string_view name, FieldText argument = {});

private:
    struct WantedHandler {
        std::string_view name;
        FieldText argument;
        std::function<void()> call;
    };

    explicit Fields(WantedHandler& wanted) : wanted_(&wanted) {}
    std::optional<FieldText> take(std::string_view name);
    std::vector<const Node*> take_children(std::string_view tag);

    const Node* node_ = nullptr;
    Object* owner_ = nullptr;
    WantedHandler* wanted_ = nullptr;
    std::vector<bool> attribute_taken_;
    std::vector<bool> child_taken_;
};

}  // namespace holdover
