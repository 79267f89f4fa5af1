/*
 * Builds one mesh out of a tree of markup elements. The builder walks the tree, handing placements
 * and a finish down from groups to shapes, and merges each placed surface into shared vertices and
 * indices. Models made from inline shapes are found again by a text key. Each finished model keeps
 * its markup until `plain` is first called, which builds the simpler form from it.
 */
#include "engine/render/model.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/random.h"
#include "engine/render/model_shapes.h"

namespace holdover {
namespace {

using modelling::Face;
using modelling::ShapeReader;
using modelling::Surface;

// Just below the cosine of 60 degrees, so that a six-sided pipe is round.
constexpr float kCreaseCosine = 0.49f;
// Becomes byte 128, the neutral value of a slot's multiplier.
constexpr float kSlotUnit = 128.0f / 255;

// What a group hands down to its shapes.
struct Finish {
    Color colour{0.7f, 0.7f, 0.7f};
    ModelVertex::Slot slot = ModelVertex::Own;
    float shade = 1, foot = 1, vary = 0, glow = 0, shine = 0;
    std::optional<bool> smooth;

    // Runs on a copy of the parent's finish, so whatever the element does not set is inherited,
    // slot included.
    void read(const ShapeReader& in) {
        if (const std::string name = in.get("colour", std::string()); name == "paint" || name == "trim") {
            slot = name == "paint" ? ModelVertex::Paint : ModelVertex::Trim;
            colour = {kSlotUnit, kSlotUnit, kSlotUnit};
        } else if (!name.empty()) {
            slot = ModelVertex::Own;
            read_field(FieldText{name, "colour", &in.node}, colour);
        }
        // Shade multiplies down the tree, 0.8 in a group and 0.5 in its shape giving 0.4, while
        // the values below replace the inherited ones.
        shade *= in.get("shade", 1.0f);
        in.fields("foot", foot);
        in.fields("vary", vary);
        in.fields("glow", glow);
        in.fields("shine", shine);
        in.fields("smooth", smooth);
    }
};

// Each of `copies` within each of `parents`.
std::vector<Mat4> combined(const std::vector<Mat4>& parents, const std::vector<Mat4>& copies) {
    // Two parents with three copies each give six placements. The copy's matrix applies first,
    // inside its parent's space.
    std::vector<Mat4> placements;
    for (const Mat4& parent : parents)
        for (const Mat4& copy : copies) placements.push_back(parent * copy);
    return placements;
}

// Where each copy of an element goes, given where each copy of its parent went.
std::vector<Mat4> read_placements(const ShapeReader& in, const std::vector<Mat4>& parents) {
    // A point is scaled, then turned, then moved.
    std::vector<Mat4> copies{glm::translate(Mat4(1), in.get("position", Vec3(0))) *
                             glm::mat4_cast(from_euler(in.get("rotation", Vec3(0)))) *
                             glm::scale(Mat4(1), in.get("scale", Vec3(1)))};
    for (const char axis : in.get("mirror", std::string())) {
        if (axis == ' ') continue;
        if (axis < 'x' || axis > 'z') in.node.fail("`mirror` takes the letters x, y and z");
        Mat4 reflection(1);
        reflection[axis - 'x'] *= -1;
        // Loops over a snapshot, as appending to the vector being walked would invalidate its
        // iterators. Each letter doubles the copies, so "xz" gives four. The reflection applies
        // after the position: a copy at x = 2 gains a twin at x = -2.
        for (const Mat4& copy : std::vector(copies)) copies.push_back(reflection * copy);
    }
    return combined(parents, copies);
}

std::uint8_t to_byte(float value) {
    return static_cast<std::uint8_t>(std::lround(clamp01(value) * 255));
}

bool same_look(const ModelVertex& a, const ModelVertex& b) {
    // Position, glow and shine need no comparing, because only vertices of the same point of one
    // surface, with one finish, are ever compared.
    return a.normal == b.normal && a.r == b.r && a.g == b.g && a.b == b.b && a.slot == b.slot;
}

// The normals of a surface's corners. Large faces count for more, so a bevel does not bend the face beside it.
class Normals {
public:
    // Left empty for flat shading, which `at` takes as the sign to return the face's own normal.
    Normals(const Surface& surface, bool smooth) : areas_at_(smooth ? surface.points.size() : 0) {
        if (!smooth) return;
        for (const Face& face : surface.faces) {
            const Vec3 area = surface.area_vector(face);
            for (const int corner : face.corners) areas_at_[corner].push_back(area);
        }
    }

