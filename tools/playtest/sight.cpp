/*
 * Works out where objects appear on screen, whether a finger would reach them, and which texts can
 * be seen. Canvas objects are judged by their visible rectangle and the widget that takes a touch;
 * world objects are projected through the cameras and tested with rays. Aiming tries a spread of
 * points and keeps the best, stopping at the first clear one. Reading texts also needs a record of
 * the opaque full-screen pictures, because something can be active and on screen yet painted over.
 */
#include "playtest/sight.h"

#include <algorithm>
#include <set>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/layout.h"
#include "engine/ui/widgets.h"

namespace holdover::sight {
namespace {

// Where an object is tried along each of its axes, as shares of its size; the centre comes first.
constexpr float kSpread[] = {0, -0.2f, 0.2f, -0.4f, 0.4f};
// Fades and shrinks end at about zero, not always at zero.
constexpr float kLeastAlpha = 1.0f / 255;
constexpr float kLeastScale = 1e-4f;

// Holds the camera as well as the pixel, since later rays and depth comparisons have to use the
// camera that found the point.
struct View {
    Ref<Camera> camera;
    Vec2 pixel;
};

// Topmost first, down to the one that paints over all others.
std::vector<Ref<Camera>> cameras_seen() {
    const auto all = Camera::all();
    std::vector<Ref<Camera>> seen;
    for (auto camera = all.rbegin(); camera != all.rend(); ++camera) {
        seen.push_back(*camera);
        // A camera that clears only depth leaves the picture beneath it visible. Any other kind
        // wipes it, so the cameras further down show nothing.
        if ((*camera)->clear != Camera::Clear::Depth) break;
    }
    return seen;
}

// The topmost camera that shows the point wins. It must draw the layer, have the point between its
// near and far planes, and place it on the screen.
std::optional<View> view_of(Vec3 point, int layer) {
    const Rect whole_screen{0, 0, screen::size().x, screen::size().y};
    for (const Ref<Camera>& camera : cameras_seen()) {
        if (!camera->culling.has(layer)) continue;
        const Vec3 seen = camera->world_to_screen(point);
        if (seen.z >= camera->near_plane && seen.z <= camera->far_plane && whole_screen.contains(Vec2(seen)))
            return View{camera, Vec2(seen)};
    }
    return std::nullopt;
}

bool is_on_canvas(const Object& object) {
    return static_cast<bool>(object.get_above<Canvas>());
}

bool is_within(const Object& object, const Object& whole) {
    return &object == &whole || object.is_inside(whole);
}

// Only width and height count, so a flat object with no depth still passes. The absolute value
// keeps mirrored objects, whose scale is negative.
bool has_extent(const Object& object) {
    const Vec3 scale = glm::abs(object.world_scale());
    return std::min(scale.x, scale.y) > kLeastScale;
}

// Colour and opacity multiply: alpha 0.5 at opacity 0.004 is 0.002, below 1/255, and counts as
// invisible.
bool is_shown(const Tinted& drawn) {
    return drawn.is_running() && drawn.color.a * drawn.opacity >= kLeastAlpha && has_extent(drawn.object());
}

// Keeps the better of the two in `best`, and tells whether it can get no better.
bool improve(std::optional<Aim>& best, const std::optional<Aim>& other) {
    // Relies on `Access` being ordered from best to worst. Equal access does not replace, so the
    // earliest candidate, usually the centre, is kept.
    if (other && (!best || other->access < best->access)) best = other;
    return best && best->access == Access::Clear;
}

std::optional<Aim> aim_on_canvas(Object& object) {
    const auto rect = ui::visible_rect(object);
    if (!rect) return std::nullopt;
    std::optional<Aim> best;
    for (const float y : kSpread)
        for (const float x : kSpread) {
            // For a rectangle centred on x = 100 and 40 wide, the columns tried are 100, 92, 108,
            // 84 and 116.
            const Vec2 pixel = rect->centre() + Vec2(x * rect->width, y * rect->height);
            const ObjectRef taker = ui::widget_at(pixel);
            // A touch taken by a child of the object, or by a parent such as the button around a
            // label, still counts as reaching it. So does a pixel where no widget takes the touch.
            const bool clear = !taker || is_within(*taker, object) || is_within(object, *taker);
            if (improve(best, clear ? Aim{pixel} : Aim{pixel, Access::Covered, taker})) return best;
        }
    return best;
}

// Widgets are asked first because they take the touch ahead of the world. Otherwise a ray looks
// for a collider in front of the point.
std::optional<Aim> aim_at_point(const Object& object, Vec3 point, int layer) {
    const auto view = view_of(point, layer);
    if (!view) return std::nullopt;
    if (const ObjectRef widget = ui::widget_at(view->pixel)) return Aim{view->pixel, Access::Covered, widget};
    const Ray ray = view->camera->screen_ray(view->pixel);
    // The ray ends at the point, so whatever lies beyond it cannot count as an obstacle. The
    // culling mask leaves out layers that this camera does not draw.
    const auto hit = physics::raycast(ray, distance(ray.origin, point), view->camera->culling);
    return hit && !is_within(*hit->object, object) ? Aim{view->pixel, Access::Behind, hit->object} : Aim{view->pixel};
}

// The sides of a box that fits inside the collider.
Vec3 inner_size(const Collider& collider) {
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) return box->size();
    // A cube with sides of one radius has its corners about 0.87 radii from the centre, inside the
    // sphere.
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) return Vec3(sphere->radius());
    // With no size for other shapes, every try falls on the collider's centre.
    return {};
}

