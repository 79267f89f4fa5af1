#include "engine/render/gpu/batches.h"

#include <map>
#include <tuple>

#include "engine/render/gpu/baked_light.h"
#include "engine/render/gpu/cover.h"
#include "engine/render/gpu/lighting.h"
#include "engine/render/mesh_renderer.h"

namespace holdover::render {
namespace {

// Cells grow with their distance from the play area, so that a skyline takes few draws. Smaller ones would be
// culled more closely, but the further draws cost more than that saves.
constexpr float kCellSize = 32;
constexpr float kCellsPerRing = 2;
// A static face is the ground where its corners lie within this height of the ground's level and face up to within
// about 11 degrees, nothing of them shining or glowing.
constexpr float kGroundTolerance = 0.2f;
constexpr float kLeastGroundFacing = 0.98f;
// Lamps light corners, so edges near one are halved down to this share of its range.
constexpr float kLampDetail = 0.3f;
constexpr float kShortestLitEdge = 0.75f;
// How far the eye may move before a batch's facing triangles are chosen again: at least, and per unit of distance.
constexpr float kLeastSlack = 0.5f;
constexpr float kSlackPerDistance = 0.025f;
// How far a view as wide as the hip's may turn before the triangles in it are chosen again; a narrower one may turn
// less, by the same share of its width. Wider keeps more that lie beside the view; narrower chooses more often.
constexpr float kTurnSlack = to_radians(2.5f);
// The tangent of half the hip's field of view, 40 degrees.
constexpr float kHipSpread = 0.364f;
// How far the view or its window may narrow, as a share of its spread, before the triangles in it are chosen again:
// through a scope the eye sees a small part of what it held at the hip.
constexpr float kNarrowSlack = 0.8f;
// Triangles are drawn nearest first to within this distance.
constexpr float kSortStep = 2;
// The mesh shader darkens a wall within `1 / kContactFalloff` contacts of the ground, and spares faces turned up more
// than `kSparedFacing` and lamps that glow more than half. A triangle counts as clear of that only with room to spare,
// so that the shader's own rounding can never darken one of its pixels.
constexpr float kContactFalloff = 0.4f;
constexpr float kSparedFacing = 0.7f;
constexpr float kFacingLeeway = 0.01f;
constexpr std::uint8_t kSparedGlow = 160;
constexpr float kClearBeyond = 1.01f;

// The shader for a triangle that lies wholly clear of the ground's darkening.
MeshShader aloft(MeshShader shader) {
    switch (shader) {
        case MeshShader::Averted: return MeshShader::AvertedAloft;
        case MeshShader::Sunward: return MeshShader::SunwardAloft;
        case MeshShader::Sunlit: return MeshShader::SunlitAloft;
        default: return shader;
    }
}

bool is_aloft(MeshShader shader) {
    return shader == MeshShader::AvertedAloft || shader == MeshShader::SunwardAloft ||
           shader == MeshShader::SunlitAloft;
}

MeshVertex halfway(const MeshVertex& a, const MeshVertex& b) {
    MeshVertex middle = a;
    middle.position = (a.position + b.position) / 2.0f;
    middle.set_normal(unit(a.normal() + b.normal()));
    for (int i = 0; i < 3; ++i) middle.color_slot[i] = (a.color_slot[i] + b.color_slot[i]) / 2;
    return middle;
}

}  // namespace

class Batches::Builder {
public:
    Builder(Batches& result, const Lighting& lighting)
        : result_(result), lighting_(lighting), towards_sun_(lighting.air.towards_sun()) {}

    void add(const MeshRenderer& mesh) {
        const Mat4& to_world = mesh.object().to_world();
        const NormalTransform normals(to_world);
        const Vec3 factors[] = {Vec3(1), slot_factor(mesh.skin.paint), slot_factor(mesh.skin.trim)};
        const std::uint32_t first = vertices_.size();
        for (const ModelVertex& source : mesh.model->vertices) {
            MeshVertex& vertex = vertices_.emplace_back(source);
            vertex.position = Vec3(to_world * Vec4(source.position, 1));
            vertex.set_normal(unit(normals.matrix * source.normal));
            const Vec3 color = Vec3(source.r, source.g, source.b) / 255.0f * factors[source.slot] * rgb(mesh.color);
            vertex.color_slot = to_bytes({color, 0});
            if (mesh.unlit) vertex.lamps_glow[3] = 255;
            if (vertex.position.y > lighting_.air.ground_level + kGroundTolerance)
                result_.standing_.add(vertex.position);
        }

        const Bounds bounds = world_bounds(*mesh.model, to_world);
        near_lamps_ = lighting_.lamps;
        std::erase_if(near_lamps_,
                      [&](const PointLight& lamp) { return bounds.distance_to(lamp.position) > lamp.range; });

        const std::vector<std::uint32_t>& indices = mesh.model->indices;
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            Triangle triangle{first + indices[i], first + indices[i + 1], first + indices[i + 2]};
            if (normals.mirrors) std::swap(triangle[1], triangle[2]);
            const MeshShader shader = shader_for(triangle);
            if (mesh.casts_shadow && shader != MeshShader::Ground) result_.casters_.push_back(triangle);
            if (!mesh.texture) divide(triangle, mesh.object().layer, shader);
        }
        if (!near_lamps_.empty()) light_vertices_from(first);
    }

