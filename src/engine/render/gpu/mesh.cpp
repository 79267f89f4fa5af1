#include "engine/render/gpu/mesh.h"

#include <glm/matrix.hpp>

#include "engine/render/frame.h"
#include "engine/render/gpu/baked_light.h"
#include "engine/render/gpu/cover.h"
#include "engine/render/gpu/flat.h"
#include "engine/render/gpu/lighting.h"
#include "engine/render/gpu/shaders.h"
#include "engine/render/mesh_renderer.h"

namespace holdover::render {
namespace {

// Across its box, in pixels: below this a model is drawn in its plain form, whose coarser curves are lost in so few.
constexpr float kPlainBelowPixels = 24;

struct MeshProgram {
    explicit MeshProgram(const char* options)
        : program(std::string(options) + shaders::kLight + shaders::kMesh), placing(program.uniform("u_placing")) {}

    Program program;
    GLint placing;
};

const MeshProgram& program_for(MeshShader shader) {
    static constexpr const char* kOptions[] = {"",
                                               "#define SHADOWED\n",
                                               "#define GROUND\n",
                                               "#define SHADOWED\n#define PLACED\n",
                                               "#define SHADOWED\n#define PLACED\n#define TEXTURED\n",
                                               "#define SHADOWED\n#define SUNLIT\n",
                                               "#define SHADOWED\n#define SUNLIT\n#define PLACED\n",
                                               "#define SHADOWED\n#define SUNLIT\n#define PLACED\n#define TEXTURED\n",
                                               "#define ALOFT\n",
                                               "#define SHADOWED\n#define ALOFT\n",
                                               "#define SHADOWED\n#define SUNLIT\n#define ALOFT\n"};
    static ContextLocal<MeshProgram> programs[std::size(kOptions)];
    const auto index = static_cast<std::size_t>(shader);
    return programs[index].get(kOptions[index]);
}

// Across its box, in pixels: a mesh smaller than this on screen hides too little to be worth adding to the cover.
constexpr float kLeastCoveringPixels = 160;

// The software rasteriser drops the triangles that face away from the eye only once it has transformed their corners,
// much of a large moving mesh's cost, so those of a model with at least this many are left out before they are sent.
// For fewer, choosing them costs more than it saves. A GPU drops them for nothing.
constexpr std::size_t kFewestToChooseFrom = 200;

struct UploadedModel {
    explicit UploadedModel(const Model& model)
        : vertices(std::vector<MeshVertex>(model.vertices.begin(), model.vertices.end())) {
        indices.fill(GL_ELEMENT_ARRAY_BUFFER, model.indices);
        if (!frame::is_software_rasteriser() || model.indices.size() / 3 < kFewestToChooseFrom) return;
        outward.reserve(model.indices.size() / 3);
        for (std::size_t i = 0; i + 2 < model.indices.size(); i += 3) {
            const Vec3 a = model.vertices[model.indices[i]].position, b = model.vertices[model.indices[i + 1]].position,
                       c = model.vertices[model.indices[i + 2]].position;
            // Seen from outside the corners run clockwise, in axes that are left-handed. One with no area is kept.
            const Vec3 out = cross(b - a, c - a);
            const Vec3 steps = length(out) > 0 ? glm::round(out / length(out) * 127.0f) : Vec3(0);
            outward.push_back({std::int8_t(steps.x), std::int8_t(steps.y), std::int8_t(steps.z)});
        }
    }

    // Puts the triangles of `model` that may face `eye`, in the model's own space, into `facing`, in their order.
    // False if they would be all of them.
    bool choose_facing(const Model& model, Vec3 eye, std::vector<std::uint32_t>& facing) const {
        if (outward.empty()) return false;
        facing.clear();
        for (std::size_t i = 0; i < outward.size(); ++i) {
            const Vec3 to_eye = eye - model.vertices[model.indices[3 * i]].position;
            const auto [x, y, z] = outward[i];
            // Each of a rounded normal's steps may be out by half a step. With this leeway every triangle that faces
            // the eye is kept, and a few seen almost edge-on that the rasteriser then drops.
            const float leeway = 0.6f * (std::abs(to_eye.x) + std::abs(to_eye.y) + std::abs(to_eye.z));
            if (float(x) * to_eye.x + float(y) * to_eye.y + float(z) * to_eye.z > -leeway)
                facing.insert(facing.end(), model.indices.begin() + 3 * i, model.indices.begin() + 3 * i + 3);
        }
        return facing.size() < model.indices.size();
    }

