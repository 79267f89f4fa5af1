#pragma once

#include "engine/render/gpu/mesh.h"

namespace holdover::render {

class Cover;

// Static meshes merged in world space, and sorted by layer, shader and place.
class Batches {
public:
    // Textured meshes only cast their shadows from here.
    Batches(const std::vector<const MeshRenderer*>& meshes, const Lighting& lighting);

    // Sends no triangle that `cover` hides.
    void draw(const View& view, const Cover& cover);
    void draw_casters() const;
    // Once the shadows are baked: what lies beyond them, or wholly in the sun or in the shade, need not look them up.
    void spare_shadows(const BakedLight& light);
    // Once the shadows are baked and spared.
    void forget_casters() {
        casters_ = std::vector<Triangle>();
        corners_ = std::vector<MeshVertex>();
    }
    // Around everything that rises above the ground.
    const Bounds& standing() const { return standing_; }

private:
    using Triangle = std::array<std::uint32_t, 3>;

    // In drawing order: each mostly hides the next, and hidden pixels are not shaded.
    enum class Storey { Standing, Ground, Sunken };

    struct Face {
        Triangle triangle;
        Vec4 plane;
        Vec3 centre;
        // At least the distance from the centre to any corner.
        float reach;
    };

    struct Batch {
        Storey storey{};
        int layer = 0;
        MeshShader shader{};
        Bounds bounds;
        std::vector<Face> faces;

        // Holds the triangles that face any eye within `slack` of `eye` and may lie in its view while that is turned
        // by up to `turn_slack` from `sides` or narrowed a little, nearest first. The rasteriser would drop the others
        // too, but only after transforming their corners.
        Buffer facing;
        int facing_count = 0;
        // The faces that `facing` holds, in its order.
        std::vector<std::uint32_t> chosen;
        Vec3 eye;
        float slack = -1;
        std::array<Vec4, 4> sides;
        glm::mat3 turn{0};
        float turn_slack = 0;
        Vec4 reach;

        // Chooses the triangles again if the view has left those chosen.
        void choose_facing(const View& view);
        bool still_faces(const View& view) const;
    };

    class Builder;

    MeshBuffer vertices_;
    // What `vertices_` holds, while the shadows are spared.
    std::vector<MeshVertex> corners_;
    std::vector<Batch> batches_;
    std::vector<Triangle> casters_;
    Bounds standing_;
    // The triangles of a batch that a cover leaves showing.
    StreamBuffer kept_indices_;
};

}  // namespace holdover::render