// Colliders are tried first, at points spread over each one. Renderers serve only when no collider
// gave an aim, and are tried at their position alone.
std::optional<Aim> aim_in_world(Object& object) {
    std::optional<Aim> best;
    for (const Ref<Collider>& collider : object.get_all_below<Collider>()) {
        const Object& part = collider->object();
        if (!collider->is_running() || !has_extent(part)) continue;
        const Vec3 size = inner_size(*collider);
        for (const float y : kSpread)
            for (const float x : kSpread) {
                // The offsets are in the part's own space, so its rotation and scale carry over to
                // the tried points.
                const Vec3 point = part.point_to_world(collider->center() + size * Vec3(x, y, 0));
                if (improve(best, aim_at_point(object, point, part.layer))) return best;
            }
    }
    // Even a covered or blocked collider settles the matter; the renderers are not asked for a
    // better answer.
    if (best) return best;
    for (const Ref<Renderer>& renderer : object.get_all_below<Renderer>()) {
        const Object& part = renderer->object();
        if (is_shown(*renderer) && improve(best, aim_at_point(object, part.position(), part.layer))) break;
    }
    return best;
}

const std::string* text_in(const Tinted& drawn) {
    if (const auto* label = dynamic_cast<const Label*>(&drawn)) return &label->text;
    if (const auto* mesh = dynamic_cast<const TextMesh*>(&drawn)) return &mesh->text;
    return nullptr;
}

// A missing sprite counts as solid colour. The combined alpha has to be above 254/255.
bool is_opaque(const Tinted& drawn, const Asset<Sprite>& sprite) {
    return is_shown(drawn) && drawn.color.a * drawn.opacity > 1 - kLeastAlpha && (!sprite || sprite->is_opaque());
}

// Allows a gap of less than one pixel at each edge, so rounding does not disqualify a full-screen
// picture.
bool fills_screen(Vec2 low, Vec2 high) {
    return std::max(low.x, low.y) < 1 && high.x > screen::size().x - 1 && high.y > screen::size().y - 1;
}

// A partly filled image, or one fitted inside its bounds, may leave some of the screen uncovered,
// so neither counts.
bool is_curtain(const Image& image, Rect bounds) {
    const Vec2 low(bounds.x, bounds.y);
    return fills_screen(low, low + Vec2(bounds.width, bounds.height)) && image.fill() == 1 &&
           image.fit != Image::Fit::Contain && is_opaque(image, image.sprite);
}

// What the opaque pictures that fill the whole screen leave to be seen.
class Curtains {
public:
    // Depends on widgets being visited from back to front: a curtain drops all those collected
    // before it, then is added itself, as are the ones after it.
    Curtains() {
        ui::for_each_placed([&](Object& object, const ui::Placement& placed) {
            if (const auto image = object.get<Image>(); image && is_curtain(*image, placed.bounds())) {
                world_hidden_ = true;
                widgets_seen_.clear();
            }
            widgets_seen_.insert(&object);
        });
        for (const Ref<SpriteRenderer>& picture : scene::find_all<SpriteRenderer>())
            for (const Ref<Camera>& camera : cameras_seen()) note(*picture, *camera);
    }

