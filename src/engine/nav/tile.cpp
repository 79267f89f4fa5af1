#include "engine/nav/tile.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/physics/physics.h"
#include "engine/physics/space.h"

namespace holdover::nav {
namespace {

using physics::Bounds;
using physics::Shape;

constexpr float kCell = 0.2f;
constexpr float kCellHeight = 0.1f;
// The one size of walker that the mesh is made for, and other measures in cells.
constexpr int kWalkerRadius = 2;
constexpr int kWalkerHeight = 17;
constexpr int kWalkerClimb = 4;
constexpr int kBorder = kWalkerRadius + 3;
constexpr int kCellsAcross = static_cast<int>(kTileSize / kCell + 0.5f) + 2 * kBorder;
constexpr int kLeastIslandArea = 4;
constexpr int kMergedRegionArea = 400;
constexpr int kLongestEdge = 60;
constexpr float kEdgeError = 1.1f;
constexpr int kPolygonCorners = 6;
// The mesh's own heights only have to tell storeys apart: feet are put on the colliders.
constexpr float kDetailSpacing = 2;
constexpr float kDetailError = 0.25f;
// A slope of 46 degrees.
constexpr float kLeastWalkableNormal = 0.69f;

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

Bounds column_of(TileKey key) {
    const Vec3 corner{key.x * kTileSize, 0, key.z * kTileSize};
    const float border = kBorder * kCell;
    return Bounds{corner, corner + Vec3(kTileSize, 0, kTileSize)}.grown({border, physics::kUnlimited, border});
}

// Cells are sampled at their centres: a fence must not slip between two samples, nor a sample between two planks.
Shape thickened(Shape shape) {
    constexpr float kLeastHalfWidth = kCell * 0.75f, kSeam = 0.03f;
    if (shape.is_round()) {
        shape.radius = std::max(shape.radius, kLeastHalfWidth);
        return shape;
    }
    for (int axis = 0; axis < 3; ++axis) {
        const float sideways = std::hypot(shape.axes[axis].x, shape.axes[axis].z);
        shape.half[axis] = std::max(shape.half[axis] + kSeam * sideways, kLeastHalfWidth * sideways);
    }
    return shape;
}

// Each band of heights is an area of its own. Otherwise one polygon may run up a ramp, over a deck and down again, and
// know none of its heights.
unsigned char area_at(int level) {
    constexpr int kLevelsInBand = 5;
    return static_cast<unsigned char>(1 + level / kLevelsInBand % RC_WALKABLE_AREA);
}

// Fills the shape in as a solid; its triangles alone would leave a room to walk in inside every container.
void fill(rcContext& context, rcHeightfield& field, const Shape& shape) {
    const Vec3 origin{field.bmin[0], field.bmin[1], field.bmin[2]};
    const Bounds bounds = shape.bounds().grown(kUp);
    const glm::ivec3 first = glm::clamp((bounds.low - origin) / kCell, 0.0f, kCellsAcross - 1.0f);
    const glm::ivec3 last = glm::clamp((bounds.high - origin) / kCell, 0.0f, kCellsAcross - 1.0f);
    const auto level = [&](float y) {
        return std::clamp(static_cast<int>(std::lround((y - origin.y) / kCellHeight)), 1, RC_SPAN_MAX_HEIGHT);
    };
    for (int z = first.z; z <= last.z; ++z) {
        for (int x = first.x; x <= last.x; ++x) {
            const float east = origin.x + (x + 0.5f) * kCell, north = origin.z + (z + 0.5f) * kCell;
            const auto top = enter(shape, {{east, bounds.high.y, north}, -kUp});
            const auto bottom = top ? enter(shape, {{east, bounds.low.y, north}, kUp}) : std::nullopt;
            if (!bottom) continue;
            const int high = level(bounds.high.y - top->distance);
            const int low = std::min(level(bounds.low.y + bottom->distance), high - 1);
            const bool walkable = top->normal.y >= kLeastWalkableNormal;
            rcAddSpan(&context, field, x, z, low, high, walkable ? area_at(high) : RC_NULL_AREA, 1);
        }
    }
}

TileData to_detour(TileKey key, rcPolyMesh& mesh, const rcPolyMeshDetail& detail) {
    std::fill_n(mesh.flags, mesh.npolys, 1);
    dtNavMeshCreateParams params{};
    params.verts = mesh.verts;
    params.vertCount = mesh.nverts;
    params.polys = mesh.polys;
    params.polyFlags = mesh.flags;
    params.polyAreas = mesh.areas;
    params.polyCount = mesh.npolys;
    params.nvp = mesh.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    params.tileX = key.x;
    params.tileY = key.z;
    rcVcopy(params.bmin, mesh.bmin);
    rcVcopy(params.bmax, mesh.bmax);
    params.walkableHeight = kWalkerHeight * kCellHeight;
    params.walkableRadius = kWalkerRadius * kCell;
    params.walkableClimb = kWalkerClimb * kCellHeight;
    params.cs = kCell;
    params.ch = kCellHeight;
    TileData data;
    dtCreateNavMeshData(&params, &data.bytes, &data.size);
    return data;
}

}  // namespace

std::vector<Shape> scenery_of(TileKey key) {
    physics::Space::Found found;
    physics::Space::get().find_scenery_near(column_of(key), found);
    sort_by_id(found);
    std::vector<Shape> scenery;
    for (const physics::Proxy* proxy : found) scenery.push_back(proxy->shape);
    return scenery;
}

TileData bake_tile(TileKey key, const std::vector<Shape>& scenery) {
    if (scenery.empty()) return {};
    Bounds column = column_of(key);
    Bounds filled = scenery.front().bounds();
    for (const Shape& shape : scenery) filled = filled.joined(shape.bounds());
    column.low.y = std::floor(filled.low.y) - 1;
    column.high.y = filled.high.y + 1;

    rcContext context(false);
    const Owned<rcHeightfield> solid(rcAllocHeightfield(), rcFreeHeightField);
    const Owned<rcCompactHeightfield> open(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    const Owned<rcContourSet> contours(rcAllocContourSet(), rcFreeContourSet);
    const Owned<rcPolyMesh> mesh(rcAllocPolyMesh(), rcFreePolyMesh);
    const Owned<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);

    rcCreateHeightfield(&context, *solid, kCellsAcross, kCellsAcross, &column.low.x, &column.high.x, kCell,
                        kCellHeight);
    for (const Shape& shape : scenery) fill(context, *solid, thickened(shape));
    // No ledge filter: it takes steep stairs for cliffs, and erosion keeps walkers from edges anyway.
    rcFilterWalkableLowHeightSpans(&context, kWalkerHeight, *solid);
    const bool built = rcBuildCompactHeightfield(&context, kWalkerHeight, kWalkerClimb, *solid, *open) &&
                       rcErodeWalkableArea(&context, kWalkerRadius, *open) && rcBuildDistanceField(&context, *open) &&
                       rcBuildRegions(&context, *open, kBorder, kLeastIslandArea, kMergedRegionArea) &&
                       rcBuildContours(&context, *open, kEdgeError, kLongestEdge, *contours) &&
                       rcBuildPolyMesh(&context, *contours, kPolygonCorners, *mesh) &&
                       rcBuildPolyMeshDetail(&context, *mesh, *open, kDetailSpacing, kDetailError, *detail);
    if (!built || mesh->npolys > kMostTilePolygons) fault("a tile of the navigation mesh could not be baked");
    return to_detour(key, *mesh, *detail);
}

void discard(TileData data) {
    dtFree(data.bytes);
}

}  // namespace holdover::nav
