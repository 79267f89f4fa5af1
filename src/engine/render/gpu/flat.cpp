/*
 * Gathers coloured and textured triangles on the CPU and sends them to OpenGL in as few draws as
 * their order allows. Rectangles, images and nine-slices are placed on a sheet and cut into quads,
 * which become triangles in one pending list. That list is drawn with a single current transform
 * and brush, so changing either one draws what has gathered first. The last batch stays undrawn
 * until flush is called.
 */
#include "engine/render/gpu/flat.h"

#include "engine/render/sprite.h"

namespace holdover::render::flat {
namespace {

// Starts with a line break, which ends the INK definition that FlatProgram puts before it.
constexpr const char* kFlatShader = R"(
VARYING vec4 v_color;
VARYING vec4 v_map;
#ifdef VERTEX
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_map;
layout(location = 2) in vec4 a_color;
uniform mat4 u_to_clip;
void main() {
    v_color = a_color;
    v_map = a_map;
    gl_Position = u_to_clip * vec4(a_position, 1.0);
}
#else
uniform sampler2D u_picture;
out vec4 o_color;
void main() { o_color = v_color * INK; }
#endif
)";

struct FlatProgram {
    explicit FlatProgram(const char* ink)
        : program(std::string("#define INK ") + ink + kFlatShader), to_clip(program.uniform("u_to_clip")) {}

    // Must be declared before to_clip, whose initialiser asks it for the uniform's location.
    Program program;
    GLint to_clip;
};

const FlatProgram& program_for(Brush::Kind kind) {
    // Indexed by Brush::Kind, so the order must match the enum. For glyphs, a factor of 4 and an
    // offset of -1.5 turn a field value of 0.5 into coverage 0.5, and 0.625 into 1.
    static constexpr const char* kInks[] = {"1.0", "texture(u_picture, v_map.xy)",
                                            "clamp(texture(u_picture, v_map.xy).r * v_map.z + v_map.w, 0.0, 1.0)"};
    static ContextLocal<FlatProgram> programs[std::size(kInks)];
    const auto index = static_cast<std::size_t>(kind);
    return programs[index].get(kInks[index]);
}

// Refilled for each draw.
struct Stream {
    Stream() {
        layout.lay_out(buffer, sizeof(Vertex),
                       {{3, GL_FLOAT, offsetof(Vertex, position)},
                        {4, GL_FLOAT, offsetof(Vertex, map)},
                        {4, GL_UNSIGNED_BYTE, offsetof(Vertex, color)}});
    }

    Buffer buffer;
    VertexArray layout;
};

Mat4 current_to_clip;
Brush current_brush;
std::vector<Vertex> pending;

}  // namespace

Brush brush_for(Sprite* sprite, float scale) {
    return sprite ? Brush{Brush::Kind::Picture, &sprite->texture(scale)} : Brush{};
}

Brush tiled_brush_for(Sprite* sprite) {
    return sprite ? Brush{Brush::Kind::Picture, &sprite->tiled_texture()} : Brush{};
}

Bytes4 pack(Color color, bool additive) {
    // Half-transparent white packs as 0.5 in all four channels; additive, it keeps the colour at
    // 0.5 but has alpha 0.
    return to_bytes(Vec4(rgb(color), additive ? 0 : 1) * clamp01(color.a));
}

void begin(const Mat4& to_clip) {
    // The pending vertices belong to the old transform, which is read only when they are drawn.
    flush();
    current_to_clip = to_clip;
}

void triangle(Brush brush, const Vertex& a, const Vertex& b, const Vertex& c) {
    // Must come before the brush is replaced, since flush draws with the current one. The brush
    // holds a bare pointer, so its texture must outlive the batch.
    if (brush != current_brush) flush();
    current_brush = brush;
    pending.insert(pending.end(), {a, b, c});
}

void quad(Brush brush, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    triangle(brush, a, b, c);
    triangle(brush, a, c, d);
}

