#include "engine/render/screen.h"

namespace holdover::screen {
namespace {

glm::ivec2 picture{1280, 720};
glm::ivec2 window = picture;
// Width over height, as the open scene was laid out for.
float shape = 1280.0f / 720;
float narrowest = 0;

// A window a few pixels off the scene's shape is filled all the same: what the scene fitted to its shape is out by no
// more than this share of it.
constexpr float kShapeTolerance = 0.01f;

float shape_of(glm::ivec2 size) {
    return static_cast<float>(size.x) / static_cast<float>(size.y);
}

glm::ivec2 at_least_one(int width, int height) {
    return {std::max(width, 1), std::max(height, 1)};
}

}  // namespace

int width() {
    return picture.x;
}

int height() {
    return picture.y;
}

Vec2 size() {
    return Vec2(picture);
}

float aspect() {
    return size().x / size().y;
}

void set_size(int width, int height) {
    window = at_least_one(width, height);
    shape = std::max(shape_of(window), narrowest);
    set_window_size(width, height);
}

void set_narrowest_shape(float shape) {
    narrowest = shape;
}

void set_window_size(int width, int height) {
    window = at_least_one(width, height);
    const float window_shape = shape_of(window);
    if (std::abs(window_shape / shape - 1) <= kShapeTolerance) {
        picture = window;
        return;
    }
    picture = window_shape > shape ? glm::ivec2(std::lround(static_cast<float>(window.y) * shape), window.y)
                                   : glm::ivec2(window.x, std::lround(static_cast<float>(window.x) / shape));
    picture = glm::clamp(picture, glm::ivec2(1), window);
}

void fit_to_window() {
    set_size(window.x, window.y);
}

glm::ivec2 picture_corner() {
    return (window - picture) / 2;
}

bool picture_fills_window() {
    return picture == window;
}

Vec2 window_size() {
    return Vec2(window);
}

std::optional<Vec2> picture_point(Vec2 window_point) {
    const Vec2 point = window_point - Vec2(picture_corner());
    if (point.x < 0 || point.y < 0 || point.x >= size().x || point.y >= size().y) return std::nullopt;
    return point;
}

Vec2 nearest_picture_point(Vec2 window_point) {
    return glm::clamp(window_point - Vec2(picture_corner()), Vec2(0), size());
}

}  // namespace holdover::screen
