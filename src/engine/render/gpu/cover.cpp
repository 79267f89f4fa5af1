#include "engine/render/gpu/cover.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/screen.h"

namespace holdover::render {
namespace {

constexpr int kCellPixels = 8;
constexpr int kCellsPerBlock = 8;
// A cell counts as covered only where a triangle's edges keep this far, in pixels, outside it: the rasteriser snaps
// corners to a finer grid than this and rounds its sums otherwise than here.
constexpr float kEdgeMargin = 1;
// What lies behind a cell must lie further than its depth by this share and distance, so that rounding in the depth
// buffer can never let it through.
constexpr float kDepthShare = 0.01f;
constexpr float kDepthMargin = 0.05f;
// Nearer than this to the eye's plane, the picture's position of a point is not worth trusting.
constexpr float kNearestDepth = 0.01f;
constexpr float kNothing = std::numeric_limits<float>::infinity();

float cross2(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// The depth that a cell must be covered nearer than to hide what lies no nearer than `nearest`.
float hiding_depth(float nearest) {
    return (nearest - kDepthMargin) / (1 + kDepthShare);
}

}  // namespace

void Cover::begin(const View& view) {
    active_ = !view.orthographic;
    empty_ = true;
    if (!active_) return;
    to_clip_ = view.to_clip;
    const Mat4 rows = glm::transpose(to_clip_);
    clip_rows_[0] = rows[0];
    clip_rows_[1] = rows[1];
    clip_rows_[2] = rows[3];
    clip_row_lengths_ = {length(Vec3(clip_rows_[0])), length(Vec3(clip_rows_[1])), length(Vec3(clip_rows_[2]))};
    pixels_ = screen::size();
    // The last column and row may reach past the picture's edge, so that its last few pixels lie in a cell too: a
    // cell there is held only by a triangle that reaches past the edge with it.
    columns_ = std::max(1, (static_cast<int>(pixels_.x) + kCellPixels - 1) / kCellPixels);
    rows_ = std::max(1, (static_cast<int>(pixels_.y) + kCellPixels - 1) / kCellPixels);
    furthest_.assign(static_cast<std::size_t>(columns_) * rows_, kNothing);
    block_columns_ = (columns_ + kCellsPerBlock - 1) / kCellsPerBlock;
    nearest_in_block_.assign(static_cast<std::size_t>(block_columns_) * ((rows_ + kCellsPerBlock - 1) / kCellsPerBlock),
                             kNothing);
}

Vec2 Cover::cell_place(Vec2 point) const {
    return (point + 1.0f) / 2.0f * pixels_ / float(kCellPixels);
}

void Cover::cover_cell(int column, int row, float depth) {
    float& cell = furthest_at(column, row);
    cell = std::min(cell, depth);
    float& block =
        nearest_in_block_[static_cast<std::size_t>(row / kCellsPerBlock) * block_columns_ + column / kCellsPerBlock];
    block = std::min(block, depth);
    empty_ = false;
}

void Cover::add(Vec3 a, Vec3 b, Vec3 c, bool clockwise) {
    if (!active_) return;
    if (const std::optional<OnScreen> triangle = on_screen(a, b, c, clockwise)) cover_cells_inside(*triangle);
}

std::optional<Cover::OnScreen> Cover::on_screen(Vec3 a, Vec3 b, Vec3 c, bool clockwise) const {
    OnScreen triangle{};
    std::array<Vec2, 3>& corners = triangle.corners;
    const Vec3 world[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        const Vec4 clip = to_clip_ * Vec4(world[i], 1);
        // A triangle that the near or far plane cuts is drawn only in part.
        if (!(clip.w > kNearestDepth) || clip.z < -clip.w || clip.z > clip.w) return std::nullopt;
        corners[i] = (Vec2(clip) / clip.w + 1.0f) / 2.0f * pixels_;
        triangle.furthest = std::max(triangle.furthest, clip.w);
    }
    // Positive when the corners run anticlockwise on screen.
    const float area = cross2(corners[1] - corners[0], corners[2] - corners[0]);
    if (clockwise ? area >= 0 : area <= 0) return std::nullopt;
    if (area < 0) std::swap(corners[1], corners[2]);
    return triangle;
}

void Cover::cover_cells_inside(const OnScreen& triangle) {
    const std::array<Vec2, 3>& corners = triangle.corners;
    const Vec2 low = glm::min(glm::min(corners[0], corners[1]), corners[2]);
    const Vec2 high = glm::max(glm::max(corners[0], corners[1]), corners[2]);
    const int left = std::max(0, static_cast<int>(std::ceil((low.x + kEdgeMargin) / kCellPixels)));
    const int bottom = std::max(0, static_cast<int>(std::ceil((low.y + kEdgeMargin) / kCellPixels)));
    const int right = std::min(columns_, static_cast<int>(std::floor((high.x - kEdgeMargin) / kCellPixels)));
    const int top = std::min(rows_, static_cast<int>(std::floor((high.y - kEdgeMargin) / kCellPixels)));
    if (left >= right || bottom >= top) return;

    // Each edge's inward normal, scaled so that its product with a point gives that point's distance inside the edge.
    Vec2 normals[3];
    float offsets[3];
    for (int i = 0; i < 3; ++i) {
        const Vec2 from = corners[i], along = corners[(i + 1) % 3] - from;
        normals[i] = Vec2(-along.y, along.x) / length(along);
        offsets[i] = -dot(normals[i], from) - kEdgeMargin;
    }
    const auto inside = [&](Vec2 point) {
        return dot(normals[0], point) + offsets[0] >= 0 && dot(normals[1], point) + offsets[1] >= 0 &&
               dot(normals[2], point) + offsets[2] >= 0;
    };
    // The triangle holds a cell if it holds its four corners.
    const auto holds = [&](int column, int row) {
        const Vec2 corner(column * kCellPixels, row * kCellPixels);
        return inside(corner) && inside(corner + Vec2(kCellPixels, 0)) && inside(corner + Vec2(0, kCellPixels)) &&
               inside(corner + Vec2(kCellPixels, kCellPixels));
    };
    for (int row = bottom; row < top; ++row) {
        // Where the edges cross the cells' lower and upper lines gives the run of cells held, to within rounding.
        // The triangle is convex, so the run has no gaps, and its ends are then found by the corners themselves.
        float low_x = -kNothing, high_x = kNothing;
        for (const float y : {float(row * kCellPixels), float((row + 1) * kCellPixels)})
            for (int i = 0; i < 3; ++i) {
                const float rest = normals[i].y * y + offsets[i];
                if (normals[i].x > 0)
                    low_x = std::max(low_x, -rest / normals[i].x);
                else if (normals[i].x < 0)
                    high_x = std::min(high_x, -rest / normals[i].x);
                else if (rest < 0)
                    high_x = -kNothing;
            }
        const float from = static_cast<float>(left * kCellPixels), to = static_cast<float>(right * kCellPixels);
        low_x = std::clamp(low_x, from, to);
        high_x = std::clamp(high_x, low_x, to);
        int first = std::clamp(static_cast<int>(std::ceil(low_x / kCellPixels)), left, right - 1);
        int last = std::clamp(static_cast<int>(std::floor(high_x / kCellPixels)) - 1, first - 1, right - 1);
        while (first > left && holds(first - 1, row)) --first;
        while (first <= last && !holds(first, row)) ++first;
        while (last < right - 1 && last + 1 >= first && holds(last + 1, row)) ++last;
        while (last >= first && !holds(last, row)) --last;
        for (int column = first; column <= last; ++column) cover_cell(column, row, triangle.furthest);
    }
}

bool Cover::range_of(Vec3 centre, float reach, Range& range, float& nearest, float& furthest) const {
    const Vec4 point(centre, 1);
    const Vec3 spread = clip_row_lengths_ * reach;
    const float w = dot(clip_rows_[2], point);
    nearest = w - spread.z;
    furthest = w + spread.z;
    if (!(nearest > kNearestDepth)) return false;
    // The ball's corners in clip space's x and y, at whichever of its depths takes them further out.
    Vec2 low, high;
    for (int axis = 0; axis < 2; ++axis) {
        const float middle = dot(clip_rows_[axis], point);
        const float least = middle - spread[axis], most = middle + spread[axis];
        low[axis] = std::min(least / nearest, least / furthest);
        high[axis] = std::max(most / nearest, most / furthest);
    }
    const glm::ivec2 first(glm::floor(cell_place(low))), last(glm::floor(cell_place(high)));
    range.left = std::max(0, first.x);
    range.bottom = std::max(0, first.y);
    range.right = std::min(columns_ - 1, last.x);
    range.top = std::min(rows_ - 1, last.y);
    return true;
}

bool Cover::hides(Vec3 centre, float reach) const {
    if (empty_) return false;
    // Most of what is asked about shows. The cell under the centre lies among those that the ball reaches, so where
    // that one is not covered deep enough the answer comes without the rest of the range.
    const Vec4 point(centre, 1);
    const float w = dot(clip_rows_[2], point), nearest_here = w - clip_row_lengths_.z * reach;
    if (nearest_here > kNearestDepth) {
        const glm::ivec2 cell(glm::floor(cell_place(Vec2(dot(clip_rows_[0], point), dot(clip_rows_[1], point)) / w)));
        if (cell.x >= 0 && cell.x < columns_ && cell.y >= 0 && cell.y < rows_ &&
            !(furthest_at(cell.x, cell.y) < hiding_depth(nearest_here)))
            return false;
    }
    Range range{};
    float nearest = 0, furthest = 0;
    if (!range_of(centre, reach, range, nearest, furthest)) return false;
    // Wholly off screen: the view's own test is the one to leave it out.
    if (range.left > range.right || range.bottom > range.top) return false;
    const float deepest = hiding_depth(nearest);
    for (int row = range.bottom; row <= range.top; ++row) {
        const float* cells = &furthest_at(0, row);
        for (int column = range.left; column <= range.right; ++column)
            if (!(cells[column] < deepest)) return false;
    }
    return true;
}

bool Cover::may_hide_within(const Bounds& bounds) const {
    if (empty_) return false;
    Range range{};
    float nearest = 0, furthest = 0;
    // What reaches the eye's plane is left to the test of each part.
    if (!range_of(bounds.centre(), length(bounds.size()) / 2, range, nearest, furthest)) return true;
    if (range.left > range.right || range.bottom > range.top) return false;
    for (int row = range.bottom / kCellsPerBlock; row <= range.top / kCellsPerBlock; ++row)
        for (int column = range.left / kCellsPerBlock; column <= range.right / kCellsPerBlock; ++column)
            if (nearest_in_block_[static_cast<std::size_t>(row) * block_columns_ + column] < furthest) return true;
    return false;
}

}  // namespace holdover::render
