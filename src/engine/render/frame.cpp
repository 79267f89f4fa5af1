/*
 * Draws the world to the window or into a picture in memory, and registers the rendering
 * components. A plain frame that fills the window is composed straight into it; otherwise
 * OffWindow composes the frame, merges its samples if there are any, and show_in_window copies the
 * result across. A capture takes the same way off the window but ends in a read-back, which is
 * flipped and, if transparent, freed of premultiplication. Every step relies on which framebuffer
 * the one before left bound.
 */
#include "engine/render/frame.h"

#include <SDL_image.h>

#include <chrono>

#include "engine/render/camera.h"
#include "engine/render/effects.h"
#include "engine/render/environment.h"
#include "engine/render/gpu/compose.h"
#include "engine/render/gpu/flat.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_primer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/scene/registry.h"
#include "engine/systems.h"

namespace holdover {
namespace {

constexpr int kSamples = 4;
constexpr int kJpegQuality = 90;

// Read by render::draw() on each frame, so a change holds from the next one; capture() ignores it.
bool multisampling = false;

void copy_picture(GLuint from, GLuint to) {
    const int width = screen::width(), height = screen::height();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // Merging samples requires both rectangles to be the same size, so both buffers must have the
    // screen's size.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, to);
}

// A picture drawn away from the window: to merge its samples, which can only be merged into a buffer of their own
// format, which the window's need not be; or to keep its shape in a window of another.
struct OffWindow {
    render::Target samples, picture;

    // Leaves `picture` bound.
    void compose(bool transparent, bool smooth) {
        const int width = screen::width(), height = screen::height();
        // The buffers are remade only when the screen's size has changed, and the multisampled one
        // is not made until smoothing is first asked for.
        if (!picture.has_size(width, height)) picture = render::Target(width, height, 0);
        if (smooth && !samples.has_size(width, height)) samples = render::Target(width, height, kSamples);
        render::compose(smooth ? samples.id() : picture.id(), transparent);
        if (smooth) copy_picture(samples.id(), picture.id());
    }
};

// In the middle of the window, on black.
void show_in_window(GLuint picture) {
    const Vec2 window = screen::window_size();
    const glm::ivec2 from = screen::picture_corner(), to = from + glm::ivec2(screen::width(), screen::height());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<int>(window.x), static_cast<int>(window.y));
    // The copy below covers only the picture's own rectangle, so the bars around it must be
    // blacked out first.
    if (!screen::picture_fills_window()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture);
    glBlitFramebuffer(0, 0, screen::width(), screen::height(), from.x, from.y, to.x, to.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Raising alpha to the largest of the four bytes keeps every quotient within 255. Added light of
// 100, 50, 0 with alpha 0 becomes 255, 127, 0 with alpha 100. A pixel of all zeros is left alone,
// which avoids dividing by zero.
void undo_premultiplication(std::vector<std::uint8_t>& rgba) {
    for (std::size_t pixel = 0; pixel < rgba.size(); pixel += 4) {
        // Added light has no alpha of its own.
        const int alpha = rgba[pixel + 3] = *std::max_element(&rgba[pixel], &rgba[pixel] + 4);
        for (int i = 0; i < 3 && alpha > 0; ++i) rgba[pixel + i] = rgba[pixel + i] * 255 / alpha;
    }
}

}  // namespace

void render::register_components() {
    registry::add<Camera>("Camera");
    registry::add<Environment>("Environment");
    registry::add<Light>("Light");
    registry::add<MeshRenderer>("MeshRenderer");
    registry::add<BlobShadow>("BlobShadow");
    registry::add<SpriteRenderer>("SpriteRenderer");
    registry::add<SpritePrimer>("SpritePrimer");
    registry::add<TextMesh>("TextMesh");
    registry::add<LineRenderer>("LineRenderer");
    registry::add<ParticleSystem>("ParticleSystem");
}

void render::update() {
    ParticleSystem::advance_all(game_time::delta());
    MeshRenderer::scroll_all(game_time::delta());
}

void render::draw() {
    if (!multisampling && screen::picture_fills_window()) return compose(0, false);
    // Kept between frames to save remaking the buffers, and held for each context because GL
    // objects belong to one.
    static ContextLocal<OffWindow> target;
    target.get().compose(false, multisampling);
    show_in_window(target->picture.id());
}

namespace frame {

void Picture::save(const std::string& path) const {
    // The surface borrows the pixels without copying them, so rgba must stay unchanged until it is
    // freed; freeing it leaves them in place. SDL asks for a mutable pointer, hence the cast.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    // A surface that could not be made counts as a failed save. The test of the ending minds case:
    // a name in .JPG is written as PNG.
    const bool saved = surface && (path.ends_with(".jpg") ? IMG_SaveJPG(surface, path.c_str(), kJpegQuality)
                                                          : IMG_SavePNG(surface, path.c_str())) == 0;
    SDL_FreeSurface(surface);
    if (!saved) fault("cannot write " + path + ": " + IMG_GetError());
}

void set_multisampling(bool on) {
    multisampling = on;
}

// Asked once in each context: the answer is wanted in every draw.
bool is_software_rasteriser() {
    static ContextLocal<bool> software;
    if (software) return *software;
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // Returns without storing an answer, so the question is asked again once a context exists.
    if (!name) return false;
    const std::string_view renderer = name;
    const auto named = [&](const char* known) { return renderer.find(known) != renderer.npos; };
    return software.emplace(std::ranges::any_of(std::array{"llvmpipe", "softpipe", "SwiftShader"}, named));
}

Picture capture(bool transparent) {
    // Local, so a capture's buffers are released when it returns and do not disturb those that
    // render::draw() keeps.
    OffWindow target;
    target.compose(transparent, true);
    Picture picture{screen::width(), screen::height()};
    const std::size_t row_bytes = picture.width * 4;
    picture.rgba.resize(row_bytes * picture.height);
    // Reads the merged picture, which compose() left bound; a multisampled buffer cannot be read
    // directly. Rows of four-byte pixels need no padding under the default pack alignment.
    glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
    const auto row = [&](int index) { return picture.rgba.begin() + index * row_bytes; };
    // GL hands over the bottom row first. With 5 rows, 0 swaps with 4 and 1 with 3, and the middle
    // one stays.
    for (int y = 0; y < picture.height / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(picture.height - 1 - y));
    if (transparent) undo_premultiplication(picture.rgba);
    return picture;
}

void draw_floor() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen::width(), screen::height());
    render::set_surface(render::Surface::Solid);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    render::flat::begin(Mat4(1));
    // With identity matrices, the rectangle from -1, two units wide and high, covers clip space
    // exactly.
    render::flat::image({Mat4(1)}, {-1, -1, 2, 2}, nullptr, render::flat::pack({}));
    render::flat::flush();
}

void finish() {
    glFinish();
}

float milliseconds_to_draw(void (*draw)()) {
    const auto start = std::chrono::steady_clock::now();
    draw();
    // GL calls may return before their work is done, so the wait belongs inside the timed span. It
    // also waits for anything queued earlier: call finish() beforehand to time this drawing alone.
    finish();
    return std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace frame
}  // namespace holdover
