#pragma once

#include <optional>
#include <vector>

#include "engine/nav/mesh.h"
#include "engine/nav/nav_agent.h"

namespace holdover::nav {

class Neighbours;

// The moving part of an agent. It keeps to its route's corners and only leans away from others, so it always arrives.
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

    Vec3 feet() const { return feet_; }
    void update(float seconds, const Neighbours& neighbours);

private:
    bool is_held() const { return stopped_ || agent_.speed <= 0; }
    bool is_walking() const { return under_way_ && !is_held(); }

    std::optional<Spot> find_footing();
    void plan(const Spot& from);
    void walk(float seconds, const Neighbours& neighbours);
    float way_left() const;
    float room_to_walk(const Neighbours& neighbours) const;
    float sidestep(const Neighbours& neighbours) const;
    void advance(float stride);
    void swerve(float stride, float sidestep);
    void move_object(float seconds);

    NavAgent& agent_;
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
    Ground underfoot_;
    // From the mesh to the feet of one placed just off it; it is walked off, not jumped.
    Vec3 slack_;
    // Where it is on its route, how far it has stepped aside from there, and the corners ahead, the last one first.
    Vec3 track_;
    Vec3 swerve_;
    // Under the last point stepped aside to, where the next one most likely lies too.
    dtPolyRef swerve_polygon_ = 0;
    std::vector<Vec3> corners_;
    Vec3 heading_{0, 0, 1};
    float pace_ = 0;
};

// The crowd filed by where each one stands, so that a walker looks only at those near it.
class Neighbours {
public:
    // Where one stands and how wide he is, side by side with the others', so that most are judged without him.
    struct Stance {
        Vec3 feet;
        float radius = 0;
    };

    // Files them all afresh. Each is known by its place in the crowd, which must not change until the next filing.
    void file(const Walker::Crowd& crowd);
    // After the walker at that place has moved its feet.
    void refile(std::size_t place);
    // Calls `visit(place, stance)` for every walker that may stand within `reach` of the point, in no particular
    // order, and for some of them more than once.
    template <class Visit>
    void each_near(Vec3 point, float reach, const Visit& visit) const;
    const Walker& at(std::size_t place) const { return *(*crowd_)[place]; }
    // The largest radius of any agent in the crowd.
    float widest() const { return widest_; }

private:
    std::size_t bucket_at(Vec3 point) const;

    const Walker::Crowd* crowd_ = nullptr;
    // Cells of the ground share buckets; the exact test is the caller's.
    std::vector<std::vector<std::size_t>> buckets_;
    std::vector<std::size_t> bucket_of_;
    std::vector<Stance> stances_;
    float widest_ = 0;
};

}  // namespace holdover::nav
