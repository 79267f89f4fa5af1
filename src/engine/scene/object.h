#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/tag.h"

namespace holdover {

class Component;

// A node of the scene: a name, a transform, children and components. Made by scenes and templates or by
// `scene::create`; owned by the runtime and referred to through ObjectRef.
//
// A crowd's objects do not fit in the cache, and a move walks all below it: all that the walk reads, the collider it
// tells included, lies in 28 bytes near the start of each object, which most often share a cache line, and the local
// pose follows at once.
class Object final : public Entity {
    mutable bool stale_ = true;

public:
    // Scenery that never moves: drawn in batches, casts the baked shadows and shapes the navigation mesh.
    bool is_static = false;

private:
    bool has_more_watchers_ : 1 = false;
    bool has_receivers_ : 1 = false;
    // Whether any child may be up to date. Once a move has made them all stale a further move need not visit them, and
    // in a crowd most of a figure's leaves are never read between two poses.
    bool has_fresh_children_ : 1 = false;
    // Its children in order, each linking to the next, so that a walk down reads nothing but the objects.
    Object* first_child_ = nullptr;
    Object* next_sibling_ = nullptr;
    // The one component that watches moves, so that a move need not look at the others; with more than one, each
    // component is asked in turn.
    Component* move_watcher_ = nullptr;
    // Then what a refresh reads and writes, the parent's world pose among it, and first what a pose sets, so that
    // setting it and walking below share as few cache lines as they can.
    Vec3 position_;
    Quat rotation_;
    Vec3 scale_{1};
    Object* parent_ = nullptr;
    mutable Quat world_rotation_;
    mutable Mat4 to_world_;
    Object* last_child_ = nullptr;
    std::uint32_t child_count_ = 0;
    // Its components that may answer trigger stays; one that has been asked and has no such handler does not count.
    std::uint16_t stay_listeners_ = 0;
    std::vector<std::unique_ptr<Component>> components_;

public:
    ~Object() override;

    // Ahead of the name, as queries and refreshes look at it.
    int layer = 0;
    std::string name;
    Tag tag;

    // Its own switch, and whether it and all its parents are on. Switching runs the components' handlers at once.
    bool active_self() const { return active_self_; }
    bool is_active() const { return active_; }
    void set_active(bool active);

    // Removes it with its children at the end of the frame, or that much game time later.
    void destroy(float delay = 0);
    // Lets its root survive scene changes.
    void keep_across_scenes();

    ObjectRef parent() const { return parent_; }
    Object& root();
    // Changes whenever any object is given another parent or taken out of the hierarchy.
    static std::uint64_t hierarchy_version() { return hierarchy_version_; }
    // An empty parent detaches it.
    void set_parent(ObjectRef parent, bool keep_world_pose = true);
    // A snapshot, safe to walk while the hierarchy changes.
    std::vector<ObjectRef> children() const;
    std::size_t child_count() const { return child_count_; }
    // By a path of direct children, "Arm/Hand", active or not. Empty if there is none.
    ObjectRef child(std::string_view path) const;
    // The first object of that name below this one, active or not.
    ObjectRef descendant(std::string_view name) const;
    bool is_inside(const Object& ancestor) const;
    // "Root/Child/Name", for messages.
    std::string path() const;

    // Calls `visit(Object&)` on this object and all below it, parents first. It must not change the hierarchy.
    template <class Visit>
    void walk(Visit&& visit) {
        visit(*this);
        for (Object* below = first_child_; below; below = below->next_sibling_) below->walk(visit);
    }

    // The first object, in the order of `walk`, for which `test(Object&)` is true; null if there is none.
    template <class Test>
    Object* first_below(const Test& test) {
        if (test(*this)) return this;
        for (Object* below = first_child_; below; below = below->next_sibling_)
            if (Object* found = below->first_below(test)) return found;
        return nullptr;
    }

    // The first component that is a T; empty if there is none.
    template <class T>
    Ref<T> get() const {
        for (const auto& component : components_)
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        return {};
    }
    // On this object or the nearest parent that has one.
    template <class T>
    Ref<T> get_above() const {
        const Ref<T> own = get<T>();
        return own || !parent_ ? own : parent_->get_above<T>();
    }
    // On this object and all below it.
    template <class T>
    std::vector<Ref<T>> get_all_below(bool include_inactive = false) {
        std::vector<Ref<T>> found;
        walk([&](Object& object) {
            if (!object.active_ && !include_inactive) return;
            for (const auto& component : object.components_)
                if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        });
        return found;
    }
    // On an active object the new component is created and enabled at once, and started later.
    template <class T>
    Ref<T> add() {
        return static_cast<T*>(add(std::make_unique<T>()));
    }
    Component* add(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Whether any of its components, present or past, derives from Receives.
    bool hears_messages() const { return has_receivers_; }
    // False once each of its components has been told of a trigger stay and turned out to have no handler for it.
    bool hears_trigger_stays() const { return stay_listeners_ > 0; }
    // Changes whenever any object gains a component that may answer trigger stays.
    static std::uint64_t stay_listeners_gained() { return stay_listeners_gained_; }

    Vec3 local_position() const { return position_; }
    Quat local_rotation() const { return rotation_; }
    Vec3 local_euler() const { return to_euler(rotation_); }
    Vec3 local_scale() const { return scale_; }
    void set_local_position(Vec3 position);
    void set_local_rotation(Quat rotation);
    void set_local_euler(Vec3 degrees) { set_local_rotation(from_euler(degrees)); }
    void set_local_scale(Vec3 scale);
    void set_local_pose(Vec3 position, Quat rotation);

    Vec3 position() const { return Vec3(to_world()[3]); }
    Quat rotation() const;
    Vec3 euler() const { return to_euler(rotation()); }
    // The product of the scales down to this object.
    Vec3 world_scale() const;
    void set_position(Vec3 position);
    void set_rotation(Quat rotation);
    void set_euler(Vec3 degrees) { set_rotation(from_euler(degrees)); }

    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 forward() const { return rotation() * kForward; }

    void look_at(Vec3 point);
    // Along and about its own axes.
    void translate(Vec3 offset);
    void rotate(Vec3 degrees);
    void rotate_around(Vec3 point, Vec3 axis, float degrees);

    const Mat4& to_world() const {
        if (stale_) refresh();
        return to_world_;
    }
    Vec3 point_to_world(Vec3 local) const;
    Vec3 point_to_local(Vec3 world) const;

private:
    friend class World;
    friend class Component;

    explicit Object(std::string name);
    void watch_moves(Component& watcher);
    // After a watcher has gone.
    void recount_watchers();
    void moved();
    void refresh() const;

    inline static std::uint64_t hierarchy_version_ = 0;
    inline static std::uint64_t stay_listeners_gained_ = 0;

    bool active_self_ = true;
    bool active_ = false;
    bool kept_ = false;
};

}  // namespace holdover