    void finish() {
        result_.vertices_ = MeshBuffer(vertices_);
        result_.corners_ = std::move(vertices_);
        for (auto& [key, batch] : batches_) result_.batches_.emplace_back(std::move(batch)).faces.shrink_to_fit();
    }

private:
    MeshShader shader_for(const Triangle& triangle) const {
        const auto all_corners = [&](auto test) {
            return std::ranges::all_of(triangle, [&](std::uint32_t i) { return test(vertices_[i]); });
        };
        const auto on_ground = [&](const MeshVertex& v) {
            return std::abs(v.position.y - lighting_.air.ground_level) <= kGroundTolerance &&
                   v.normal().y > kLeastGroundFacing && v.normal_shine[3] == 0 && v.lamps_glow[3] == 0;
        };
        const auto sunless = [&](const MeshVertex& v) {
            return dot(v.normal(), towards_sun_) <= 0 || v.lamps_glow[3] == 255;
        };
        if (all_corners(on_ground)) return MeshShader::Ground;
        return all_corners(sunless) ? MeshShader::Averted : MeshShader::Sunward;
    }

    // Whether the ground darkens none of the triangle: every corner lies far enough above it, or is spared, or every
    // corner lies far enough below it. Between corners on the same side the shader's measure of height stays there.
    bool clear_of_contact(const Triangle& triangle) const {
        const Atmosphere& air = lighting_.air;
        if (air.contact <= 0) return true;
        int above = 0, below = 0;
        for (const std::uint32_t i : triangle) {
            const MeshVertex& corner = vertices_[i];
            const bool spared =
                corner.normal().y > kSparedFacing + kFacingLeeway || corner.lamps_glow[3] >= kSparedGlow;
            const float height = (corner.position.y - air.ground_level) * kContactFalloff / air.contact;
            above += spared || height >= kClearBeyond;
            below += !spared && height <= -kClearBeyond;
        }
        return above == 3 || below == 3;
    }

    // Depends on nothing but the edge, so that the triangles on both sides of it agree and no crack opens.
    bool too_long_for_lamps(Vec3 from, Vec3 to) const {
        const float span = distance(from, to);
        return span > kShortestLitEdge && std::ranges::any_of(near_lamps_, [&](const PointLight& lamp) {
                   const float outside = distance((from + to) / 2.0f, lamp.position) - lamp.range;
                   return span > lamp.range * kLampDetail + 2 * std::max(outside, 0.0f);
               });
    }

    void divide(const Triangle& triangle, int layer, MeshShader shader) {
        int edge = -1;
        float longest = 0;
        for (int i = 0; i < 3 && shader != MeshShader::Ground && !near_lamps_.empty(); ++i) {
            const Vec3 from = vertices_[triangle[i]].position, to = vertices_[triangle[(i + 1) % 3]].position;
            if (distance(from, to) <= longest || !too_long_for_lamps(from, to)) continue;
            longest = distance(from, to);
            edge = i;
        }
        // Halving a beam or a wire would add many triangles and little light.
        if (edge < 0 || length(area_normal(triangle)) < kShortestLitEdge * longest / 2)
            return file(triangle, layer, shader);

        const std::uint32_t from = triangle[edge], to = triangle[(edge + 1) % 3], apex = triangle[(edge + 2) % 3];
        const std::uint32_t middle = vertices_.size();
        vertices_.push_back(halfway(vertices_[from], vertices_[to]));
        divide({from, middle, apex}, layer, shader);
        divide({middle, to, apex}, layer, shader);
    }