    MeshBuffer vertices;
    Buffer indices;
    // Each triangle's normal, pointing out, in 127 steps to a unit; none for a model with few triangles.
    std::vector<std::array<std::int8_t, 3>> outward;
};

// The shader's `u_placing`.
struct Placing {
    Mat4 to_world;
    Vec4 normal_axes[3];
    Vec4 tint, paint_hides, trim;
    Vec4 lamps_unlit;
    Vec4 picture_scale_offset;
};

}  // namespace

MeshVertex::MeshVertex(const ModelVertex& from)
    : position(from.position),
      normal_shine{0, 0, 0, std::int8_t(from.shine / 2)},
      color_slot{from.r, from.g, from.b, from.slot},
      lamps_glow{0, 0, 0, from.glow} {
    set_normal(from.normal);
}

void MeshVertex::set_normal(Vec3 direction) {
    for (int axis = 0; axis < 3; ++axis)
        normal_shine[axis] = std::int8_t(direction[axis] * 127 + std::copysign(0.5f, direction[axis]));
}

MeshBuffer::MeshBuffer(const std::vector<MeshVertex>& vertices) {
    vertices_.fill(GL_ARRAY_BUFFER, vertices);
    layout_.lay_out(vertices_, sizeof(MeshVertex),
                    {{3, GL_FLOAT, offsetof(MeshVertex, position)},
                     {4, GL_BYTE, offsetof(MeshVertex, normal_shine)},
                     {4, GL_UNSIGNED_BYTE, offsetof(MeshVertex, color_slot)},
                     {4, GL_UNSIGNED_BYTE, offsetof(MeshVertex, lamps_glow)}});
}

void use(MeshShader shader) {
    program_for(shader).program.use();
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
}

NormalTransform::NormalTransform(const Mat4& transform) {
    const Vec3 x(transform[0]), y(transform[1]), z(transform[2]);
    mirrors = dot(cross(x, y), z) < 0;
    matrix = glm::mat3(cross(y, z), cross(z, x), cross(x, y)) * (mirrors ? -1.0f : 1.0f);
}

Bounds world_bounds(const Model& model, const Mat4& to_world) {
    return Bounds{model.low, model.high}.moved(to_world);
}

void cover_with(const MeshRenderer& renderer, const View& view, Cover& cover) {
    if (!renderer.model || !cover.active()) return;
    const Model& model = *renderer.model;
    const Mat4& to_world = renderer.object().to_world();
    const Bounds bounds = world_bounds(model, to_world);
    if (model.indices.empty() || !view.sees(bounds) || view.pixels_across(bounds) < kLeastCoveringPixels) return;
    static std::vector<Vec3> corners;
    corners.clear();
    for (const ModelVertex& vertex : model.vertices) corners.push_back(Vec3(to_world * Vec4(vertex.position, 1)));
    const bool clockwise = !NormalTransform(to_world).mirrors;
    for (std::size_t i = 0; i + 2 < model.indices.size(); i += 3)
        cover.add(corners[model.indices[i]], corners[model.indices[i + 1]], corners[model.indices[i + 2]], clockwise);
}

void draw_mesh(const MeshRenderer& renderer, const View& view) {
    Model& model = *renderer.model;
    const Mat4& to_world = renderer.object().to_world();
    const Bounds bounds = world_bounds(model, to_world);
    if (model.indices.empty() || !view.sees(bounds)) return;
    Model& shown = view.pixels_across(bounds) < kPlainBelowPixels ? model.plain() : model;

    flat::flush();
    if (!shown.uploaded) shown.uploaded.emplace(std::make_shared<UploadedModel>(shown));
    if (renderer.texture) renderer.texture->tiled_texture().bind();
    // Without a GPU the look-up in the shadow map is much of a pixel's cost: a mesh that no shadow can reach, such as a
    // bird high above the scenery, is drawn without it.
    const bool sunlit =
        view.shadows && view.shadows->lights_all_of(&shown == &model ? bounds : world_bounds(shown, to_world));
    const MeshShader shader = renderer.texture ? sunlit ? MeshShader::TexturedSunlit : MeshShader::Textured
                              : sunlit         ? MeshShader::PlacedSunlit
                                               : MeshShader::Placed;
    use(shader);

    const NormalTransform normals(to_world);
    const Placing placing{to_world,
                          {Vec4(normals.matrix[0], 0), Vec4(normals.matrix[1], 0), Vec4(normals.matrix[2], 0)},
                          Vec4(rgb(renderer.color), clamp01(renderer.tint().a)),
                          Vec4(slot_factor(renderer.skin.paint), !renderer.additive),
                          Vec4(slot_factor(renderer.skin.trim), 0),
                          Vec4(view.lighting.lamp_light(bounds.centre()), renderer.unlit),
                          Vec4(1.0f / renderer.tile, renderer.texture_offset)};
    glUniform4fv(program_for(shader).placing, sizeof placing / sizeof(Vec4), &placing.to_world[0].x);
    if (normals.mirrors) glFrontFace(GL_CCW);

    const auto& uploaded = *static_cast<const UploadedModel*>(shown.uploaded->get());
    uploaded.vertices.bind();
    // The triangles of a model that face the eye, chosen anew for each draw. Either index buffer may be the one that
    // the vertex array last held.
    static std::vector<std::uint32_t> facing;
    static ContextLocal<StreamBuffer> facing_indices;
    if (!view.orthographic && uploaded.choose_facing(shown, Vec3(glm::inverse(to_world) * Vec4(view.eye, 1)), facing)) {
        facing_indices.get().fill(GL_ELEMENT_ARRAY_BUFFER, facing);
        draw_triangles(facing.size() / 3);
    } else {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uploaded.indices.id());
        draw_triangles(shown.indices.size() / 3);
    }
}

}  // namespace holdover::render
