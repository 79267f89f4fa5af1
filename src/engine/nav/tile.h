#pragma once

#include <vector>

#include "engine/physics/shape.h"

// The navigation mesh is baked in square tiles.
namespace holdover::nav {

constexpr float kTileSize = 32;
constexpr int kMostTilePolygons = 1 << 12;

struct TileKey {
    int x = 0, z = 0;
    auto operator<=>(const TileKey&) const = default;
};

// The scenery that has a say in a tile.
std::vector<physics::Shape> scenery_of(TileKey key);

// Detour's data for a tile, for a dtNavMesh to take over; null if there is nowhere to walk.
struct TileData {
    unsigned char* bytes = nullptr;
    int size = 0;
};
TileData bake_tile(TileKey key, const std::vector<physics::Shape>& scenery);
// Frees a tile's data that no mesh has taken over.
void discard(TileData data);

}  // namespace holdover::nav