    // Canvas objects are looked up in the set the constructor left. World objects are all hidden
    // by a canvas curtain; otherwise the world curtains are compared with the camera that shows
    // the object.
    bool hide(const Object& object) const {
        if (is_on_canvas(object)) return !widgets_seen_.contains(&object);
        const auto view = view_of(object.position(), object.layer);
        // Without a view there is no distance to compare, so the object is not reported as hidden
        // unless the whole world is.
        if (world_hidden_ || !view) return world_hidden_;
        const float distance = view->camera->world_to_screen(object.position()).z;
        return std::ranges::any_of(in_world_, [&](const Curtain& curtain) {
            // Under one camera the nearer thing wins: a curtain at 5 hides an object at 8 but not
            // one at 3. Between cameras, the one with the greater depth paints over the other.
            return curtain.camera == view->camera.get() ? curtain.distance < distance
                                                        : curtain.camera->depth > view->camera->depth;
        });
    }

private:
    struct Curtain {
        const Camera* camera;
        float distance;
    };

    void note(const SpriteRenderer& picture, const Camera& camera) {
        const Object& object = picture.object();
        // Additive pictures brighten what is behind them instead of covering it.
        if (!camera.orthographic || !camera.culling.has(object.layer) || picture.additive) return;
        // Shares 0 and 1 are opposite corners: with a pivot of 0.5 and a width of 4, they lie at
        // -2 and 2 from the object.
        const auto corner = [&](float share) {
            return camera.world_to_screen(object.point_to_world(Vec3((share - picture.pivot) * picture.size, 0)));
        };
        const Vec3 low = corner(0), high = corner(1);
        const bool in_view = low.z >= camera.near_plane && low.z <= camera.far_plane;
        if (in_view && fills_screen(Vec2(low), Vec2(high)) && is_opaque(picture, picture.sprite))
            in_world_.push_back({&camera, low.z});
    }

    // These pointers, and the cameras in `in_world_`, are not owned, so a `Curtains` should last
    // no longer than the scene state it was built from.
    std::set<const Object*> widgets_seen_;
    bool world_hidden_ = false;
    std::vector<Curtain> in_world_;
};

}  // namespace

std::optional<Aim> aim_at(Object& object) {
    if (!object.is_active()) return std::nullopt;
    return is_on_canvas(object) ? aim_on_canvas(object) : aim_in_world(object);
}

std::optional<Aim> best_aim(const std::vector<ObjectRef>& objects) {
    std::optional<Aim> best;
    for (const ObjectRef& object : objects)
        if (improve(best, aim_at(*object))) break;
    return best;
}

// An object behind another collider is still offered, since the game's own ray may ignore that
// collider. Only a widget in the way rules it out.
std::optional<Vec2> touch_point(const std::vector<ObjectRef>& objects) {
    const auto aim = best_aim(objects);
    if (!aim || aim->access == Access::Covered) return std::nullopt;
    return aim->pixel;
}

std::vector<ObjectRef> objects_under(Vec2 pixel) {
    if (const ObjectRef widget = ui::widget_at(pixel)) return {widget};
    std::vector<ObjectRef> objects;
    // Goes through every camera, even those painted over, and without a culling mask, so the list
    // can hold more than is visible, and the same object twice.
    for (const Ref<Camera>& camera : Camera::all())
        for (const physics::Hit& hit : physics::raycast_all(camera->screen_ray(pixel))) objects.push_back(hit.object);
    return objects;
}

std::optional<Vec2> screen_position(Object& object) {
    if (!object.is_active()) return std::nullopt;
    if (is_on_canvas(object)) {
        const auto rect = ui::visible_rect(object);
        return rect ? std::optional(rect->centre()) : std::nullopt;
    }
    const Ref<Collider> collider = object.get<Collider>();
    // The collider's centre is preferred because an object's origin can lie away from its body.
    const auto view = view_of(collider ? collider->world_center() : object.position(), object.layer);
    return view ? std::optional(view->pixel) : std::nullopt;
}

std::optional<std::string> text_of(Object& object) {
    for (const Ref<Tinted>& drawn : object.get_all_below<Tinted>(!object.is_active()))
        if (const std::string* text = text_in(*drawn)) return *text;
    return std::nullopt;
}

std::vector<std::string> visible_texts() {
    // Built once for the whole list, since it walks all widgets and sprites. It describes the
    // scene at this moment and is discarded on return.
    const Curtains curtains;
    std::vector<std::string> texts;
    for (const Ref<Tinted>& drawn : scene::find_all<Tinted>()) {
        const std::string* text = text_in(*drawn);
        if (!text || text->empty() || !is_shown(*drawn)) continue;
        // The position test comes first: `hide` returns false for a world object that no camera
        // shows, so it cannot reject that text by itself.
        if (screen_position(drawn->object()) && !curtains.hide(drawn->object())) texts.push_back(*text);
    }
    return texts;
}

}  // namespace holdover::sight
