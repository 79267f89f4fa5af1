#include "game/combat/takedown_stage.h"

#include <limits>

#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "game/missions/move_ai.h"
#include "game/state/layers.h"

namespace holdover::takedown_stage {
namespace {

constexpr LayerMask kSolid = LayerMask::of(Layer::Default, Layer::Clutter);

// The figures keep to a lane along the rig's z axis.
constexpr float kLane[] = {0, -0.8f, 0.8f, -1.6f, 1.6f, -2.3f};
constexpr float kLaneRadius = 0.65f;
constexpr float kLaneHeights[] = {0.75f, 1.5f};
constexpr float kUnevenness = 0.12f;
// The camera has to see their knees.
const Vec3 kFocus{0, 0.6f, -0.4f};

constexpr float kShifts[] = {0, 1, 2, 3, 4.5f};
constexpr int kBearings = 12;

// What is wrong with a place, as so many metres from the opponent.
constexpr float kBlockedLane = 50;
// Less than a blocked lane by far: a shift of 1 pays to clear one view, a shift of 2 does not,
// while one blocked lane point outweighs even the longest shift.
constexpr float kBlockedView = 1.5f;
constexpr float kHalfTurn = 1;

struct Place {
    Vec3 origin;
    Quat facing;

    Vec3 to_world(Vec3 local) const { return origin + facing * local; }
};

class Survey {
public:
    Survey(Object& opponent, std::vector<Vec3> eyes) : opponent_(opponent), eyes_(std::move(eyes)) {}

    // Stops counting at `enough`.
    float flaws_of(const Place& place, float enough) const {
        float flaws = 0;
        // Once `enough` is reached the remaining checks are skipped; the partial sum already
        // suffices for the caller to reject the place.
        for (const float z : kLane)
            if (flaws < enough && !has_room(place.to_world({0, 0, z}))) flaws += kBlockedLane;
        for (const Vec3& eye : eyes_)
            if (flaws < enough && !is_clear(place.to_world(kFocus), place.to_world(eye))) flaws += kBlockedView;
        return flaws;
    }

private:
    bool is_obstacle(const Ref<Collider>& collider) const {
        // The opponent still stands where the rig is to go, so his own colliders must not count.
        return !collider->trigger && &collider->object().root() != &opponent_;
    }

    bool is_clear(Vec3 from, Vec3 to) const {
        const auto hits = physics::raycast_all({from, unit(to - from)}, distance(from, to), kSolid);
        return std::ranges::none_of(hits, [&](const physics::Hit& hit) { return is_obstacle(hit.collider); });
    }

    bool has_room(Vec3 ground) const {
        // Here a clear ray is the failure: it means no solid ground within 0.12 of the expected
        // level.
        if (is_clear(ground + kUp * kUnevenness, ground - kUp * kUnevenness)) return false;
        // The two spheres overlap and reach from 0.1 to 2.15 above the ground, so level ground
        // itself is not taken for an obstacle.
        for (const float height : kLaneHeights)
            for (const Ref<Collider>& collider : physics::overlap_sphere(ground + kUp * height, kLaneRadius, kSolid))
                if (is_obstacle(collider)) return false;
        return true;
    }

    Object& opponent_;
    std::vector<Vec3> eyes_;
};

}  // namespace

void place(Object& rig, Object& opponent, const std::vector<ObjectRef>& viewpoints) {
    std::vector<Vec3> eyes;
    // Taken relative to the rig before the search moves it, as the viewpoints below it move along.
    for (const ObjectRef& viewpoint : viewpoints) eyes.push_back(rig.point_to_local(viewpoint->position()));
    const Survey survey(opponent, std::move(eyes));

    const Vec3 feet = opponent.position() + kUp * MoveAI::kStandingHeight;
    const auto bearing = [](int step) { return from_euler({0, 360.0f * step / kBearings, 0}); };
    float least = std::numeric_limits<float>::max();
    for (const float shift : kShifts) {
        // Without a shift every side gives the same origin, so one is enough.
        for (int side = 0; side < (shift == 0 ? 1 : kBearings); ++side) {
            for (int turn = 0; turn < kBearings; ++turn) {
                const Place place{feet + bearing(side) * kForward * shift, bearing(turn)};
                float cost = shift + kHalfTurn * (1 - dot(place.facing * kForward, opponent.forward())) / 2;
                cost += survey.flaws_of(place, least - cost);
                // On a tie the earlier place stays, which is never the farther one. The first
                // place tried is accepted whatever its flaws, so the rig always gets a position.
                if (cost >= least) continue;
                least = cost;
                rig.set_position(place.origin);
                rig.set_rotation(place.facing);
            }
        }
    }
}

void disguise(Object& stand_in, Object& original) {
    for (const Ref<MeshRenderer>& part : stand_in.get_all_below<MeshRenderer>(true)) {
        const ObjectRef twin = original.descendant(part->object().name);
        const auto look = twin ? twin->get<MeshRenderer>() : nullptr;
        // A part with no namesake keeps its own look.
        if (!look) continue;
        part->model = look->model;
        part->skin = look->skin;
    }
}

}  // namespace holdover::takedown_stage
