#pragma once

#include "engine/render/gpu/gl.h"
#include "engine/render/gpu/view.h"

namespace holdover {
class MeshRenderer;
class Model;
struct ModelVertex;
}  // namespace holdover

namespace holdover::render {

class Cover;

struct MeshVertex {
    MeshVertex() = default;
    explicit MeshVertex(const ModelVertex& from);
    void set_normal(Vec3 direction);
    Vec3 normal() const { return Vec3(normal_shine[0], normal_shine[1], normal_shine[2]) / 127.0f; }

    Vec3 position;
    std::array<std::int8_t, 4> normal_shine{};
    Bytes4 color_slot{};
    Bytes4 lamps_glow{};
};

// Vertices on the GPU; the triangles are in whichever index buffer is bound.
class MeshBuffer {
public:
    MeshBuffer() = default;
    explicit MeshBuffer(const std::vector<MeshVertex>& vertices);
    void bind() const { layout_.bind(); }

private:
    Buffer vertices_;
    VertexArray layout_;
};

// The first three and `Sunlit` are for batched scenery: faces turned from the sun, faces turned to it, the ground, and
// faces turned to it that lie beyond the sun's shadows. `PlacedSunlit` and `TexturedSunlit` draw a placed mesh that no
// shadow reaches. The last three are the scenery's first, second and `Sunlit` for faces that lie wholly clear of the
// ground's darkening, which pass one value fewer to each pixel.
enum class MeshShader {
    Averted,
    Sunward,
    Ground,
    Placed,
    Textured,
    Sunlit,
    PlacedSunlit,
    TexturedSunlit,
    AvertedAloft,
    SunwardAloft,
    SunlitAloft
};
void use(MeshShader shader);

// A transform's effect on normals, up to their length, and whether it turns triangles inside out.
struct NormalTransform {
    explicit NormalTransform(const Mat4& transform);
    glm::mat3 matrix;
    bool mirrors;
};

// The factor on vertex colours of the slots Paint and Trim.
inline Vec3 slot_factor(Color color) {
    return rgb(color) * (255.0f / 128);
}

// Around the model once `to_world` has moved it.
Bounds world_bounds(const Model& model, const Mat4& to_world);

void draw_mesh(const MeshRenderer& renderer, const View& view);
// Adds the triangles of a mesh that covers much of the picture to `cover`, as `draw_mesh` draws them.
void cover_with(const MeshRenderer& renderer, const View& view, Cover& cover);

}  // namespace holdover::render
