#include "engine/nav/mesh.h"

#include <DetourCommon.h>

#include "engine/physics/space.h"

namespace holdover::nav {
namespace {

constexpr int kMostTiles = 1 << 10;
constexpr int kLongestRoute = 512;
constexpr int kSearchNodes = 8192;
// How far around its ends a route is looked for: at first, and if that was not enough.
constexpr float kRouteMargins[] = {8, 40};
// A destination further away than this is approached as far as the mesh then goes.
constexpr float kFurthestBake = 250;
// How far around somebody the tiles are baked ahead: what his walks within a level are likely to cross.
constexpr float kForesight = 40;
// How far from the mesh somebody may stand and still be on it.
constexpr float kStandingReach = 1.5f;
constexpr float kSameFloor = 0.7f;
// How far around one who walks the scenery is fetched for his heights.
constexpr float kGroundMargin = 1;
// Spares a narrowed search from rounding away the polygon it is narrowed to.
constexpr float kRoundingShare = 1e-4f;

int tile_at(float coordinate) {
    return static_cast<int>(std::floor(coordinate / kTileSize));
}

}  // namespace

Mesh::Mesh() {
    const dtNavMeshParams params{{0, 0, 0}, kTileSize, kTileSize, kMostTiles, kMostTilePolygons};
    if (dtStatusFailed(mesh_.init(&params)) || dtStatusFailed(query_.init(&mesh_, kSearchNodes)))
        fault("the navigation mesh could not be set up");
}

Mesh& Mesh::get() {
    static Mesh mesh;
    return mesh;
}

void Mesh::refresh() {
    physics::Space& space = physics::Space::get();
    space.flush_scenery();
    if (std::exchange(scenery_version_, space.scenery_version()) == space.scenery_version()) return;
    ++version_;
    std::erase_if(tiles_, [&](const auto& tile) {
        const auto& [key, scenery] = tile;
        if (scenery == scenery_of(key)) return false;
        mesh_.removeTile(mesh_.getTileRefAt(key.x, key.z, 0), nullptr, nullptr);
        return true;
    });
    baker_.cancel_if(
        [](TileKey key, const std::vector<physics::Shape>& scenery) { return scenery != scenery_of(key); });
}

void Mesh::bake_around(Vec3 a, Vec3 b, float margin) {
    const Vec3 low = glm::min(a, b) - margin, high = glm::max(a, b) + margin;
    for (int z = tile_at(low.z); z <= tile_at(high.z); ++z) {
        for (int x = tile_at(low.x); x <= tile_at(high.x); ++x) {
            const auto [tile, is_new] = tiles_.try_emplace({x, z});
            if (!is_new) continue;
            tile->second = scenery_of(tile->first);
            const TileData data = baker_.take(tile->first, tile->second);
            if (!data.bytes || dtStatusSucceed(mesh_.addTile(data.bytes, data.size, DT_TILE_FREE_DATA, 0, nullptr)))
                continue;
            discard(data);
            fault("the navigation mesh is full");
        }
    }
}

void Mesh::foresee(Vec3 point, float reach) {
    std::vector<std::pair<float, TileKey>> ahead;
    for (int z = tile_at(point.z - reach); z <= tile_at(point.z + reach); ++z) {
        for (int x = tile_at(point.x - reach); x <= tile_at(point.x + reach); ++x) {
            const TileKey key{x, z};
            if (tiles_.contains(key) || baker_.has_ordered(key)) continue;
            const Vec3 middle = Vec3(x + 0.5f, 0, z + 0.5f) * kTileSize;
            ahead.emplace_back(distance(Vec3(point.x, 0, point.z), middle), key);
        }
    }
    std::ranges::sort(ahead);
    for (const auto& [away, key] : ahead) baker_.order(key, scenery_of(key));
}

std::optional<Spot> Mesh::nearest(Vec3 point, Vec3 reach) const {
    return nearest(point, reach, reach);
}

std::optional<Spot> Mesh::nearest(Vec3 point, Vec3 reach, Vec3 searched) const {
    Spot spot;
    query_.findNearestPoly(&point.x, &searched.x, &filter_, &spot.polygon, &spot.point.x);
    // Detour only compares the polygons' bounding boxes with the reach.
    const Vec3 excess = glm::abs(spot.point - point) - reach;
    if (!spot.polygon || std::max({excess.x, excess.y, excess.z}) > 0) return {};
    return spot;
}

std::optional<Spot> Mesh::locate(Vec3 feet) {
    auto ground = ground_height(feet, kSameFloor / 2);
    if (!ground) ground = ground_height(feet, kStandingReach);
    if (!ground) return {};
    bake_around(feet, feet, kStandingReach);
    foresee(feet, kForesight);
    return beside({feet.x, *ground, feet.z});
}

std::optional<Spot> Mesh::beside(Vec3 ground) const {
    return nearest(ground, {kStandingReach, kSameFloor, kStandingReach});
}

std::optional<Spot> Mesh::beside(Vec3 ground, dtPolyRef hint) const {
    const Vec3 reach{kStandingReach, kSameFloor, kStandingReach};
    const auto ranked = hint ? rank(hint, ground) : std::nullopt;
    if (!ranked) return beside(ground);
    const auto& [spot, away, is_over] = *ranked;
    if (is_over && std::abs(spot.point.y - ground.y) <= kSameFloor && away == 0) return spot;
    if (const auto next = over_next_to(hint, ground)) return next;
    // The nearest is no further than the hint, so a search across that much of the ground finds the same: it
    // meets the same polygons in the same order, less those that lie further away.
    const Vec3 excess = glm::abs(spot.point - ground) - reach;
    if (std::max({excess.x, excess.y, excess.z}) > 0) return beside(ground);
    const float across = std::min(std::sqrt(away) * (1 + kRoundingShare) + kRoundingShare, kStandingReach);
    return nearest(ground, reach, {across, kSameFloor, across});
}

// One who steps off a polygon mostly steps onto one that shares an edge with it. Any polygon that the point lies over,
// within a step, is as near as the search's; the point must also lie within its corners' heights as the search reaches
// them, so that the search meets it.
std::optional<Spot> Mesh::over_next_to(dtPolyRef polygon, Vec3 point) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh_.getTileAndPolyByRef(polygon, &tile, &poly))) return {};
    for (unsigned int link = poly->firstLink; link != DT_NULL_LINK; link = tile->links[link].next) {
        const dtPolyRef next = tile->links[link].ref;
        const dtMeshTile* next_tile = nullptr;
        const dtPoly* next_poly = nullptr;
        mesh_.getTileAndPolyByRefUnsafe(next, &next_tile, &next_poly);
        if (next_poly->getType() != DT_POLYTYPE_GROUND) continue;
        float corners[DT_VERTS_PER_POLYGON * 3];
        float lowest = INFINITY, highest = -INFINITY;
        for (int i = 0; i < next_poly->vertCount; ++i) {
            dtVcopy(&corners[i * 3], &next_tile->verts[next_poly->verts[i] * 3]);
            lowest = std::min(lowest, corners[i * 3 + 1]);
            highest = std::max(highest, corners[i * 3 + 1]);
        }
        if (lowest > point.y + kSameFloor || highest < point.y - kSameFloor) continue;
        if (!dtPointInPolygon(&point.x, corners, next_poly->vertCount)) continue;
        const auto ranked = rank(next, point);
        if (ranked && ranked->is_over && ranked->away == 0 && std::abs(ranked->spot.point.y - point.y) <= kSameFloor)
            return ranked->spot;
    }
    return {};
}

