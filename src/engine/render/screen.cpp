#include "engine/render/screen.h"

namespace holdover::screen {
namespace {
int current_width = 1280;
int current_height = 720;
}  // namespace

int width() {
    return current_width;
}

int height() {
    return current_height;
}

Vec2 size() {
    return Vec2(current_width, current_height);
}

float aspect() {
    return size().x / size().y;
}

void set_size(int width, int height) {
    current_width = std::max(width, 1);
    current_height = std::max(height, 1);
}

}  // namespace holdover::screen