void flush() {
    if (pending.empty()) return;
    static ContextLocal<Stream> kept;
    const Stream& stream = kept.get();
    stream.layout.bind();
    stream.buffer.fill(GL_ARRAY_BUFFER, pending, GL_STREAM_DRAW);

    const FlatProgram& flat = program_for(current_brush.kind);
    flat.program.use();
    glUniformMatrix4fv(flat.to_clip, 1, false, &current_to_clip[0].x);
    if (current_brush.texture) current_brush.texture->bind();
    // Mirrored sheets and rectangles turn their triangles the other way, and must still show.
    // Culling stays off afterwards.
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, pending.size());
    pending.clear();
}

void rectangle(const Sheet& sheet, Rect rect, Brush brush, Bytes4 color, Rect source, Vec2 glyph_edge) {
    const auto corner = [&](float x, float y) {
        return Vertex{sheet.at({rect.x + x * rect.width, rect.y + y * rect.height}),
                      {source.x + x * source.width, 1 - source.y - y * source.height, glyph_edge},
                      color};
    };
    quad(brush, corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
}

namespace {

// The rectangle's width and height on screen, in pixels.
Vec2 pixels_of(const Sheet& sheet, Rect rect) {
    return glm::abs(Vec2(rect.width, rect.height)) * sheet.pixel_scale();
}

// The width of a nine-slice's border, in the units of `rect`.
float border_of(Rect rect, const Sprite& sprite, float border_scale) {
    // Capped at half of each side so that opposite borders never overlap: a border of 20 in a
    // rectangle 30 wide becomes 15.
    return std::min({sprite.border() * border_scale, rect.width / 2, rect.height / 2});
}

}  // namespace

float fineness(const Sheet& sheet, Rect rect, Sprite& sprite, Rect source) {
    const Vec2 pixels = pixels_of(sheet, rect);
    const Vec2 scale = pixels / glm::abs(sprite.size() * Vec2(source.width, source.height));
    // A picture stretched far along one axis has no detail along it.
    return std::min(std::max(scale.x, scale.y), 2 * std::min(scale.x, scale.y));
}

void image(const Sheet& sheet, Rect rect, Sprite* sprite, Bytes4 color, Rect source) {
    const Vec2 pixels = pixels_of(sheet, rect);
    // An empty rectangle or source shows nothing, and an empty source would make fineness divide
    // by zero.
    if (pixels.x * pixels.y * source.width * source.height == 0) return;
    rectangle(sheet, rect, brush_for(sprite, sprite ? fineness(sheet, rect, *sprite, source) : 1), color, source);
}

float sliced_fineness(const Sheet& sheet, Rect rect, Sprite& sprite, float border_scale) {
    if (sprite.border() <= 0) return fineness(sheet, rect, sprite);
    const Vec2 pixel_scale = sheet.pixel_scale();
    // Follows the border as drawn, not the stretched middle: at 2 pixels to a unit, a border of 10
    // squeezed to 5 gives 1. A negative width or height gives 0, matching what sliced leaves
    // undrawn.
    return std::max(0.0f,
                    std::max(pixel_scale.x, pixel_scale.y) * border_of(rect, sprite, border_scale) / sprite.border());
}

void sliced(const Sheet& sheet, Rect rect, Sprite& sprite, Bytes4 color, float border_scale) {
    if (sprite.border() <= 0) return image(sheet, rect, &sprite, color);
    const float border = border_of(rect, sprite, border_scale);
    if (border <= 0) return;
    const Brush brush = brush_for(&sprite, sliced_fineness(sheet, rect, sprite, border_scale));

    const Vec2 low{rect.x, rect.y}, high = low + Vec2(rect.width, rect.height);
    const Vec2 cuts[] = {low, low + border, high - border, high};
    const Vec2 share = sprite.border() / sprite.size();
    // The source cuts ignore any squeezing of the drawn border: a border of 16 on a sprite 64 wide
    // cuts at 0, 0.25, 0.75 and 1.
    const Vec2 source_cuts[] = {Vec2(0), share, 1.0f - share, Vec2(1)};
    const auto corner = [&](int x, int y) {
        return Vertex{sheet.at({cuts[x].x, cuts[y].y}), {source_cuts[x].x, 1 - source_cuts[y].y, 0, 0}, color};
    };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) quad(brush, corner(x, y), corner(x, y + 1), corner(x + 1, y + 1), corner(x + 1, y));
}

}  // namespace holdover::render::flat
