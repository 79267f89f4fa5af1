#include "engine/render/gpu/compose.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <utility>

#include "engine/render/camera.h"
#include "engine/render/gpu/cover.h"
#include "engine/render/gpu/flat.h"
#include "engine/render/gpu/mesh.h"
#include "engine/render/gpu/scenery.h"
#include "engine/render/gpu/sky.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/painter.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"

namespace holdover::render {
namespace {

// Depths closer than this count as equal, so that rounding does not reorder things in one plane.
constexpr float kDepthStep = 1.0f / 2048;

void (*paint_overlay)(Painter&) = nullptr;
// Made again in each context, on its first frame.
ContextLocal<Scenery> scenery;
ContextLocal<Sky> sky;

struct Queued {
    Renderer* renderer;
    std::pair<int, float> rank;
};

struct Queues {
    std::vector<Queued> solid, translucent;
};

// What `view` shows, each ranked for its turn: solid things nearest first, and the rest in rising order and furthest
// first within one.
Queues queue_for(const View& view, const std::vector<Renderer*>& renderers) {
    Queues queues;
    for (Renderer* renderer : renderers) {
        if (!view.layers.has(renderer->object().layer)) continue;
        const float depth = std::round(view.depth_of(renderer->object().position()) / kDepthStep);
        if (renderer->is_solid())
            queues.solid.push_back({renderer, {0, depth}});
        else
            queues.translucent.push_back({renderer, {renderer->order, -depth}});
    }
    return queues;
}

void draw_in_rank(std::vector<Queued>& queue, const View& view) {
    std::ranges::stable_sort(queue, {}, &Queued::rank);
    for (const Queued& entry : queue) entry.renderer->guarded([&] { entry.renderer->draw(view); });
    flat::flush();
}

void clear_to(Color color) {
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

bool shows_sky(const Camera& camera) {
    return camera.clear == Camera::Clear::Sky && !camera.orthographic;
}

// Left, bottom, right and top in whole pixels, at least as large as `window` and within the screen.
glm::ivec4 pixels_of(Window window) {
    const Vec2 size = screen::size();
    const Vec2 low = glm::floor((Vec2(window) + 1.0f) / 2.0f * size);
    const Vec2 high = glm::ceil((Vec2(window.z, window.w) + 1.0f) / 2.0f * size);
    const glm::ivec2 from = glm::clamp(glm::ivec2(low), glm::ivec2(0), glm::ivec2(size));
    const glm::ivec2 to = glm::clamp(glm::ivec2(high), glm::ivec2(0), glm::ivec2(size));
    return {from, glm::max(to, from)};
}

// The window that whole pixels make, from -1 to 1.
Window window_of(const glm::ivec4& pixels) {
    const Vec2 size = screen::size();
    return Window(Vec2(pixels.x, pixels.y) / size, Vec2(pixels.z, pixels.w) / size) * 2.0f - 1.0f;
}

glm::ivec4 whole_screen() {
    return {0, 0, screen::width(), screen::height()};
}

glm::ivec4 overlap(const glm::ivec4& a, const glm::ivec4& b) {
    const glm::ivec2 from = glm::max(glm::ivec2(a), glm::ivec2(b));
    return {from, glm::max(glm::min(glm::ivec2(a.z, a.w), glm::ivec2(b.z, b.w)), from)};
}

bool is_whole(const glm::ivec4& pixels) {
    return pixels == whole_screen();
}

// What a sprite with an opaque surround hides in the picture of a camera that draws it, the cameras before that one
// need not draw: each camera's window, in whole pixels, in drawing order.
std::vector<glm::ivec4> windows_of(const std::vector<Ref<Camera>>& cameras, const std::vector<Renderer*>& renderers,
                                   const Lighting& lighting) {
    std::vector<glm::ivec4> windows(cameras.size(), whole_screen());
    for (Renderer* renderer : renderers) {
        auto* sprite = dynamic_cast<SpriteRenderer*>(renderer);
        if (!sprite || sprite->surround.a < 1) continue;
        for (std::size_t i = 0; i < cameras.size(); ++i) {
            if (!cameras[i]->culling.has(sprite->object().layer)) continue;
            std::optional<Window> window;
            sprite->guarded([&] { window = sprite->hides_all_but(View(*cameras[i], lighting)); });
            if (!window) continue;
            const glm::ivec4 hole = pixels_of(*window);
            for (std::size_t before = 0; before < i; ++before) windows[before] = overlap(windows[before], hole);
        }
    }
    return windows;
}

// What the solid meshes hide in `view`, of the scenery drawn after them.
const Cover& cover_of(const std::vector<Queued>& solid, const View& view) {
    static Cover cover;
    cover.begin(view);
    for (const Queued& entry : solid)
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(entry.renderer))
            entry.renderer->guarded([&] { cover_with(*mesh, view, cover); });
    return cover;
}

// `on_fog`: the picture has just been cleared to the sky's fog. Nothing outside `pixels` is cleared or drawn.
void draw_camera(const Camera& camera, const std::vector<Renderer*>& renderers, const Lighting& lighting,
                 bool transparent, bool on_fog, const glm::ivec4& pixels) {
    if (pixels.x >= pixels.z || pixels.y >= pixels.w) return;
    View view(camera, lighting, window_of(pixels));
    view.shadows = &scenery->light();
    const bool scissored = !is_whole(pixels);
    if (scissored) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(pixels.x, pixels.y, pixels.z - pixels.x, pixels.w - pixels.y);
    }
    auto [solid, translucent] = queue_for(view, renderers);

