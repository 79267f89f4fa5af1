#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <map>
#include <span>

#include "engine/nav/baker.h"
#include "engine/nav/tile.h"

namespace holdover::physics {
struct Proxy;
}

namespace holdover::nav {

// A point on the mesh.
struct Spot {
    dtPolyRef polygon = 0;
    Vec3 point;
};

struct Route {
    // From the start to the nearest reachable point to the one asked for.
    std::vector<Vec3> corners;
    bool complete = false;
};

// The navigation mesh. A tile is baked when somebody first comes near it, so the size of the ground does not matter.
// Whoever is located has the tiles around him baked ahead on another thread, so that his walks do not wait for them.
class Mesh {
public:
    static Mesh& get();

    // Drops the tiles whose scenery has changed.
    void refresh();
    // Changes with the scenery, which spoils spots and routes.
    int version() const { return version_; }

    // Where somebody standing at `feet` is; nothing if they are away from the mesh.
    std::optional<Spot> locate(Vec3 feet);
    // The nearest point of the mesh on the same floor, among the tiles already baked.
    std::optional<Spot> beside(Vec3 ground) const;
    // The same across the ground, sparing the search when the point lies over `hint` within a step of it, and
    // narrowing it to the hint's distance otherwise: one who steps aside mostly stays over the polygon of his last
    // step, or near it. Only its height may differ, where two polygons meet or lie a step apart.
    std::optional<Spot> beside(Vec3 ground, dtPolyRef hint) const;
    Route route(const Spot& from, Vec3 to);

private:
    Mesh();

    void bake_around(Vec3 a, Vec3 b, float margin);
    void foresee(Vec3 point, float reach);
    struct Ranked {
        Spot spot;
        float away = 0;
        bool is_over = false;
    };

    std::optional<Spot> nearest(Vec3 point, Vec3 reach) const;
    // The same, looking only `searched` away.
    std::optional<Spot> nearest(Vec3 point, Vec3 reach, Vec3 searched) const;
    // Where the point lies over a polygon that shares an edge with this one, within a step of it.
    std::optional<Spot> over_next_to(dtPolyRef polygon, Vec3 point) const;
    // The polygon's nearest point to the one given, and how far the search would rank it; nothing if the search
    // would pass it over.
    std::optional<Ranked> rank(dtPolyRef polygon, Vec3 point) const;
    Route search(const Spot& from, Vec3 to) const;
    std::vector<Vec3> straighten(const Spot& from, const Spot& to, std::span<const dtPolyRef> polygons) const;
    bool is_clear(const Spot& from, Vec3 to) const;

    dtNavMesh mesh_;
    dtNavMeshQuery query_;
    dtQueryFilter filter_;
    // What each tile was baked from.
    std::map<TileKey, std::vector<physics::Shape>> tiles_;
    Baker baker_;
    std::uint64_t scenery_version_ = 0;
    int version_ = 0;
};

// The height of the highest scenery under `point`, no more than `reach` above or below it.
std::optional<float> ground_height(Vec3 point, float reach);

// The same for one who walks: the scenery around him is fetched again only once he leaves it, or it changes.
class Ground {
public:
    std::optional<float> height(Vec3 point, float reach);

private:
    std::optional<std::uint64_t> version_;
    physics::Bounds around_;
    std::vector<const physics::Proxy*> scenery_;
};

}  // namespace holdover::nav
