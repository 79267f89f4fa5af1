#include "engine/nav/walker.h"

#include <bit>

#include "engine/core/fetch.h"

namespace holdover::nav {
namespace {

// Patrols watch for the arrival pace, so no other frame may come near it.
constexpr float kArrivalPace = 0.092f;
constexpr float kLeastPace = 0.12f;
// Braking is softer than starting.
constexpr float kBrakingShare = 0.5f;
// An object further than this from where the walker left it has been moved by hand.
constexpr float kMovedByHand = 1e-3f;
// Lengths this short count as none: a leg with no direction, a neighbour dead ahead, rounding at the edge of a cell.
constexpr float kNegligible = 1e-3f;
// How far the mesh's heights may be from the colliders'.
constexpr float kMeshHeightError = 0.8f;
// Steps are taken at no less than this vertical speed, rather than at once.
constexpr float kLeastClimbRate = 2.5f;
// Others are given way to within this many times the two radii, at up to this share of the pace.
constexpr float kPersonalSpace = 2;
constexpr float kSidestepShare = 0.7f;
constexpr float kReturnShare = 0.3f;
constexpr float kWidestSwerve = 1.2f;
constexpr float kStoreyHeight = 1.5f;
// Cells of the ground for finding neighbours. The buckets grow with the crowd: a crowd covers more cells the larger it
// is, and with a fixed number of buckets more of the walkers that a walker looks at would stand in cells far away
// that share his buckets.
constexpr float kCellSize = 2;
constexpr std::size_t kLeastBuckets = 256;
constexpr std::size_t kBucketsForEach = 16;
constexpr float kFurthestCell = 1e6f;

Vec3 flat(Vec3 vector) {
    return {vector.x, 0, vector.z};
}

Vec3 right_of(Vec3 heading) {
    return {heading.z, 0, -heading.x};
}

int cell_at(float coordinate) {
    const float cell = std::floor(coordinate / kCellSize);
    return std::isfinite(cell) ? static_cast<int>(std::clamp(cell, -kFurthestCell, kFurthestCell)) : 0;
}

// A power of two of buckets.
std::size_t bucket_of_cell(int x, int z, std::size_t buckets) {
    constexpr std::uint32_t kMixX = 73856093, kMixZ = 19349663;
    return ((static_cast<std::uint32_t>(x) * kMixX) ^ (static_cast<std::uint32_t>(z) * kMixZ)) & (buckets - 1);
}

}  // namespace

template <class Visit>
void Neighbours::each_near(Vec3 point, float reach, const Visit& visit) const {
    // Rounding must not lose one that stands right at the edge.
    reach += kNegligible;
    const int low_x = cell_at(point.x - reach), high_x = cell_at(point.x + reach);
    const int low_z = cell_at(point.z - reach), high_z = cell_at(point.z + reach);
    const std::int64_t cells = (std::int64_t{high_x} - low_x + 1) * (std::int64_t{high_z} - low_z + 1);
    if (!std::isfinite(reach) || cells >= static_cast<std::int64_t>(buckets_.size())) {
        for (std::size_t place = 0; place < stances_.size(); ++place) visit(place, stances_[place]);
        return;
    }
    for (int z = low_z; z <= high_z; ++z)
        for (int x = low_x; x <= high_x; ++x)
            for (const std::size_t place : buckets_[bucket_of_cell(x, z, buckets_.size())])
                visit(place, stances_[place]);
}

Walker::Walker(NavAgent& agent) : agent_(agent) {}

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

void Walker::update(float seconds, const Neighbours& neighbours) {
    // The arrival pace lasts one frame, even if the game is then paused.
    if (!is_walking() || pace_ == kArrivalPace) pace_ = 0;
    if (seconds <= 0) return;

    const bool moved = !left_at_ || distance(*left_at_, agent_.object().position()) > kMovedByHand;
    if (moved || mesh_version_ != Mesh::get().version() || (needs_plan_ && has_footing_ && is_walking())) {
        const auto spot = find_footing();
        if (spot && moved) feet_.y = ground_;
        needs_plan_ = true;
        if (spot && is_walking()) plan(*spot);
    }
    if (!has_footing_) {
        pace_ = 0;
        return;
    }
    if (is_walking()) walk(seconds, neighbours);
    const Vec3 position = feet_ + kUp * agent_.base_offset;
    if (pace_ > 0 || distance(position, *left_at_) > kMovedByHand || feet_.y != ground_) move_object(seconds);
}

std::optional<Spot> Walker::find_footing() {
    Mesh& mesh = Mesh::get();
    mesh_version_ = mesh.version();
    left_at_ = agent_.object().position();
    feet_ = *left_at_ - kUp * agent_.base_offset;
    const auto spot = mesh.locate(feet_);
    has_footing_ = spot.has_value();
    if (!spot) return {};
    track_ = flat(spot->point);
    swerve_ = {};
    slack_ = flat(feet_) - track_;
    ground_ = underfoot_.height(spot->point, kMeshHeightError).value_or(spot->point.y);
    return spot;
}

void Walker::plan(const Spot& from) {
    corners_ = Mesh::get().route(from, *destination_).corners;
    needs_plan_ = false;
    std::ranges::reverse(corners_);
}

void Walker::walk(float seconds, const Neighbours& neighbours) {
    const float room = std::max(room_to_walk(neighbours), 0.0f);
    const float braking_pace = std::sqrt(2 * agent_.acceleration * kBrakingShare * room);
    pace_ = std::max(std::min({pace_ + agent_.acceleration * seconds, agent_.speed, braking_pace}), kLeastPace);

    const float stride = std::min(pace_ * seconds, room);
    if (stride > 0) {
        advance(stride);
        const float reach = std::min(kMeshHeightError + stride, kStoreyHeight);
        ground_ = underfoot_.height(track_ + kUp * ground_, reach).value_or(ground_);
        swerve(stride, sidestep(neighbours));
        slack_ = move_towards(slack_, {}, stride / 2);
        feet_ = track_ + swerve_ + slack_ + kUp * feet_.y;

        Object& object = agent_.object();
        const float most = agent_.turn_speed * seconds;
        const float turn = std::clamp(signed_angle(yaw_of(heading_) - yaw_of(object.forward())), -most, most);
        if (turn != 0) object.set_rotation(glm::normalize(from_axis_angle(kUp, turn) * object.rotation()));
    }
    if (stride < room) return;
    under_way_ = false;
    pace_ = kArrivalPace;
}

float Walker::way_left() const {
    float way = 0;
    for (std::size_t i = 0; i < corners_.size(); ++i)
        way += length(flat(corners_[i] - (i + 1 < corners_.size() ? corners_[i + 1] : track_)));
    return way;
}

// Whoever already stands on the destination keeps it.
float Walker::room_to_walk(const Neighbours& neighbours) const {
    float short_by = agent_.stopping_distance;
    neighbours.each_near(corners_.front(), neighbours.widest(), [&](std::size_t place, const Neighbours::Stance& at) {
        if (distance(at.feet, corners_.front()) > at.radius) return;
        const Walker& other = neighbours.at(place);
        if (&other == this || !other.has_footing_ || other.is_walking()) return;
        short_by = std::max(short_by, agent_.radius + at.radius);
    });
    return way_left() - short_by;
}

// To the right, as a share of the stride.
float Walker::sidestep(const Neighbours& neighbours) const {
    using Push = std::pair<std::size_t, float>;
    static std::vector<Push> pushes;
    pushes.clear();
    const float reach = (std::abs(agent_.radius) + neighbours.widest()) * kPersonalSpace;
    neighbours.each_near(feet_, reach, [&](std::size_t place, const Neighbours::Stance& at) {
        const Vec3 offset = at.feet - feet_;
        const float space = (agent_.radius + at.radius) * kPersonalSpace;
        if (dot(offset, offset) >= space * space || std::abs(offset.y) > kStoreyHeight) return;
        const Walker& other = neighbours.at(place);
        if (&other == this || !other.has_footing_ || dot(offset, heading_) < -agent_.radius) return;
        const float side = dot(offset, right_of(heading_));
        const float in_the_way = clamp01(2 - 2 * kPersonalSpace * std::abs(side) / space);
        pushes.emplace_back(place, side > kNegligible ? -in_the_way : in_the_way);
    });
    // Added up once each and in the crowd's order, whatever order the buckets gave them in.
    std::ranges::sort(pushes);
    pushes.erase(std::ranges::unique(pushes, {}, &Push::first).begin(), pushes.end());
    float urge = 0;
    for (const auto& [place, push] : pushes) urge += push;
    return std::clamp(urge, -1.0f, 1.0f) * kSidestepShare;
}

void Walker::advance(float stride) {
    for (;; corners_.pop_back()) {
        const Vec3 corner = flat(corners_.back());
        const float leg = distance(track_, corner);
        if (leg > kNegligible) heading_ = (corner - track_) / leg;
        track_ = move_towards(track_, corner, stride);
        stride -= leg;
        if (stride <= 0 || corners_.size() == 1) return;
    }
}

void Walker::swerve(float stride, float sidestep) {
    if (sidestep == 0) swerve_ = move_towards(swerve_, {}, stride * kReturnShare);
    swerve_ = move_towards({}, swerve_ + right_of(heading_) * sidestep * stride, std::min(way_left(), kWidestSwerve));
    if (swerve_ == Vec3()) return;
    const auto spot = Mesh::get().beside(track_ + swerve_ + kUp * ground_, swerve_polygon_);
    swerve_polygon_ = spot ? spot->polygon : 0;
    swerve_ = spot ? flat(spot->point) - track_ : Vec3();
}

void Walker::move_object(float seconds) {
    const float climb = std::max(kLeastClimbRate, pace_) * seconds;
    feet_.y = std::clamp(ground_, feet_.y - climb, feet_.y + climb);
    agent_.object().set_position(feet_ + kUp * agent_.base_offset);
    left_at_ = agent_.object().position();
}

void Neighbours::file(const Walker::Crowd& crowd) {
    crowd_ = &crowd;
    const std::size_t buckets = std::max(kLeastBuckets, std::bit_ceil(crowd.size() * kBucketsForEach));
    if (buckets != buckets_.size()) {
        buckets_.assign(buckets, {});
        bucket_of_.clear();
    }
    // Only the buckets that the last filing used hold anyone; the rest need not be fetched.
    for (const std::size_t bucket : bucket_of_) buckets_[bucket].clear();
    bucket_of_.clear();
    stances_.clear();
    widest_ = 0;
    // Each walker tells where its agent lies, and both lie apart from the others': they are fetched a little ahead.
    constexpr std::size_t kAhead = 2, kLines = 2;
    for (std::size_t place = 0; place < crowd.size(); ++place) {
        if (place + 2 * kAhead < crowd.size()) fetch_early(*crowd[place + 2 * kAhead], kLines);
        if (place + kAhead < crowd.size()) fetch_early(crowd[place + kAhead]->agent(), kLines);
        const Walker& walker = *crowd[place];
        widest_ = std::max(widest_, std::abs(walker.agent().radius));
        stances_.push_back({walker.feet(), walker.agent().radius});
        buckets_[bucket_of_.emplace_back(bucket_at(walker.feet()))].push_back(place);
    }
}

void Neighbours::refile(std::size_t place) {
    const Vec3 feet = (*crowd_)[place]->feet();
    stances_[place].feet = feet;
    const std::size_t bucket = bucket_at(feet);
    std::size_t& filed = bucket_of_[place];
    if (bucket == filed) return;
    std::erase(buckets_[filed], place);
    buckets_[filed = bucket].push_back(place);
}

std::size_t Neighbours::bucket_at(Vec3 point) const {
    return bucket_of_cell(cell_at(point.x), cell_at(point.z), buckets_.size());
}

}  // namespace holdover::nav
