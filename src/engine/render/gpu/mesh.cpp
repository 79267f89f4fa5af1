#include "engine/render/gpu/mesh.h"

#include <optional>

#include "engine/render/gpu/baked_light.h"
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
                                               "#define SHADOWED\n#define SUNLIT\n#define PLACED\n#define TEXTURED\n"};
    static std::optional<MeshProgram> programs[std::size(kOptions)];
    const auto index = static_cast<std::size_t>(shader);
    if (!programs[index]) programs[index].emplace(kOptions[index]);
    return *programs[index];
}

struct UploadedModel {
    explicit UploadedModel(const Model& model)
        : vertices(std::vector<MeshVertex>(model.vertices.begin(), model.vertices.end())) {
        indices.fill(GL_ELEMENT_ARRAY_BUFFER, model.indices);
    }

    MeshBuffer vertices;
    Buffer indices;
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

void draw_mesh(const MeshRenderer& renderer, const View& view) {
    Model& model = *renderer.model;
    const Mat4& to_world = renderer.object().to_world();
    const Bounds bounds = Bounds{model.low, model.high}.moved(to_world);
    if (model.indices.empty() || !view.sees(bounds)) return;
    const bool small = length(bounds.size()) * view.pixels_per_unit(bounds.centre()) < kPlainBelowPixels;
    Model& shown = small ? model.plain() : model;

    flat::flush();
    if (!shown.uploaded) shown.uploaded = std::make_shared<UploadedModel>(shown);
    if (renderer.texture) renderer.texture->tiled_texture().bind();
    // Without a GPU the look-up in the shadow map is much of a pixel's cost: a mesh that no shadow can reach, such as a
    // bird high above the scenery, is drawn without it.
    const bool sunlit = view.shadows && view.shadows->lights_all_of(
                                            &shown == &model ? bounds : Bounds{shown.low, shown.high}.moved(to_world));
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

    static_cast<const UploadedModel*>(shown.uploaded.get())->vertices.bind();
    draw_triangles(shown.indices.size() / 3);
}

}  // namespace holdover::render
