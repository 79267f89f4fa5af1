#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/render/gpu/view.h"

namespace holdover::render {

// What the large opaque meshes of a view hide, kept in cells of the picture: the scenery that lies wholly behind them,
// as it does behind a cabin's walls from inside, need not be sent. The software rasteriser would transform, set up and
// rasterise it only to find every pixel behind. Each cell holds the furthest depth of the nearest triangle that covers
// all of it, so it only ever understates what is hidden: nothing that would show is left out.
class Cover {
public:
    // Forgets what it held. A view from a point is covered; one along parallel lines holds nothing.
    void begin(const View& view);
    bool active() const { return active_; }
    // A triangle that is drawn with depth in this view, its corners in world space, whichever way it faces: one that
    // the rasteriser drops as turned away covers nothing. `clockwise` is the way the front of a triangle turns.
    void add(Vec3 a, Vec3 b, Vec3 c, bool clockwise = true);
    // Whether all of the ball lies behind what was added.
    bool hides(Vec3 centre, float reach) const;
    bool hides(const Bounds& bounds) const { return hides(bounds.centre(), length(bounds.size()) / 2); }
    // False if nothing within `bounds` can be hidden, which is quicker to learn than asking of each part: no cell that
    // it reaches on screen is covered nearer than its furthest point.
    bool may_hide_within(const Bounds& bounds) const;

private:
    struct Range {
        int left, bottom, right, top;
    };
    // A triangle as the picture shows it: its corners in pixels, anticlockwise, and its furthest depth.
    struct OnScreen {
        std::array<Vec2, 3> corners;
        float furthest = 0;
    };
    // None where it is turned away, or the near or far plane cuts it.
    std::optional<OnScreen> on_screen(Vec3 a, Vec3 b, Vec3 c, bool clockwise) const;
    // Covers each cell that lies wholly inside the triangle, at its furthest depth.
    void cover_cells_inside(const OnScreen& triangle);
    // The cells that the ball may reach into on screen, and its nearest and furthest depth; none if it reaches the
    // eye's plane.
    bool range_of(Vec3 centre, float reach, Range& range, float& nearest, float& furthest) const;
    // Where a point of clip space's x and y, from -1 to 1, lies in cells from the picture's bottom left.
    Vec2 cell_place(Vec2 point) const;
    float& furthest_at(int column, int row) { return furthest_[static_cast<std::size_t>(row) * columns_ + column]; }
    const float& furthest_at(int column, int row) const {
        return furthest_[static_cast<std::size_t>(row) * columns_ + column];
    }
    void cover_cell(int column, int row, float depth);

    bool active_ = false;
    bool empty_ = true;
    Mat4 to_clip_{1};
    // Rows x, y and w of `to_clip_`, and the lengths of their first three components.
    Vec4 clip_rows_[3];
    Vec3 clip_row_lengths_;
    Vec2 pixels_;
    // Of cells.
    int columns_ = 0, rows_ = 0;
    // For each cell, rows from the bottom: the furthest depth of the nearest triangle that covers all of it.
    std::vector<float> furthest_;
    // For each block of cells, the nearest depth that any of them holds.
    int block_columns_ = 0;
    std::vector<float> nearest_in_block_;
};

}  // namespace holdover::render
