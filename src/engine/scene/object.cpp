/*
 * Keeps a tree of objects in which parents own their children through a linked list and each pose
 * is stored relative to the parent. Changing a local pose marks the object and those below it as
 * stale and tells the components that watch for moves; world values are worked out again when next
 * read, parents first. Setters for world position and rotation convert to local values and end in
 * set_local_pose. Linking, activity and delayed destruction are left to World.
 */
#include "engine/scene/object.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/world.h"

namespace holdover {
namespace {

// An axis scaled to nothing cannot be undone; it maps to 0.
Vec3 divide(Vec3 value, Vec3 scale) {
    // Dividing (4, 6, 5) by (2, 3, 0) gives (2, 2, 0).
    for (int axis = 0; axis < 3; ++axis) value[axis] = std::abs(scale[axis]) > 1e-9f ? value[axis] / scale[axis] : 0;
    return value;
}

}  // namespace

Object::Object(std::string object_name) : name(std::move(object_name)) {}

Object::~Object() {
    // Children are destroyed before the components. The list is emptied first, so code run by a
    // child's destructor finds no children here.
    Object* child = std::exchange(first_child_, nullptr);
    last_child_ = nullptr;
    child_count_ = 0;
    while (child) delete std::exchange(child, child->next_sibling_);
    // Last added, first destroyed. Each component leaves the list before its destructor runs, so
    // nobody meets a half-destroyed one there.
    while (!components_.empty()) {
        const std::unique_ptr<Component> last = std::move(components_.back());
        components_.pop_back();
    }
}

void Object::set_active(bool active) {
    if (active == active_self_) return;
    active_self_ = active;
    World::refresh_activity(*this);
}

void Object::destroy(float delay) {
    World::destroy_later(*this, delay);
}

void Object::keep_across_scenes() {
    // The mark goes on the top object, however deep the call was made.
    root().kept_ = true;
}

Object& Object::root() {
    return parent_ ? parent_->root() : *this;
}

void Object::set_parent(ObjectRef parent, bool keep_world_pose) {
    if (parent.get() == parent_) return;
    // An object counts as inside itself, so this refuses that case too. A cycle would make walks
    // up the parents, such as root() and path(), endless.
    if (parent && parent->is_inside(*this)) fault("an object cannot be put inside itself");
    // Read before detaching, while the old parent still determines the world values.
    const Vec3 old_position = position(), old_scale = world_scale();
    const Quat old_rotation = rotation();
    World::detach(*this);
    World::attach(*this, parent.get());
    if (keep_world_pose) {
        set_position(old_position);
        set_rotation(old_rotation);
        // World scale is a product along the parents: a world scale of 6 under a parent of 2 needs
        // a local 3.
        set_local_scale(parent ? divide(old_scale, parent->world_scale()) : old_scale);
    }
    World::refresh_activity(*this);
}

// A copy, so the caller may move children elsewhere while going through it.
std::vector<ObjectRef> Object::children() const {
    std::vector<ObjectRef> snapshot;
    snapshot.reserve(child_count_);
    for (Object* below = first_child_; below; below = below->next_sibling_) snapshot.emplace_back(below);
    return snapshot;
}

ObjectRef Object::child(std::string_view path) const {
    const auto slash = path.find('/');
    for (Object* below = first_child_; below; below = below->next_sibling_) {
        if (below->name != path.substr(0, slash)) continue;
        // Siblings may share a name, so a dead end moves on to the next match: "Arm/Hand" finds
        // the Hand in a second Arm if the first has none.
        const ObjectRef found = slash == path.npos ? below : below->child(path.substr(slash + 1));
        if (found) return found;
    }
    return {};
}

// All direct children are compared first, then each child's subtree in turn. A match deep below
// the first child therefore beats a shallower one below the second.
ObjectRef Object::descendant(std::string_view wanted) const {
    for (Object* below = first_child_; below; below = below->next_sibling_)
        if (below->name == wanted) return below;
    for (Object* below = first_child_; below; below = below->next_sibling_)
        if (const ObjectRef found = below->descendant(wanted)) return found;
    return {};
}

bool Object::is_inside(const Object& ancestor) const {
    return this == &ancestor || (parent_ && parent_->is_inside(ancestor));
}

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name : name;
}

Component* Object::add(std::unique_ptr<Component> component) {
    Component& added = World::draft_component(*this, std::move(component), true);
    World::refresh_activity(added);
    return &added;
}

void Object::set_local_position(Vec3 position) {
    set_local_pose(position, rotation_);
}

void Object::set_local_rotation(Quat rotation) {
    set_local_pose(position_, rotation);
}

void Object::set_local_pose(Vec3 position, Quat rotation) {
    // Setting an equal pose again starts no walk and notifies nobody.
    if (position == position_ && rotation == rotation_) return;
    position_ = position;
    rotation_ = rotation;
    moved();
}