    // As long as twice the triangle's area.
    Vec3 area_normal(const Triangle& triangle) const {
        const Vec3 corner = vertices_[triangle[0]].position;
        return cross(vertices_[triangle[1]].position - corner, vertices_[triangle[2]].position - corner);
    }

    // Told apart only once a triangle is halved for the lamps, as a corner halfway may be spared no longer.
    void file(const Triangle& triangle, int layer, MeshShader shader) {
        if (clear_of_contact(triangle)) shader = aloft(shader);
        const Vec3 normal = unit(area_normal(triangle));
        const Vec3 corner = vertices_[triangle[0]].position;
        const Vec3 offset = corner - lighting_.air.area_center;
        float cell = kCellSize;
        while (std::max(std::abs(offset.x), std::abs(offset.z)) > cell * kCellsPerRing) cell *= 2;

        Bounds bounds;
        for (const std::uint32_t i : triangle) bounds.add(vertices_[i].position);
        const bool rises = bounds.high.y > lighting_.air.ground_level + kGroundTolerance;
        const Storey storey = shader == MeshShader::Ground ? Storey::Ground : rises ? Storey::Standing : Storey::Sunken;
        Batch& batch =
            batches_[{layer, storey, shader, cell, std::floor(offset.x / cell), std::floor(offset.z / cell)}];
        batch.layer = layer;
        batch.shader = shader;
        batch.storey = storey;
        batch.faces.push_back(
            {triangle, Vec4(normal, -dot(normal, corner)), bounds.centre(), length(bounds.size()) / 2});
        batch.bounds.add(bounds);
    }

    void light_vertices_from(std::size_t first) {
        for (std::size_t i = first; i < vertices_.size(); ++i) {
            MeshVertex& vertex = vertices_[i];
            const Vec3 lamps = lighting_.lamp_light(vertex.position, vertex.normal());
            vertex.lamps_glow = to_bytes({lamps, vertex.lamps_glow[3] / 255.0f});
        }
    }

    Batches& result_;
    const Lighting& lighting_;
    const Vec3 towards_sun_;
    std::vector<PointLight> near_lamps_;
    std::vector<MeshVertex> vertices_;
    std::map<std::tuple<int, Storey, MeshShader, float, float, float>, Batch> batches_;
};

Batches::Batches(const std::vector<const MeshRenderer*>& meshes, const Lighting& lighting) {
    Builder builder(*this, lighting);
    for (const MeshRenderer* mesh : meshes) builder.add(*mesh);
    builder.finish();
}

bool Batches::Batch::still_faces(const View& view) const {
    // The window may also have moved across the picture: any side that now lies further out chooses again.
    const Vec4 seen = view.reach;
    const bool wider = seen.x < reach.x || seen.y < reach.y || seen.z > reach.z || seen.w > reach.w;
    const auto narrowed = [&](int axis) {
        return seen[axis + 2] - seen[axis] < (reach[axis + 2] - reach[axis]) * kNarrowSlack;
    };
    if (view.orthographic || distance(view.eye, eye) > slack || wider || narrowed(0) || narrowed(1)) return false;
    // The cosine of the angle between the two orientations.
    const glm::mat3 now(view.right, view.up, view.forward);
    const float trace = dot(now[0], turn[0]) + dot(now[1], turn[1]) + dot(now[2], turn[2]);
    return (trace - 1) / 2 >= std::cos(turn_slack);
}

void Batches::Batch::choose_facing(const View& view) {
    if (still_faces(view)) return;
    eye = view.eye;
    slack = view.orthographic ? -1 : kLeastSlack + bounds.distance_to(eye) * kSlackPerDistance;
    sides = view.sides();
    turn = glm::mat3(view.right, view.up, view.forward);
    const Vec2 spread = (Vec2(view.reach.z, view.reach.w) - Vec2(view.reach)) / 2.0f;
    turn_slack = kTurnSlack * std::min(std::min(spread.x, spread.y) / kHipSpread, 1.0f);
    reach = view.reach;
    // A point that the view holds after it has moved by up to `slack` and turned by up to `turn_slack` lies
    // at most this far outside each side, given its distance from `eye`.
    const auto may_show = [&](const Face& face) {
        const float reach = face.reach + slack;
        const float leeway = std::sin(turn_slack) * (distance(face.centre, eye) + reach) + reach;
        return std::ranges::all_of(sides, [&](Vec4 side) { return dot(side, Vec4(face.centre, 1)) >= -leeway; });
    };
    static std::vector<std::pair<int, std::uint32_t>> steps;
    steps.clear();
    for (std::uint32_t i = 0; i < faces.size(); ++i) {
        const Face& face = faces[i];
        if (view.orthographic || (dot(face.plane, Vec4(eye, 1)) > -slack && may_show(face)))
            steps.emplace_back(static_cast<int>(distance(face.centre, eye) / kSortStep), i);
    }
    // What is drawn first hides what lies behind it from the shader. Within a step the triangles keep their
    // order, so that the corners they share are still transformed once.
    std::ranges::stable_sort(steps, {}, &std::pair<int, std::uint32_t>::first);
    static std::vector<Triangle> nearest_first;
    nearest_first.clear();
    chosen.clear();
    for (const auto& [step, i] : steps) {
        nearest_first.push_back(faces[i].triangle);
        chosen.push_back(i);
    }
    facing.fill(GL_ELEMENT_ARRAY_BUFFER, nearest_first, GL_DYNAMIC_DRAW);
    facing_count = nearest_first.size();
}

