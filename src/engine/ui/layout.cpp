#include "engine/ui/layout.h"

#include "engine/render/screen.h"
#include "engine/ui/widgets.h"

namespace holdover {
namespace {

const Vec2 kDesignSize{1280, 720};
constexpr float kPressedScale = 0.95f;
constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
constexpr Color kDisabledTint{0.6f, 0.6f, 0.6f, 0.8f};

std::vector<Ref<Canvas>> canvases;

Rect overlap(Rect a, Rect b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return {x, y, std::min(a.x + a.width, b.x + b.width) - x, std::min(a.y + a.height, b.y + b.height) - y};
}

Mat4 flat_transform(Vec2 position, Vec2 x_axis, Vec2 scale) {
    Mat4 matrix(1);
    matrix[0] = Vec4(x_axis * scale.x, 0, 0);
    matrix[1] = Vec4(Vec2(-x_axis.y, x_axis.x) * scale.y, 0, 0);
    matrix[3] = Vec4(position, 0, 1);
    return matrix;
}

ui::Placement whole_screen() {
    const float scale = ui::pixels_per_unit();
    const Vec2 size = screen::size() / scale;
    return {flat_transform(screen::size() / 2.0f, {1, 0}, Vec2(scale)), {-size.x / 2, -size.y / 2, size.x, size.y}};
}

ui::Placement place(const Object& object, const ui::Placement& parent) {
    const Ref<Box> box = object.get<Box>();
    const Vec2 low = box ? box->anchor_min : Vec2(0), high = box ? box->anchor_max : Vec2(1);
    const Vec2 pivot = box ? box->pivot : Vec2(0.5f);
    const Vec2 room(parent.rect.width, parent.rect.height);
    const Vec2 size = (high - low) * room + (box ? box->size : Vec2(0));
    const Vec2 origin = Vec2(parent.rect.x, parent.rect.y) + glm::mix(low, high, pivot) * room;

    ui::Placement placed = parent;
    placed.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    placed.to_screen *= flat_transform(origin + Vec2(object.local_position()), Vec2(object.local_rotation() * kRight),
                                       Vec2(object.local_scale()));
    if (object.get<ScrollView>()) placed.clip = parent.clip ? overlap(*parent.clip, placed.bounds()) : placed.bounds();
    if (const Ref<Button> button = object.get<Button>()) {
        if (!button->interactable) placed.tint = kDisabledTint;
        if (button->pressed) {
            placed.tint = kPressedTint;
            placed.to_screen *= flat_transform(placed.rect.centre() * (1 - kPressedScale), {1, 0}, Vec2(kPressedScale));
        }
    }
    return placed;
}

// `shown` says whether a child is visited, with those below it.
void visit_below(Object& object, const ui::Placement& placed,
                 const std::function<void(Object&, const ui::Placement&)>& visit, bool (Object::*shown)() const) {
    visit(object, placed);
    for (const ObjectRef& child : object.children())
        if (((*child).*shown)() && !child->get<Canvas>()) visit_below(*child, place(*child, placed), visit, shown);
}

}  // namespace

void Canvas::describe(Fields& f) {
    f("order", order);
}

void Canvas::on_enable() {
    canvases.push_back(this);
}

void Canvas::on_disable() {
    std::erase(canvases, Ref<Canvas>(this));
}

void Box::describe(Fields& f) {
    // Left, bottom, right and top of the anchors, in the order of the names below.
    static const Vec4 kAnchors[] = {{.5, .5, .5, .5}, {0, .5, 0, .5}, {1, .5, 1, .5}, {.5, 1, .5, 1},
                                    {.5, 0, .5, 0},   {0, 1, 0, 1},   {1, 1, 1, 1},   {0, 0, 0, 0},
                                    {1, 0, 1, 0},     {0, 0, 1, 1},   {0, 0, 0, 1},   {1, 0, 1, 1},
                                    {0, 1, 1, 1},     {0, 0, 1, 0},   {0, .5, 1, .5}, {.5, 0, .5, 1}};
    int named = -1;
    f.choice("anchor", named,
             {"centre", "left", "right", "top", "bottom", "top-left", "top-right", "bottom-left", "bottom-right",
              "stretch", "stretch-left", "stretch-right", "stretch-top", "stretch-bottom", "stretch-x", "stretch-y"});
    if (named >= 0) {
        anchor_min = {kAnchors[named].x, kAnchors[named].y};
        anchor_max = {kAnchors[named].z, kAnchors[named].w};
        pivot = (anchor_min + anchor_max) / 2.0f;
    }
    f("anchor_min", anchor_min);
    f("anchor_max", anchor_max);
    f("pivot", pivot);
    f("size", size);
}

namespace ui {

Rect Placement::bounds() const {
    const Vec2 centre(to_screen * Vec4(rect.centre(), 0, 1));
    const Vec2 size = glm::abs(Vec2(to_screen[0])) * rect.width + glm::abs(Vec2(to_screen[1])) * rect.height;
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

std::optional<Rect> Placement::visible_bounds() const {
    const Rect shown = overlap(overlap(bounds(), clip.value_or(bounds())), {0, 0, screen::size().x, screen::size().y});
    return shown.width > 0 && shown.height > 0 ? std::optional(shown) : std::nullopt;
}

std::optional<Vec2> Placement::to_local(Vec2 pixel) const {
    const Vec2 x(to_screen[0]), y(to_screen[1]), offset = pixel - Vec2(to_screen[3]);
    const float area = x.x * y.y - x.y * y.x;
    if (std::abs(area) < 1e-8f) return std::nullopt;
    return Vec2(offset.x * y.y - offset.y * y.x, x.x * offset.y - x.y * offset.x) / area;
}

bool Placement::covers(Vec2 pixel) const {
    const auto local = to_local(pixel);
    return local && rect.contains(*local) && (!clip || clip->contains(pixel));
}

float pixels_per_unit() {
    const Vec2 ratio = screen::size() / kDesignSize;
    return std::min(ratio.x, ratio.y);
}

std::optional<Placement> placement_of(Object& object) {
    if (object.get<Canvas>()) return whole_screen();
    const auto parent = object.parent() ? placement_of(*object.parent()) : std::nullopt;
    return parent ? std::optional(place(object, *parent)) : std::nullopt;
}

void for_each_placed(const std::function<void(Object&, const Placement&)>& visit) {
    std::ranges::stable_sort(canvases, {}, [](const Ref<Canvas>& canvas) { return canvas->order; });
    for (const Ref<Canvas>& canvas : canvases) visit_below(canvas->object(), whole_screen(), visit, &Object::is_active);
}

void for_each_placed_below(Object& root, const std::function<void(Object&, const Placement&)>& visit) {
    if (const auto placed = placement_of(root)) visit_below(root, *placed, visit, &Object::active_self);
}

std::optional<Rect> visible_rect(Object& object) {
    if (!object.is_active()) return std::nullopt;
    const auto placed = placement_of(object);
    return placed && object.get_above<Canvas>()->is_running() ? placed->visible_bounds() : std::nullopt;
}

}  // namespace ui
}  // namespace holdover