    Vec3 at(int point, Vec3 face_normal) const {
        if (areas_at_.empty()) return face_normal;
        Vec3 sum(0);
        // Scaling the limit by the area's length saves normalizing each vector. The corner's own
        // face passes the test, so the sum is not zero. Faces at 90 degrees have a cosine of 0 and
        // keep a sharp edge between them.
        for (const Vec3& area : areas_at_[point])
            if (dot(area, face_normal) > kCreaseCosine * length(area)) sum += area;
        return glm::normalize(sum);
    }

private:
    std::vector<std::vector<Vec3>> areas_at_;
};

// Serves for one build only, since the model it fills is made with it and handed out at the end.
class Builder {
public:
    explicit Builder(bool plain = false) : plain_(plain) {}

    std::shared_ptr<Model> build(const Node& root) {
        for (const Node& child : root.children) add_element(child, {Mat4(1)}, {});
        // Starts the bounds at a real vertex, so that the origin is not drawn into them when the
        // model lies away from it.
        if (!model_->vertices.empty()) model_->low = model_->high = model_->vertices.front().position;
        for (const ModelVertex& vertex : model_->vertices) {
            model_->low = glm::min(model_->low, vertex.position);
            model_->high = glm::max(model_->high, vertex.position);
        }
        model_->vertices.shrink_to_fit();
        model_->indices.shrink_to_fit();
        return model_;
    }

private:
    // The finish comes by value, so what an element changes reaches its own children but not its
    // siblings.
    void add_element(const Node& node, const std::vector<Mat4>& parents, Finish finish) {
        Fields fields(node);
        const ShapeReader in{node, fields, plain_};
        finish.read(in);
        const std::vector<Mat4> placements = read_placements(in, parents);
        if (node.tag == "group") {
            add_content(fields, placements, finish);
        } else if (node.tag == "along") {
            add_content(fields, combined(placements, modelling::places_along(in)), finish);
        } else {
            // The shape is made once and copied for each placement, so random shapes come out
            // alike in every copy.
            const Surface shape = modelling::make_shape(in);
            for (const Mat4& placement : placements) {
                Surface placed = shape;
                placed.transform(placement);
                add_surface(placed, finish);
            }
            for (const Node& child : node.children)
                if (child.tag == "scatter") add_scatter(child, shape, placements);
        }
        // Comes last, after the finish, the placement and the shape have read their attributes.
        fields.finish();
    }

    void add_content(Fields& fields, const std::vector<Mat4>& placements, const Finish& finish) {
        for (const Node& child : fields.content()->children) add_element(child, placements, finish);
    }

    // Scattered things start from a default finish and not the land's, so a green hill does not
    // tint its rocks. The places are found once on the untransformed land, then repeated for each
    // of its placements.
    void add_scatter(const Node& node, const Surface& land, const std::vector<Mat4>& lands) {
        Fields fields(node);
        add_content(fields, combined(lands, modelling::scatter_places({node, fields, plain_}, land)), {});
        fields.finish();
    }