    Stage stage(lighting.air);
    stage.look_through(view);
    scenery->bind_light(stage);
    stage.apply();
    flat::begin(view.to_clip);

    set_surface(Surface::Solid);
    if (!transparent && !shows_sky(camera) && camera.clear != Camera::Clear::Depth) {
        const Color background = camera.clear == Camera::Clear::Sky ? lighting.air.horizon : camera.background;
        clear_to({background.r, background.g, background.b, 1});
    }
    glClear(GL_DEPTH_BUFFER_BIT);
    draw_in_rank(solid, view);
    scenery->draw(view, cover_of(solid, view));
    if (shows_sky(camera) && !transparent) sky.get().draw(view, on_fog);
    set_surface(Surface::Translucent);
    draw_in_rank(translucent, view);
    if (scissored) glDisable(GL_SCISSOR_TEST);
}

void draw_overlays() {
    set_surface(Surface::Overlay);
    // Nothing here has depth, but a canvas may turn things out of its plane.
    constexpr float kDeepest = 1e5f;
    flat::begin(glm::ortho(0.0f, screen::size().x, 0.0f, screen::size().y, -kDeepest, kDeepest));
    Painter painter;
    try {
        if (paint_overlay) paint_overlay(painter);
    } catch (const std::exception& error) {
        report_fault("canvas", error.what());
    }
    painter.set_clip(std::nullopt);
    World::run_gui();
    flat::flush();
}

}  // namespace

void set_overlay(void (*paint)(Painter&)) {
    paint_overlay = paint;
}

void compose(GLuint framebuffer, bool transparent) {
    const Lighting lighting;
    std::vector<Renderer*> renderers = Renderer::running();
    std::erase_if(renderers, [](const Renderer* renderer) { return renderer->tint().a <= 0; });
    scenery.get().adopt(renderers, lighting);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, screen::width(), screen::height());
    const std::vector<Ref<Camera>> cameras = Camera::all();
    const bool on_fog = !transparent && !cameras.empty() && shows_sky(*cameras.front());
    clear_to(on_fog ? Sky::fog(lighting.air) : Color{0, 0, 0, transparent ? 0.0f : 1.0f});
    const std::vector<glm::ivec4> windows = windows_of(cameras, renderers, lighting);
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        if (cameras[i]->follows && !cameras[i]->takes_part()) continue;
        if (i > 0) settle_before_layer();
        draw_camera(*cameras[i], renderers, lighting, transparent, i == 0 && on_fog, windows[i]);
    }
    settle_before_layer();
    draw_overlays();
    release_compiler();
    Sprite::end_frame();
}

}  // namespace holdover::render