void Object::set_local_scale(Vec3 scale) {
    if (scale == scale_) return;
    scale_ = scale;
    moved();
}

Quat Object::rotation() const {
    if (stale_) refresh();
    return world_rotation_;
}

// Scales multiply axis by axis, ignoring rotations in between: (2, 1, 1) above (3, 1, 1) gives (6,
// 1, 1).
Vec3 Object::world_scale() const {
    return parent_ ? parent_->world_scale() * scale_ : scale_;
}

void Object::set_position(Vec3 position) {
    set_local_position(parent_ ? parent_->point_to_local(position) : position);
}

void Object::set_rotation(Quat rotation) {
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left. Normalizing keeps rounding errors from building up over many turns.
    set_local_rotation(glm::normalize(parent_ ? inverse_of(parent_->rotation()) * rotation : rotation));
}

void Object::look_at(Vec3 point) {
    // A point at the object's own position gives no direction, so the rotation stays.
    if (point != position()) set_rotation(look_rotation(point - position()));
}

void Object::translate(Vec3 offset) {
    // The offset follows the object's own axes but is not scaled.
    set_position(position() + rotation() * offset);
}

void Object::rotate(Vec3 degrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would be the
    // parent's.
    set_local_rotation(glm::normalize(rotation_ * from_euler(degrees)));
}

// Turns both place and facing: half a turn about the y axis through the origin takes (2, 0, 0) to
// (-2, 0, 0).
void Object::rotate_around(Vec3 point, Vec3 axis, float degrees) {
    const Quat turn = from_axis_angle(axis, degrees);
    set_position(point + turn * (position() - point));
    set_rotation(turn * rotation());
}

Vec3 Object::point_to_world(Vec3 local) const {
    return Vec3(to_world() * Vec4(local, 1));
}

// Undoes each level from the top down: position, then rotation, then scale. For an unturned top
// object at (1, 0, 0) with scale 2, world (5, 0, 0) becomes (2, 0, 0).
Vec3 Object::point_to_local(Vec3 world) const {
    const Vec3 in_parent = parent_ ? parent_->point_to_local(world) : world;
    return divide(inverse_of(rotation_) * (in_parent - position_), scale_);
}

// Everything below a stale object is stale too and has been told, so the walk can stop there, and it need not look
// below an object none of whose children has been brought up to date since. Each child's next sibling is fetched
// while the walk goes down the child.
void Object::moved() {
    // Watchers hear one call per stale period: further moves before the next read of a world value
    // stop here.
    if (stale_) return;
    stale_ = true;
    if (has_fresh_children_) {
        // Cleared before the walk, because a child's on_moved may read a world value and so set it
        // again.
        has_fresh_children_ = false;
        for (Object* below = first_child_; below; below = below->next_sibling_) {
            if (below->next_sibling_) __builtin_prefetch(below->next_sibling_);
            below->moved();
        }
    }
    if (!has_more_watchers_) {
        if (move_watcher_) move_watcher_->on_moved();
        return;
    }
    for (const auto& component : components_)
        if (component->watches_moves_) component->on_moved();
}

// A single watcher is kept as a pointer, which spares moved() the walk through the components. A
// second one sets the flag that brings the walk back.
void Object::watch_moves(Component& watcher) {
    if (has_more_watchers_ || move_watcher_ == &watcher) return;
    if (move_watcher_)
        has_more_watchers_ = true;
    else
        move_watcher_ = &watcher;
}

// Rebuilds both fields from the components' own flags, which must be up to date by now.
void Object::recount_watchers() {
    move_watcher_ = nullptr;
    has_more_watchers_ = false;
    for (const auto& component : components_)
        if (component->watches_moves_) watch_moves(*component);
}

void Object::refresh() const {
    const glm::mat3 axes = glm::mat3_cast(rotation_);
    if (parent_) {
        // Fetching the matrix brings the parent up to date, which the direct read of its
        // world_rotation_ below relies on.
        const Mat4& above = parent_->to_world();
        const auto turned = [&](Vec3 v) { return above[0] * v.x + above[1] * v.y + above[2] * v.z; };
        for (int axis = 0; axis < 3; ++axis) to_world_[axis] = turned(axes[axis] * scale_[axis]);
        // Only the position takes the parent's offset: local (1, 0, 0) under an unturned parent at
        // (10, 0, 0) with scale 2 lands at (12, 0, 0).
        to_world_[3] = turned(position_) + above[3];
        world_rotation_ = parent_->world_rotation_ * rotation_;
        // Without this mark the parent's next move would not walk down, and this object would keep
        // outdated values.
        if (!parent_->has_fresh_children_) parent_->has_fresh_children_ = true;
    } else {
        for (int axis = 0; axis < 3; ++axis) to_world_[axis] = Vec4(axes[axis] * scale_[axis], 0);
        to_world_[3] = Vec4(position_, 1);
        world_rotation_ = rotation_;
    }
    stale_ = false;
}

}  // namespace holdover
