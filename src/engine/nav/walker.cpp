#include "engine/nav/walker.h"

namespace holdover::nav {
namespace {

// Patrols watch for the arrival pace, so no other frame may come near it.
constexpr float kArrivalPace = 0.092f;
constexpr float kLeastPace = 0.12f;
// Braking is softer than starting.
constexpr float kBrakingShare = 0.5f;
constexpr int kCornersAhead = 4;
constexpr float kShortcutRange = 30;
constexpr float kMovedByHand = 1e-3f;
// How far the mesh's heights may be from the colliders'.
constexpr float kMeshHeightError = 0.8f;
// Steps are taken at no less than this vertical speed, rather than at once.
constexpr float kLeastClimbRate = 2.5f;
// Others are given way to within this many times the two radii, at up to this share of the pace.
constexpr float kPersonalSpace = 2;
constexpr float kSidestepShare = 0.7f;
constexpr float kStoreyHeight = 1.5f;

Vec3 flat(Vec3 vector) {
    return {vector.x, 0, vector.z};
}

Vec3 right_of(Vec3 heading) {
    return {heading.z, 0, -heading.x};
}

}  // namespace

Walker::Walker(NavAgent& agent) : agent_(agent) {
    corridor_.init(kLongestRoute + 1);
}

void Walker::head_for(Vec3 point) {
    destination_ = point;
    under_way_ = needs_plan_ = true;
}

Vec3 Walker::destination() const {
    return destination_.value_or(agent_.object().position());
}

void Walker::set_stopped(bool stopped) {
    stopped_ = stopped;
    if (stopped) pace_ = 0;
}

Vec3 Walker::velocity() const {
    return is_held() ? Vec3() : heading_ * pace_;
}

void Walker::leave_mesh() {
    left_at_.reset();
    has_footing_ = false;
    pace_ = 0;
}

Vec3 Walker::on_mesh() const {
    const float* point = corridor_.getPos();
    return {point[0], point[1], point[2]};
}

Vec3 Walker::end_of_way() const {
    const float* point = corridor_.getTarget();
    return {point[0], point[1], point[2]};
}

void Walker::update(float seconds, const Crowd& crowd) {
    // The arrival pace lasts one frame, even if the game is then paused.
    if (!is_walking() || pace_ == kArrivalPace) pace_ = 0;
    if (seconds <= 0) return;

    const bool moved = !left_at_ || distance(*left_at_, agent_.object().position()) > kMovedByHand;
    if (moved || mesh_version_ != Mesh::get().version()) find_footing();
    if (!has_footing_) {
        pace_ = 0;
        return;
    }
    if (is_walking()) {
        if (needs_plan_) plan();
        walk(seconds, crowd);
    }
    const Vec3 position = feet_ + kUp * agent_.base_offset;
    if (pace_ > 0 || distance(position, *left_at_) > kMovedByHand || feet_.y != ground_) move_object(seconds);
}

void Walker::find_footing() {
    Mesh& mesh = Mesh::get();
    mesh_version_ = mesh.version();
    left_at_ = agent_.object().position();
    feet_ = *left_at_ - kUp * agent_.base_offset;
    const auto spot = mesh.locate(feet_);
    has_footing_ = spot.has_value();
    if (!spot) return;
    corridor_.reset(spot->polygon, &spot->point.x);
    slack_ = flat(feet_ - spot->point);
    feet_.y = ground_ = ground_height(spot->point, kMeshHeightError).value_or(spot->point.y);
    needs_plan_ = true;
}

void Walker::plan() {
    needs_plan_ = false;
    const Route route = Mesh::get().route({corridor_.getFirstPoly(), on_mesh()}, *destination_);
    corridor_.setCorridor(&route.end.x, route.polygons.data(), static_cast<int>(route.polygons.size()));
}

void Walker::walk(float seconds, const Crowd& crowd) {
    const Way way = look_ahead();
    const float room = std::max(room_to_walk(way, crowd), 0.0f);
    const float braking_pace = std::sqrt(2 * agent_.acceleration * kBrakingShare * room);
    pace_ = std::max(std::min({pace_ + agent_.acceleration * seconds, agent_.speed, braking_pace}), kLeastPace);

    const float stride = std::min(pace_ * seconds, room);
    if (stride > 0) {
        advance(way, stride, stride < room ? sidestep(crowd) * stride : 0);
        slack_ = move_towards(slack_, {}, stride / 2);
        feet_ = flat(on_mesh()) + slack_ + kUp * feet_.y;
        // From the last height rather than the mesh's, which Detour does not update along a polygon's edge.
        const float reach = std::min(kMeshHeightError + stride, kStoreyHeight);
        ground_ = ground_height(flat(on_mesh()) + kUp * ground_, reach).value_or(on_mesh().y);

        Object& object = agent_.object();
        const float most = agent_.turn_speed * seconds;
        const float turn = std::clamp(signed_angle(yaw_of(heading_) - yaw_of(object.forward())), -most, most);
        if (turn != 0) object.set_rotation(glm::normalize(from_axis_angle(kUp, turn) * object.rotation()));
    }
    if (stride < room) return;
    under_way_ = false;
    pace_ = kArrivalPace;
}

Walker::Way Walker::look_ahead() {
    Mesh& mesh = Mesh::get();
    Vec3 corners[kCornersAhead];
    unsigned char flags[kCornersAhead];
    dtPolyRef polygons[kCornersAhead];
    const int count = corridor_.findCorners(&corners[0].x, flags, polygons, kCornersAhead, mesh.query(), mesh.filter());
    if (count == 0) return {on_mesh()};
    // A search over polygons can go round a corner that is not there.
    if (count > 1) corridor_.optimizePathVisibility(&corners[1].x, kShortcutRange, mesh.query(), mesh.filter());

    Way way{corners[0]};
    Vec3 from = on_mesh();
    for (int i = 0; i < count; ++i) way.length += length(flat(corners[i] - std::exchange(from, corners[i])));
    way.length += distance(from, end_of_way());
    return way;
}

// Whoever already stands on the destination keeps it.
float Walker::room_to_walk(const Way& way, const Crowd& crowd) const {
    float room = way.length - agent_.stopping_distance;
    for (const Walker* other : crowd) {
        if (other == this || !other->has_footing_ || other->is_walking()) continue;
        if (distance(other->feet_, end_of_way()) > other->agent_.radius) continue;
        room = std::min(room, way.length - agent_.radius - other->agent_.radius);
    }
    return room;
}

// To the right, as a share of the stride. It is never backwards, so no throng keeps anyone from arriving.
float Walker::sidestep(const Crowd& crowd) const {
    float urge = 0;
    for (const Walker* other : crowd) {
        const Vec3 offset = other->feet_ - feet_;
        const float space = (agent_.radius + other->agent_.radius) * kPersonalSpace;
        if (dot(offset, offset) >= space * space || std::abs(offset.y) > kStoreyHeight) continue;
        if (other == this || !other->has_footing_ || dot(offset, heading_) < -agent_.radius) continue;
        const float side = dot(offset, right_of(heading_));
        const float in_the_way = clamp01(2 - 2 * kPersonalSpace * std::abs(side) / space);
        urge += side > kMovedByHand ? -in_the_way : in_the_way;
    }
    return std::clamp(urge, -1.0f, 1.0f) * kSidestepShare;
}

void Walker::advance(Way way, float stride, float aside) {
    Mesh& mesh = Mesh::get();
    for (int i = 0; i < kCornersAhead && way.length > 0; ++i) {
        const Vec3 ahead = flat(way.corner - on_mesh());
        const float leg = std::min(length(ahead), stride);
        if (leg > 0) heading_ = unit(ahead);
        // Close to a corner there is no stepping aside, or it might never be rounded.
        const float drift = length(ahead) > agent_.radius + stride ? std::exchange(aside, 0) : 0;
        const Vec3 target = on_mesh() + unit(heading_ * stride + right_of(heading_) * drift) * leg;
        corridor_.movePosition(&target.x, mesh.query(), mesh.filter());
        stride -= leg;
        if (stride <= 0) break;
        way = look_ahead();
    }
}

void Walker::move_object(float seconds) {
    const float climb = std::max(kLeastClimbRate, pace_) * seconds;
    feet_.y = std::clamp(ground_, feet_.y - climb, feet_.y + climb);
    agent_.object().set_position(feet_ + kUp * agent_.base_offset);
    left_at_ = agent_.object().position();
}

}  // namespace holdover::nav
