#include "engine/render/gpu/compose.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <utility>

#include "engine/render/camera.h"
#include "engine/render/gpu/flat.h"
#include "engine/render/gpu/scenery.h"
#include "engine/render/gpu/sky.h"
#include "engine/render/painter.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"

namespace holdover::render {
namespace {

// Depths closer than this count as equal, so that rounding does not reorder things in one plane.
constexpr float kDepthStep = 1.0f / 2048;

void (*paint_overlay)(Painter&) = nullptr;
Scenery scenery;
Sky sky;

struct Queued {
    Renderer* renderer;
    std::pair<int, float> rank;
};

void draw_in_rank(std::vector<Queued>& queue, const View& view) {
    std::ranges::stable_sort(queue, {}, &Queued::rank);
    for (const Queued& entry : queue) entry.renderer->guarded([&] { entry.renderer->draw(view); });
    flat::flush();
}

void clear_to(Color color) {
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void draw_camera(const Camera& camera, const std::vector<Renderer*>& renderers, const Lighting& lighting,
                 bool transparent) {
    const View view(camera, lighting);
    std::vector<Queued> solid, translucent;
    for (Renderer* renderer : renderers) {
        if (!view.layers.has(renderer->object().layer)) continue;
        const float depth = std::round(view.depth_of(renderer->object().position()) / kDepthStep);
        if (renderer->is_solid())
            solid.push_back({renderer, {0, depth}});
        else
            translucent.push_back({renderer, {renderer->order, -depth}});
    }

    Stage stage(lighting.air);
    stage.look_through(view);
    scenery.bind_light(stage);
    stage.apply();
    flat::begin(view.to_clip);

    set_surface(Surface::Solid);
    const bool shows_sky = camera.clear == Camera::Clear::Sky && !camera.orthographic;
    if (!transparent && !shows_sky && camera.clear != Camera::Clear::Depth) {
        const Color background = camera.clear == Camera::Clear::Sky ? lighting.air.horizon : camera.background;
        clear_to({background.r, background.g, background.b, 1});
    }
    glClear(GL_DEPTH_BUFFER_BIT);
    draw_in_rank(solid, view);
    scenery.draw(view);
    if (shows_sky && !transparent) sky.draw(view);
    set_surface(Surface::Translucent);
    draw_in_rank(translucent, view);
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
    scenery.adopt(renderers, lighting);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, screen::width(), screen::height());
    clear_to({0, 0, 0, transparent ? 0.0f : 1.0f});
    for (bool first = true; const Ref<Camera>& camera : Camera::all()) {
        if (!std::exchange(first, false)) settle_before_layer();
        draw_camera(*camera, renderers, lighting, transparent);
    }
    settle_before_layer();
    draw_overlays();
}

}  // namespace holdover::render
