/*
 * Works out where things of the world land on the screen, and checks that a finger can use the
 * buttons of a world-space screen. The check walks the colliders below a root, passes over those
 * that a touch cannot reach, and turns the others into pixel rectangles. Each rectangle is then
 * held against the screen's size and the rectangles kept before it, all in the same pixels.
 */
#include "game/support/world_buttons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "playtest/sight.h"

namespace holdover {
namespace {

// An overlap under half a pixel on either axis still counts as apart, so that rounding does not
// fail buttons that share an edge: spans 0 to 10 and 9.8 to 20 overlap by 0.2 and pass.
bool apart(Rect a, Rect b) {
    return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x) < 0.5f ||
           std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y) < 0.5f;
}

}  // namespace

Vec2 on_hud(const Camera& eye, const Camera& overlay, Vec3 place) {
    const Vec3 seen = eye.world_to_viewport(place);
    return Vec2(overlay.viewport_to_world({seen.x, seen.y, 1}));
}

std::optional<Rect> screen_rect(const BoxCollider& box) {
    const Object& object = box.object();
    const auto cameras = Camera::all();
    // The search runs from the back of the list, where the topmost camera stands.
    const auto camera = std::find_if(cameras.rbegin(), cameras.rend(),
                                     [&](const Ref<Camera>& each) { return each->culling.has(object.layer); });
    if (camera == cameras.rend()) return std::nullopt;
    // The limits start inside out, so the first corner sets both of them.
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    // All four corners count, because on a turned box any of them may be the outermost.
    for (const float x : {-0.5f, 0.5f})
        for (const float y : {-0.5f, 0.5f}) {
            const Vec3 corner = object.point_to_world(box.center() + box.size() * Vec3(x, y, 0));
            const Vec2 pixel((*camera)->world_to_screen(corner));
            low = glm::min(low, pixel);
            high = glm::max(high, pixel);
        }
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

int expect_usable_world_buttons(Object& root, const Object* scrolling) {
    const Vec2 size = screen::size();
    std::vector<std::pair<std::string, Rect>> fixed;
    int seen = 0;
    for (const Ref<BoxCollider>& box : root.get_all_below<BoxCollider>()) {
        Object& object = box->object();
        if (!box->is_running()) continue;
        const auto aim = sight::aim_at(object);
        const auto rect = screen_rect(*box);
        // A rectangle over half the screen's height is taken for a shade, not a button.
        if (!aim || aim->access != sight::Access::Clear || !rect || rect->height > size.y / 2) continue;
        ++seen;
        // Some are exactly that high, give or take the rounding.
        EXPECT_GE(rect->height, kLeastShareOfHeight * size.y - 0.01f) << object.path();
        if (scrolling && object.is_inside(*scrolling)) continue;
        EXPECT_TRUE(rect->x >= 0 && rect->y >= 0 && rect->x + rect->width <= size.x && rect->y + rect->height <= size.y)
            << object.path() << " at " << rect->x << ", " << rect->y;
        // Comparing with the earlier ones alone tests each pair once.
        for (const auto& [other, other_rect] : fixed)
            EXPECT_TRUE(apart(*rect, other_rect)) << object.path() << " and " << other;
        fixed.emplace_back(object.path(), *rect);
    }
    return seen;
}

}  // namespace holdover
