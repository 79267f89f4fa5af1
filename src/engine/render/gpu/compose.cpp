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

bool shows_sky(const Camera& camera) {
    return camera.clear == Camera::Clear::Sky && !camera.orthographic;
}

// `on_fog`: the picture has just been cleared to the sky's fog.
void draw_camera(const Camera& camera, const std::vector<Renderer*>& renderers, const Lighting& lighting,
                 bool transparent, bool on_fog) {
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
    if (!transparent && !shows_sky(camera) && camera.clear != Camera::Clear::Depth) {
        const Color background = camera.clear == Camera::Clear::Sky ? lighting.air.horizon : camera.background;
        clear_to({background.r, background.g, background.b, 1});
    }
    glClear(GL_DEPTH_BUFFER_BIT);
    draw_in_rank(solid, view);
    scenery.draw(view);
    if (shows_sky(camera) && !transparent) sky.draw(view, on_fog);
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
    const std::vector<Ref<Camera>> cameras = Camera::all();
    const bool on_fog = !transparent && !cameras.empty() && shows_sky(*cameras.front());
    clear_to(on_fog ? Sky::fog(lighting.air) : Color{0, 0, 0, transparent ? 0.0f : 1.0f});
    for (bool first = true; const Ref<Camera>& camera : cameras) {
        const bool fresh = std::exchange(first, false);
        if (!fresh) settle_before_layer();
        draw_camera(*camera, renderers, lighting, transparent, fresh && on_fog);
    }
    settle_before_layer();
    draw_overlays();
}

}  // namespace holdover::render
