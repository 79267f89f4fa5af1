#pragma once

#include <optional>

#include "engine/render/gpu/baked_light.h"
#include "engine/render/gpu/batches.h"
#include "engine/render/mesh_renderer.h"

namespace holdover::render {

// Keeps the batches and the baked light in step with the static meshes of the scene.
class Scenery {
public:
    // Takes the meshes that it will draw out of `renderers`. May change the GL target.
    void adopt(std::vector<Renderer*>& renderers, const Lighting& lighting);

    void bind_light(Stage& stage) const { light_->bind(stage); }
    const BakedLight& light() const { return *light_; }
    // Sends no triangle that `cover` hides.
    void draw(const View& view, const Cover& cover);

private:
    // A mesh as it was baked.
    struct Member {
        explicit Member(MeshRenderer& mesh);
        bool operator==(const Member&) const = default;

        Ref<MeshRenderer> mesh;
        const Model* model;
        Mat4 to_world;
        Color color;
        Skin skin;
        int layer;
    };

    void rebuild(const Lighting& lighting);

    std::vector<Member> members_;
    // Marked static but seen to change; drawn one by one from then on.
    std::vector<Ref<MeshRenderer>> restless_;
    Atmosphere air_;
    std::vector<PointLight> lamps_;
    std::optional<Batches> batches_;
    std::optional<BakedLight> light_;
};

}  // namespace holdover::render