// As Detour ranks a polygon in the search: one that the point lies over, within the tile's climb of its height, is no
// distance away; any other is as far as its nearest point, squared.
std::optional<Mesh::Ranked> Mesh::rank(dtPolyRef polygon, Vec3 point) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh_.getTileAndPolyByRef(polygon, &tile, &poly)) || poly->getType() != DT_POLYTYPE_GROUND)
        return {};
    // As the filter judges in the search.
    if (!(poly->flags & filter_.getIncludeFlags()) || (poly->flags & filter_.getExcludeFlags())) return {};
    Ranked ranked{{polygon}};
    if (dtStatusFailed(query_.closestPointOnPoly(polygon, &point.x, &ranked.spot.point.x, &ranked.is_over))) return {};
    const Vec3 apart = point - ranked.spot.point;
    if (!ranked.is_over) {
        ranked.away = dot(apart, apart);
    } else if (const float above = std::abs(apart.y) - tile->header->walkableClimb; above > 0) {
        ranked.away = above * above;
    }
    return ranked;
}

Route Mesh::route(const Spot& from, Vec3 to) {
    to = move_towards(from.point, to, kFurthestBake);
    Route found;
    for (const float margin : kRouteMargins) {
        bake_around(from.point, to, margin);
        found = search(from, to);
        if (found.complete) break;
    }
    return found;
}