    void add_surface(const Surface& surface, const Finish& finish) {
        const Normals normals(surface, finish.smooth.value_or(surface.curved));
        // Heights are taken after placement, so `foot` darkens the end that is lowest in the
        // model, even on a shape turned upside down.
        const auto [lowest, highest] = std::ranges::minmax(surface.points, {}, [](Vec3 point) { return point.y; });
        const float height = highest.y - lowest.y;
        std::vector<std::vector<std::uint32_t>> vertices_at(surface.points.size());

        for (const Face& face : surface.faces) {
            const Vec3 area = surface.area_vector(face);
            // A face without area has no normal. The negated test also skips one whose area is not
            // a number.
            if (!(length(area) > 0)) continue;
            const Color colour = face.colour.value_or(finish.colour);
            // Drawn before open faces are skipped, so that opening a side leaves the tones of the
            // other faces as they were.
            const float tone = finish.shade * (1 + chance_.real(-finish.vary, finish.vary));
            if (face.open) continue;
            for (const auto& triangle : surface.triangles(face))
                for (const int corner : triangle) {
                    const Vec3 point = surface.points[corner];
                    // With a foot of 0.5, a point halfway up gets 0.75 of the tone and the top all
                    // of it. A surface without height takes the full tone.
                    const float shade =
                        tone * glm::mix(finish.foot, 1.0f, height > 0 ? (point.y - lowest.y) / height : 1);
                    // A face with a colour of its own leaves the slot, or the renderer's paint
                    // would multiply it.
                    add_corner(
                        {point, normals.at(corner, glm::normalize(area)), to_byte(colour.r * shade),
                         to_byte(colour.g * shade), to_byte(colour.b * shade),
                         face.colour ? ModelVertex::Own : finish.slot, to_byte(finish.glow), to_byte(finish.shine)},
                        vertices_at[corner]);
                }
        }
    }

    // Shares one of the vertices already made for this point if it looks the same.
    void add_corner(const ModelVertex& vertex, std::vector<std::uint32_t>& made) {
        auto& vertices = model_->vertices;
        auto twin = std::ranges::find_if(made, [&](std::uint32_t index) { return same_look(vertices[index], vertex); });
        if (twin == made.end()) {
            // Takes the index before the vertex is appended, when the size is still the new
            // vertex's position.
            twin = made.insert(twin, static_cast<std::uint32_t>(vertices.size()));
            vertices.push_back(vertex);
        }
        model_->indices.push_back(*twin);
    }

    const bool plain_;
    std::shared_ptr<Model> model_ = std::make_shared<Model>();
    random::Stream chance_;
};

// Writes the tree below `parent` as a key. The closing bracket comes after the children, so a
// nested shape and a following one give different texts. The parent's own attributes are left out,
// as `build` does not read them either.
void append_shapes(const Node& parent, std::string& text) {
    for (const Node& shape : parent.children) {
        text.append("<").append(shape.tag);
        for (const auto& [name, value] : shape.attributes) text.append("\n").append(name).append("=").append(value);
        append_shapes(shape, text);
        text.append(">");
    }
}

}  // namespace

Model& Model::plain() {
    // A plain form that keeps more than this share of the triangles would not repay a second upload.
    constexpr float kWorthwhile = 0.75f;
    // Taking the source out means the plain form is tried only once, even when it is then thrown
    // away. Of 1000 indices it must save more than 250 to be kept.
    if (const std::shared_ptr<const Node> source = std::exchange(source_, nullptr)) {
        std::shared_ptr<Model> plain = Builder(true).build(*source);
        if (plain->indices.size() < indices.size() * kWorthwhile) plain_ = std::move(plain);
    }
    return plain_ ? *plain_ : *this;
}

std::shared_ptr<Model> Model::load(std::string_view name) {
    const AssetName asset = split_arguments(name);
    const Node root = read_markup("models/" + asset.name + ".xml", asset.arguments);
    if (root.tag != "model" || !root.attributes.empty()) root.fail("a model file holds one plain <model>");
    std::shared_ptr<Model> model = Builder().build(root);
    model->source_ = std::make_shared<const Node>(root);
    return model;
}

Asset<Model> Model::from_shapes(const Node& node) {
    // Weak pointers let a model go once nobody uses it.
    static std::unordered_map<std::string, std::weak_ptr<Model>> built;
    std::string shapes;
    append_shapes(node, shapes);
    if (const auto known = built.find(shapes); known != built.end())
        if (auto model = known->second.lock()) return Asset<Model>(std::move(model));

    // Also removes an expired entry under this same key, which would otherwise make the `emplace`
    // below do nothing.
    std::erase_if(built, [](const auto& entry) { return entry.second.expired(); });
    auto model = Builder().build(node);
    model->source_ = std::make_shared<const Node>(node);
    built.emplace(std::move(shapes), model);
    return Asset<Model>(std::move(model));
}

}  // namespace holdover
