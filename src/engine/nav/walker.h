#pragma once

#include <DetourPathCorridor.h>

#include "engine/nav/mesh.h"
#include "engine/nav/nav_agent.h"

namespace holdover::nav {

// The moving part of an agent. It steers along a Detour corridor itself, since a crowd's arrivals are not exact.
class Walker {
public:
    using Crowd = std::vector<Walker*>;

    explicit Walker(NavAgent& agent);

    NavAgent& agent() const { return agent_; }
    void head_for(Vec3 point);
    Vec3 destination() const;
    void set_stopped(bool stopped);
    Vec3 velocity() const;
    // Comes to rest and forgets its place on the mesh.
    void leave_mesh();

    void update(float seconds, const Crowd& crowd);

private:
    // The next corner, and the length of the whole way that is left.
    struct Way {
        Vec3 corner;
        float length = 0;
    };

    bool is_held() const { return stopped_ || agent_.speed <= 0; }
    bool is_walking() const { return under_way_ && !is_held(); }
    Vec3 on_mesh() const;
    Vec3 end_of_way() const;

    void find_footing();
    void plan();
    void walk(float seconds, const Crowd& crowd);
    Way look_ahead();
    float room_to_walk(const Way& way, const Crowd& crowd) const;
    float sidestep(const Crowd& crowd) const;
    void advance(Way way, float stride, float aside);
    void move_object(float seconds);

    NavAgent& agent_;
    dtPathCorridor corridor_;
    std::optional<Vec3> destination_;
    bool stopped_ = false;
    bool under_way_ = false;
    bool needs_plan_ = false;
    bool has_footing_ = false;
    int mesh_version_ = 0;
    // Where the object was left; if it is elsewhere now, it has been moved by hand.
    std::optional<Vec3> left_at_;
    Vec3 feet_;
    float ground_ = 0;
    // From the mesh to the feet of one placed just off it; it is walked off, not jumped.
    Vec3 slack_;
    Vec3 heading_{0, 0, 1};
    float pace_ = 0;
};

}  // namespace holdover::nav