Route Mesh::search(const Spot& from, Vec3 to) const {
    // Markers float above the floor they mean, and may be nearer to the top of the crate beside them.
    const Vec3 floor{to.x, ground_height(to - kUp, kStandingReach).value_or(to.y), to.z};
    std::optional<Spot> goal = beside(floor);
    const bool is_on_mesh = goal.has_value();
    if (!goal) goal = nearest(to, Vec3(kRouteMargins[0]));
    if (!goal) goal = nearest(to, Vec3(kFurthestBake));
    if (!goal) goal = from;

    dtPolyRef polygons[kLongestRoute];
    int count = 0;
    query_.findPath(from.polygon, goal->polygon, &from.point.x, &goal->point.x, &filter_, polygons, &count,
                    kLongestRoute);
    if (count == 0) return {{from.point}};
    Spot end{polygons[count - 1]};
    query_.closestPointOnPoly(end.polygon, &goal->point.x, &end.point.x, nullptr);
    return {straighten(from, end, std::span(polygons, count)), is_on_mesh && end.polygon == goal->polygon};
}

std::vector<Vec3> Mesh::straighten(const Spot& from, const Spot& to, std::span<const dtPolyRef> polygons) const {
    Vec3 points[kLongestRoute];
    dtPolyRef entered[kLongestRoute];
    int count = 0;
    query_.findStraightPath(&from.point.x, &to.point.x, polygons.data(), static_cast<int>(polygons.size()),
                            &points[0].x, nullptr, entered, &count, kLongestRoute);
    // A search over polygons can go round corners that are not there.
    std::vector<Vec3> corners{from.point};
    for (int at = 0; at < count - 1;) {
        int next = count - 1;
        while (next > at + 1 && !is_clear({entered[at], points[at]}, points[next])) --next;
        corners.push_back(points[at = next]);
    }
    return corners;
}

bool Mesh::is_clear(const Spot& from, Vec3 to) const {
    constexpr float kAllTheWay = 0.999f;
    dtPolyRef crossed[kLongestRoute];
    int count = 0;
    float reached = 0;
    Vec3 wall, end;
    query_.raycast(from.polygon, &from.point.x, &to.x, &filter_, &reached, &wall.x, crossed, &count, kLongestRoute);
    if (count == 0 || reached < kAllTheWay) return false;
    // Detour's ray ignores height, and may have ended on another floor.
    query_.closestPointOnPoly(crossed[count - 1], &to.x, &end.x, nullptr);
    return distance(end, to) < kSameFloor;
}

namespace {

physics::Bounds column_under(Vec3 point, float reach) {
    return {point - kUp * reach, point + kUp * reach};
}

std::optional<float> highest_of(const physics::Space::Found& scenery, Vec3 point, float reach) {
    const Ray ray{point + kUp * reach, -kUp};
    std::optional<float> highest;
    for (const physics::Proxy* proxy : scenery) {
        const auto entry = enter(proxy->shape, ray);
        if (entry && entry->distance <= 2 * reach) highest = std::max(highest, {ray.origin.y - entry->distance});
    }
    return highest;
}

}  // namespace

std::optional<float> ground_height(Vec3 point, float reach) {
    static physics::Space::Found below;
    physics::Space::get().find_scenery_near(column_under(point, reach), below);
    return highest_of(below, point, reach);
}

// Whatever the column meets lies in its leaf of the scenery's tree, so it is among those whose leaves reach the
// larger box; the others are further from the column than the tree's margin, and the ray cannot enter them in it.
std::optional<float> Ground::height(Vec3 point, float reach) {
    physics::Space& space = physics::Space::get();
    space.flush_scenery();
    const physics::Bounds column = column_under(point, reach);
    if (version_ != space.scenery_version() || !around_.holds(column)) {
        around_ = column.grown(Vec3(kGroundMargin));
        space.find_scenery_near(around_, scenery_);
        version_ = space.scenery_version();
    }
    return highest_of(scenery_, point, reach);
}

}  // namespace holdover::nav
