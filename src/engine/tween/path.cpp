// Named paths, and moving along them.

#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "engine/systems.h"
#include "engine/tween/track.h"

namespace holdover::tween {
namespace {

// <Path name="Path1" points="0 9 -20; 4 5 -9; 0 2 -3"/>; the points are in its object's space.
class Path : public Component {
public:
    std::string name;
    std::vector<Vec3> points;

    void describe(Fields& f) override {
        f("name", name);
        f("points", points);
    }
};

// A Catmull-Rom curve, cut into short straight pieces so that it can be walked at even speed.
class Curve {
public:
    Curve() = default;

    // Needs at least one point; a single one makes a curve that stays in place.
    explicit Curve(const std::vector<Vec3>& points) {
        constexpr int kPiecesPerSpan = 48;
        for (int span = 0; span + 1 < std::ssize(points); ++span) {
            const Vec3 a = control(points, span - 1), b = points[span];
            const Vec3 c = points[span + 1], d = control(points, span + 2);
            // Tangents in proportion to the span, so that a short one beside a long one does not loop back.
            const float size = distance(b, c);
            // A point repeated in a row adds no way, and would lead to a division by zero below if
            // the one before it were the same too.
            if (size == 0) continue;
            const Vec3 out = (c - a) * (size / (distance(a, b) + size)),
                       in = (d - b) * (size / (size + distance(c, d)));
            for (int piece = 0; piece < kPiecesPerSpan; ++piece) {
                const float t = static_cast<float>(piece) / kPiecesPerSpan;
                // A cubic through b and c with those tangents: halfway it lies at their midpoint
                // plus (out - in) / 8. The pieces stop short of t = 1, as c is the first sample of
                // the next span or the point added after the loop.
                add(b + (c - b) * (t * t * (3 - 2 * t)) + (out * (1 - t) - in * t) * (t * (1 - t)));
            }
        }
        add(points.back());
    }

    Vec3 at(float share) const {
        // Eases such as Back and Elastic leave the range 0 to 1; the clamp holds the object at the
        // path's end meanwhile.
        const float way = clamp01(share) * distances_.back();
        // The first sample strictly beyond the way, so the piece before it has a length above
        // zero. With distances 0, 2 and 6, a share of 0.5 is a way of 3: a quarter along the piece
        // from 2 to 6.
        const auto next = std::ranges::upper_bound(distances_, way) - distances_.begin();
        if (next == std::ssize(distances_)) return samples_.back();
        const float piece = distances_[next] - distances_[next - 1];
        return lerp(samples_[next - 1], samples_[next], (way - distances_[next - 1]) / piece);
    }

private:
    // Beyond its ends a closed path goes round again, and an open one straight on.
    static Vec3 control(const std::vector<Vec3>& points, int index) {
        const int last = static_cast<int>(points.size()) - 1;
        if (index >= 0 && index <= last) return points[index];
        // The first and last points of a closed path are the same one, so its neighbours are the
        // second and the last but one.
        if (points.front() == points.back()) return points[index < 0 ? last - 1 : 1];
        return index < 0 ? 2.0f * points[0] - points[1] : 2.0f * points[last] - points[last - 1];
    }

    void add(Vec3 sample) {
        distances_.push_back(samples_.empty() ? 0 : distances_.back() + distance(samples_.back(), sample));
        samples_.push_back(sample);
    }

    std::vector<Vec3> samples_;
    std::vector<float> distances_;
};

class Along : public Track {
public:
    explicit Along(Route route) : route_(std::move(route)) {}

    void begin(Object& object) override {
        // Taken when the tween begins rather than when it is asked for, so that after a delay the
        // route starts from where the object is by then.
        if (route_.from_here && object.position() != route_.points.front())
            route_.points.insert(route_.points.begin(), object.position());
        curve_ = Curve(route_.points);
        apply(object, 0);
    }

    void apply(Object& object, float share) override {
        constexpr float kLookAhead = 0.02f;
        object.set_position(curve_.at(share));
        // Measured across 2% of the length to either side; at the ends the clamp in the curve
        // leaves only the inner side.
        const Vec3 heading = curve_.at(share + kLookAhead) - curve_.at(share - kLookAhead);
        if (route_.face_forward) object.look_at(object.position() + heading);
    }

private:
    Route route_;
    Curve curve_;
};

}  // namespace

void register_components() {
    registry::add<Path>("Path");
}

void move_along(ObjectRef target, Route route) {
    if (route.points.empty()) fault("a route needs points");
    run(target, Kind::Move, Timing::of(route), std::make_unique<Along>(route));
}

std::vector<Vec3> path(std::string_view name) {
    for (const Ref<Path>& candidate : scene::find_all<Path>()) {
        if (candidate->name != name) continue;
        std::vector<Vec3> points = candidate->points;
        // Converted once, at the time of the call: moving the path's object later does not move
        // the points returned.
        for (Vec3& point : points) point = candidate->object().point_to_world(point);
        return points;
    }
    fault("there is no path " + std::string(name));
}

}  // namespace holdover::tween
