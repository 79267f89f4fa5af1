#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"

// The geometry that model shapes are made from. Private to the model builder.
namespace holdover::modelling {

// A simple, roughly flat polygon whose corners run clockwise seen from outside.
struct Face {
    std::vector<int> corners;
    // Replaces the shape's own colour.
    std::optional<Color> colour;
    // Nothing is scattered on this face of a terrain.
    bool bare = false;
    // Left out of the mesh. It still takes its turn at `vary`, so that the faces after it keep their tones.
    bool open = false;
};

struct Surface {
    std::vector<Vec3> points;
    std::vector<Face> faces;
    // Shaded as a curve unless the content says otherwise.
    bool curved = false;

    // Leaves out corners that coincide, and the whole face if fewer than three remain.
    void add_face(const std::vector<int>& corners);
    void turn_inside_out();
    // A reflecting transform keeps the outside out.
    void transform(const Mat4& matrix);

    // The outward normal, as long as the face is large.
    Vec3 area_vector(const Face& face) const;
    std::vector<std::array<int, 3>> triangles(const Face& face) const;
};

using Ring = std::vector<Vec3>;
enum class Ends { Capped, Joined };

// The closed solid through rings of equal length, facing outward whichever way they run.
Surface solid_through(const std::vector<Ring>& rings, Ends ends = Ends::Capped);
// A sheet on the plane y = 0, centred and facing up; its points are listed row by row.
Surface grid(Vec2 size, int columns, int rows);
// A ball of radius 1 made of 20 triangles, each quartered `detail` times.
Surface geodesic_ball(int detail);

using Outline = std::vector<Vec2>;

// Points on the unit circle, the first at `start` degrees.
Outline circle(int sides, float start);
// The same, turned so that a flat side lies across the second coordinate.
Outline circle(int sides);
Outline inset(const Outline& outline, float distance);
// The outline laid out as x and z at height y.
Ring ring_at(const Outline& outline, float y, Vec2 scale = Vec2(1), Vec2 offset = {});
// The cross-section carried along a path with mitred joints, scaled to `taper` at its far end.
Surface sweep(const Outline& section, std::span<const Vec3> path, float taper);

}  // namespace holdover::modelling