void Batches::draw(const View& view, const Cover& cover) {
    std::vector<Batch*> seen;
    for (Batch& batch : batches_)
        if (view.layers.has(batch.layer) && view.sees(batch.bounds)) seen.push_back(&batch);
    std::ranges::stable_sort(seen, {}, [&](const Batch* batch) {
        return std::tuple(batch->storey, batch->shader, batch->bounds.distance_to(view.eye));
    });

    vertices_.bind();
    // Either index buffer may be the one that the vertex array last held.
    static std::vector<Triangle> kept;
    for (Batch* batch : seen) {
        if (cover.hides(batch->bounds)) continue;
        use(batch->shader);
        batch->choose_facing(view);
        kept.clear();
        const bool may_hide = cover.may_hide_within(batch->bounds);
        if (may_hide)
            for (const std::uint32_t i : batch->chosen)
                if (const Face& face = batch->faces[i]; !cover.hides(face.centre, face.reach))
                    kept.push_back(face.triangle);
        if (!may_hide || kept.size() == batch->chosen.size()) {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch->facing.id());
            draw_triangles(batch->facing_count);
            continue;
        }
        if (kept.empty()) continue;
        kept_indices_.fill(GL_ELEMENT_ARRAY_BUFFER, kept);
        draw_triangles(static_cast<int>(kept.size()));
    }
}

void Batches::spare_shadows(const BakedLight& light) {
    std::vector<Batch> spared;
    for (Batch& batch : batches_) {
        if (batch.shader != MeshShader::Sunward && batch.shader != MeshShader::SunwardAloft) continue;
        const bool clear = is_aloft(batch.shader);
        const MeshShader sunlit = clear ? MeshShader::SunlitAloft : MeshShader::Sunlit;
        if (light.beyond_shadows(batch.bounds)) {
            batch.shader = sunlit;
            continue;
        }
        // The shade's colour is the one that a face turned from the sun gets.
        Batch lit{.storey = batch.storey, .layer = batch.layer, .shader = sunlit};
        Batch shaded{.storey = batch.storey,
                     .layer = batch.layer,
                     .shader = clear ? MeshShader::AvertedAloft : MeshShader::Averted};
        batch.bounds = {};
        std::erase_if(batch.faces, [&](const Face& face) {
            std::array<Vec3, 3> corners, normals;
            Bounds bounds;
            for (int i = 0; i < 3; ++i) {
                corners[i] = corners_[face.triangle[i]].position;
                normals[i] = corners_[face.triangle[i]].normal();
                bounds.add(corners[i]);
            }
            const BakedLight::Sun sun = light.sun_on(corners, normals);
            Batch& into = sun == BakedLight::Sun::Lit ? lit : sun == BakedLight::Sun::Shaded ? shaded : batch;
            into.bounds.add(bounds);
            if (&into == &batch) return false;
            into.faces.push_back(face);
            return true;
        });
        for (Batch* part : {&lit, &shaded})
            if (!part->faces.empty()) spared.push_back(std::move(*part));
    }
    std::erase_if(batches_, [](const Batch& batch) { return batch.faces.empty(); });
    for (Batch& batch : spared) batches_.push_back(std::move(batch));
}

void Batches::draw_casters() const {
    vertices_.bind();
    const Buffer indices;
    indices.fill(GL_ELEMENT_ARRAY_BUFFER, casters_);
    draw_triangles(casters_.size());
}

}  // namespace holdover::render
