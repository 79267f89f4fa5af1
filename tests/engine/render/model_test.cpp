/*
 * Builds models from small markup trees and measures the geometry that comes out: volume,
 * closedness, winding, facing areas, vertex counts, tones and error texts. A test describes a
 * shape as a Node, model_of turns it into a Model, and the helpers walk its index list three
 * entries at a time to get at the triangles. Expected values are mostly worked out by hand from
 * the attributes, so a change to how a shape reads its sizes or defaults shows up as a wrong
 * number. Where two models are compared corner by corner, the order of the triangles counts as
 * well.
 */
#include "engine/render/model.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>

#include "engine/core/fault.h"
#include "engine/core/markup.h"

namespace holdover {
namespace {

Asset<Model> model_of(Node shape) {
    return Model::from_shapes({.tag = "MeshRenderer", .children = {std::move(shape)}});
}

// `first` indexes the index list, not the vertices, and must be a multiple of three, or the
// corners of two triangles get mixed. The corners are copies, so they don't depend on the model
// staying alive.
std::array<ModelVertex, 3> triangle(const Model& model, std::size_t first) {
    const auto corner = [&](std::size_t i) { return model.vertices[model.indices[first + i]]; };
    return {corner(0), corner(1), corner(2)};
}

// Positive if the triangles face outward.
float volume_of(const Model& model) {
    // Sums the signed volumes of the tetrahedra between the origin and each triangle. Corners
    // (1,0,0), (0,1,0), (0,0,1) add 1/6, and the reverse winding takes 1/6 away. For a closed
    // surface the parts outside it cancel, so it need not contain the origin.
    float volume = 0;
    for (std::size_t i = 0; i < model.indices.size(); i += 3) {
        const auto [a, b, c] = triangle(model, i);
        volume += dot(a.position, cross(b.position, c.position)) / 6;
    }
    return volume;
}

// Every edge is walked as often one way as the other.
bool is_closed(const Model& model) {
    using Point = std::array<long, 3>;
    // Vertices at one place may differ in normal or tone and so have different indices. Edges are
    // therefore matched by position, rounded to 1/10000 of a unit: 0.5 and 0.50001 both become
    // 5000.
    const auto point = [&](std::size_t index) {
        const Vec3 scaled = model.vertices[model.indices[index]].position * 1e4f;
        return Point{std::lround(scaled.x), std::lround(scaled.y), std::lround(scaled.z)};
    };
    // The key is the edge without its direction, the value the walks one way minus those the other
    // way. An edge whose ends round to the same point counts -1 each time with nothing to offset
    // it, so a collapsed triangle makes the model count as open.
    std::map<std::pair<Point, Point>, int> balance;
    for (std::size_t i = 0; i < model.indices.size(); ++i) {
        // The third corner leads back to the first of its own triangle: index 5 goes to 3, not to
        // 6.
        const Point from = point(i), to = point(i % 3 == 2 ? i - 2 : i + 1);
        balance[std::minmax(from, to)] += from < to ? 1 : -1;
    }
    return std::ranges::all_of(balance, [](const auto& edge) { return edge.second == 0; });
}

// Each corner's normal must lie on the side the winding faces. A triangle without area has a zero
// cross product and fails too, because the comparison includes zero.
bool normals_agree_with_winding(const Model& model) {
    for (std::size_t i = 0; i < model.indices.size(); i += 3) {
        const auto [a, b, c] = triangle(model, i);
        const Vec3 outward = cross(b.position - a.position, c.position - a.position);
        if (dot(outward, a.normal) <= 0 || dot(outward, b.normal) <= 0 || dot(outward, c.normal) <= 0) return false;
    }
    return true;
}

TEST(Model, SolidsAreClosedAndFaceOutwardAlsoWhenMirrored) {
    const Node square{"section", {{"size", "1 2"}, {"round", "0"}}};
    const Node tip{"section", {{"at", "-3"}, {"size", "0"}}};
    // The volumes follow from the attributes. Taper 0 makes a pyramid, 1 * 3 * 1 / 3 = 1; the
    // four-sided lathe is a square of area 2, two high, so 4; the first outline is 3 * 2 less a 1
    // * 1 notch, so 5; the beam runs 12 units with a section of 0.5, so 6; the loft narrows from
    // area 2 to a point over 3 units, so 2.
    const struct {
        Node shape;
        float volume;
    } cases[] = {
        {{"box", {{"size", "1 2 3"}, {"axis", "x"}, {"shear", "1 1"}}}, 6},
        {{"box", {{"size", "2"}, {"bevel", "0.1"}}}, 7.89f},
        {{"box", {{"size", "1 3 1"}, {"taper", "0"}}}, 1},
        {{"cylinder", {{"radius", "1"}, {"hole", "0.5"}, {"sides", "48"}, {"axis", "z"}}}, 0.75f * kPi},
        {{"cylinder", {{"radius", "1"}, {"top", "0"}, {"height", "3"}, {"sides", "48"}}}, kPi},
        {{"sphere", {{"radius", "1 2 3"}, {"sides", "48"}, {"dome", "true"}}}, 4 * kPi},
        {{"capsule", {{"radius", "0.5"}, {"height", "9"}, {"sides", "48"}}}, 6.8f},
        {{"torus", {{"radius", "2"}, {"thickness", "0.5"}, {"sides", "48"}}}, 8.16f},
        {{"lathe", {{"profile", "1 2; 1 0"}, {"sides", "4"}}}, 4},
        {{"extrude", {{"outline", "0 0; 3 0; 3 2; 2 2; 2 1; 1 1; 1 2; 0 2"}, {"bevel", "0.02"}}}, 5},
        {{"extrude", {{"outline", "0 2; 1 2; 1 1; 2 1; 2 0; 0 0"}, {"axis", "x"}}}, 3},
        {{"beam", {{"path", "0 0 0; 0 4 0; 4 4 0; 4 4 4"}, {"size", "0.5 1"}}}, 6},
        {{"pipe", {{"to", "0 0 10"}, {"radius", "0.5"}, {"sides", "48"}, {"sag", "0.2"}}}, 2.5f * kPi},
        {{"loft", {}, {square, tip}}, 2},
        {{"blob", {{"radius", "1"}, {"detail", "3"}, {"rough", "0.02"}}}, 4 * kPi / 3},
    };
    for (const auto& [shape, volume] : cases) {
        SCOPED_TRACE(shape.tag + " of volume " + std::to_string(volume));
        // Scaling y by -1 turns triangles inside out unless their winding is reversed along with
        // it; the volume would then come out negative. Mirroring in both x and z yields four
        // copies, hence the division by 4 below.
        const Node mirrored{"group", {{"position", "9 0 0"}, {"scale", "1 -1 1"}, {"mirror", "xz"}}, {shape}};
        for (const auto& [model, copies] : {std::pair{model_of(shape), 1}, std::pair{model_of(mirrored), 4}}) {
            EXPECT_TRUE(is_closed(*model));
            EXPECT_TRUE(normals_agree_with_winding(*model));
            // The 2% leaves room for flat facets: a circle of 48 sides has about 0.3% less area
            // than a true one.
            EXPECT_NEAR(volume_of(*model) / static_cast<float>(copies), volume, volume * 0.02f);
        }
    }
}

TEST(Model, ThePlainFormIsTheShapeWithHalfTheSidesNoBevelAndLessDetail) {
    // Lists corners in index order, so equality below demands the same triangles in the same
    // sequence with exactly equal floats. Normals and tones are not compared.
    const auto positions = [](const Model& model) {
        std::vector<Vec3> corners;
        for (const std::uint32_t index : model.indices) corners.push_back(model.vertices[index].position);
        return corners;
    };
    // Halving rounds down, so 7 sides become 3. The blob's seed must carry over, as its plain form
    // is compared with a blob of the same seed.
    const struct {
        Node shape, plain;
    } cases[] = {
        {{"sphere", {{"sides", "12"}}}, {"sphere", {{"sides", "6"}}}},
        {{"cylinder", {{"sides", "7"}, {"bevel", "0.1"}}}, {"cylinder", {{"sides", "3"}}}},
        {{"box", {{"size", "2"}, {"bevel", "0.1"}}}, {"box", {{"size", "2"}}}},
        {{"blob", {{"detail", "2"}, {"seed", "3"}}}, {"blob", {{"detail", "1"}, {"seed", "3"}}}},
    };
    for (const auto& [shape, plain] : cases) {
        SCOPED_TRACE(shape.tag);
        EXPECT_EQ(positions(model_of(shape)->plain()), positions(*model_of(plain)));
    }
    // Nothing to save: the box itself.
    Asset<Model> box = model_of({"box", {{"size", "2"}}});
    EXPECT_EQ(&box->plain(), &*box);
}

TEST(Model, SheetsFaceAlongTheirAxis) {
    for (const auto& [axis, normal] : {std::pair{"x", kRight}, {"y", kUp}, {"-z", -kForward}})
        for (const char* tag : {"quad", "polygon"}) {
            const auto model = model_of({tag, {{"axis", axis}}});
            // A dot product above 0.99 allows about 8 degrees of tilt. Only the first vertex is
            // looked at, and at() throws if the model is empty.
            EXPECT_GT(dot(model->vertices.at(0).normal, normal), 0.99f) << tag << " " << axis;
        }
}

// The area of the triangles that face along `direction`, and of all of them.
std::pair<float, float> areas_facing(const Model& model, Vec3 direction) {
    float along = 0, total = 0;
    for (std::size_t i = 0; i < model.indices.size(); i += 3) {
        const auto [a, b, c] = triangle(model, i);
        // The cross product is as long as twice the triangle's area: legs of 2 and 3 at a right
        // angle give 6, so 3 after halving.
        const Vec3 doubled = cross(b.position - a.position, c.position - a.position);
        total += length(doubled) / 2;
        if (dot(unit(doubled), direction) > 0.99f) along += length(doubled) / 2;
    }
    return {along, total};
}

TEST(Model, AnOpenBoxLeavesOutOneSideAndTheTonesAfterItAlone) {
    // The taper halves the end that the axis points to: 2 * 2 / 2 = 2 along y and 3 * 2 / 2 = 3
    // along -x. The opposite end keeps its full 3 * 2 = 6.
    const struct {
        const char* axis;
        const char* open;
        Vec3 side;
        float area;
    } cases[] = {{"y", "y", kUp, 2}, {"-x", "-x", -kRight, 3}, {"-x", "x", kRight, 6}};
    for (const auto& [axis, open, side, area] : cases) {
        SCOPED_TRACE(std::string(axis) + " open " + open);
        Node box{"box", {{"size", "2 3 2"}, {"taper", "0.5 1"}, {"axis", axis}}};
        const auto [closed_side, closed_total] = areas_facing(*model_of(box), side);
        box.set("open", open);
        const auto [open_side, open_total] = areas_facing(*model_of(box), side);
        EXPECT_NEAR(closed_side, area, 1e-3f);
        EXPECT_EQ(open_side, 0);
        // The total must drop by just the missing side, which shows that the other sides kept
        // their size.
        EXPECT_NEAR(open_total, closed_total - area, 1e-3f);
    }

    const Node tiles{"quad", {{"size", "4 4"}, {"cells", "4 4"}, {"vary", "0.3"}, {"position", "0 2 0"}}};
    // The tiles are raised to y = 2, so the height test picks out their vertices and skips the
    // box. Their varied tones must match in order, which fails if leaving out a side shifts the
    // variation of later shapes.
    const auto tones_after = [&](const Node& box) {
        const auto model = Model::from_shapes({.tag = "MeshRenderer", .children = {box, tiles}});
        std::vector<int> reds;
        for (const ModelVertex& vertex : model->vertices)
            if (vertex.position.y > 1) reds.push_back(vertex.r);
        return reds;
    };
    EXPECT_EQ(tones_after({"box", {{"open", "y"}}}), tones_after({"box"}));
}

TEST(Model, TerrainIsLevelWhereFlattened) {
    const Node yard{"flat", {{"size", "40 40"}, {"height", "2"}}};
    const auto model = model_of({"terrain", {{"height", "30"}}, {yard}});
    // Shows that the ground does rise elsewhere; otherwise level ground in the yard would prove
    // nothing.
    EXPECT_GT(model->high.y, 10);
    for (const ModelVertex& vertex : model->vertices) {
        EXPECT_GT(vertex.normal.y, 0);
        // The yard is 40 wide around the origin, so it reaches 20 each way; vertices beyond that
        // may have any height.
        if (std::max(std::abs(vertex.position.x), std::abs(vertex.position.z)) > 20) continue;
        EXPECT_NEAR(vertex.position.y, 2, 1e-4);
    }
}

TEST(Model, TerrainLeavesOutTheFacesWhollyInsideAHoleAndKeepsTheRestAsItWas) {
    const Node hill{"hill", {{"at", "10 0"}, {"radius", "30"}, {"height", "8"}}};
    const Node hole{"hole", {{"at", "10 -5"}, {"size", "32 52"}}};
    const Node pebbles{"scatter", {{"count", "200"}}, {{"box", {{"size", "0.02"}, {"glow", "1"}}}}};
    const auto whole = model_of({"terrain", {{"height", "30"}, {"vary", "0.2"}}, {hill}});
    const auto holed = model_of({"terrain", {{"height", "30"}, {"vary", "0.2"}}, {hill, hole, pebbles}});
    // The hole's own rectangle: half of 32 by 52 around (10, -5), so x from -6 to 26 and z from
    // -31 to 21.
    const auto inside = [](Vec3 p) { return std::abs(p.x - 10) <= 16 && std::abs(p.z + 5) <= 26; };
    // The corners of the triangles that `take` keeps.
    const auto corners = [](const Model& model, const auto& take) {
        std::vector<std::tuple<float, float, float, float, int>> found;
        for (std::size_t i = 0; i < model.indices.size(); i += 3) {
            const auto [a, b, c] = triangle(model, i);
            if (!take(a, b, c)) continue;
            for (const ModelVertex& v : {a, b, c})
                found.emplace_back(v.position.x, v.position.z, v.position.y, v.normal.y, v.r);
        }
        return found;
    };
    // The expected result is taken from the terrain without a hole. A triangle goes only if all
    // three corners are inside, so those across the border stay. Height, normal and red are
    // compared too, so cutting the hole must not disturb the shape or tones of what remains.
    const auto kept = corners(*whole, [&](const ModelVertex& a, const ModelVertex& b, const ModelVertex& c) {
        return !(inside(a.position) && inside(b.position) && inside(c.position));
    });
    // Glow marks the pebbles, since the terrain is given none; this is how one merged model is
    // split again.
    const auto pebble = [](const ModelVertex& a, const ModelVertex&, const ModelVertex&) { return a.glow > 0; };
    ASSERT_LT(kept.size(), whole->indices.size());
    EXPECT_EQ(corners(*holed, std::not_fn(pebble)), kept);
    const auto scattered = corners(*holed, pebble);
    EXPECT_FALSE(scattered.empty());
    // The limits are 1.5 inside the hole's half sizes of 16 and 26, so a pebble close to the
    // border is accepted.
    for (const auto& [x, z, y, up, red] : scattered)
        EXPECT_FALSE(std::abs(x - 10) < 14.5 && std::abs(z + 5) < 24.5) << x << " " << z;
}

TEST(Model, ScatterStandsOnTheGradedTerrainAndKeepsOffABareTrail) {
    const Node slope{"trail", {{"path", "0 0 -100; 0 20 100"}, {"width", "200"}}};
    const Node road{"trail", {{"path", "0 0 -100; 0 20 100"}, {"width", "40"}, {"bare", "true"}}};
    const Node pebbles{"scatter", {{"count", "50"}}, {{"box", {{"size", "0.02"}, {"glow", "1"}}}}};
    const auto model = model_of({"terrain", {{"height", "30"}}, {slope, road, pebbles}});
    const auto is_pebble = [](const ModelVertex& vertex) { return vertex.glow > 0; };
    // A box has 24 vertices, four for each of its six sides. All 50 pebbles must be there, so
    // those kept off the road are not simply lost.
    EXPECT_EQ(std::ranges::count_if(model->vertices, is_pebble), 50 * 24);
    for (const ModelVertex& vertex : model->vertices) {
        // The trail climbs 20 over 200 units and passes height 10 at z = 0. The tolerance also
        // takes in the pebbles, which are 0.02 in size.
        EXPECT_NEAR(vertex.position.y, 10 + vertex.position.z / 10, 0.02);
        EXPECT_FALSE(is_pebble(vertex) && std::abs(vertex.position.x) < 19.9f);
    }
}

TEST(Model, AlongSpacesCopiesRoundCornersAndToOneSide) {
    const Node post{"box", {{"size", "0.2"}}};
    const auto bend = model_of({"along", {{"path", "0 0 0; 0 0 5; 7 0 5"}, {"every", "4"}}, {post}});
    // The path is 5 + 7 = 12 long, which holds three posts 4 apart. Centres at 2, 6 and 10 along
    // it put the last one 5 past the corner, and half a post more gives the 5.1 below.
    EXPECT_EQ(bend->vertices.size(), 3 * 24);
    EXPECT_NEAR(bend->high.x, 5.1, 1e-4);
    EXPECT_NEAR(model_of({"along", {{"to", "0 0 8"}, {"aside", "3"}}, {post}})->low.x, 2.9, 1e-4);
}

TEST(Model, GroupsHandDownColourAndMultiplyShade) {
    const Node group{"group", {{"colour", "trim"}, {"shade", "0.5"}, {"glow", "1"}}, {{"box", {{"shade", "0.5"}}}}};
    const auto model = model_of(group);
    const ModelVertex& vertex = model->vertices.at(0);
    EXPECT_EQ(vertex.slot, ModelVertex::Trim);
    // The group's 0.5 times the box's 0.5 leaves a shade of 0.25. The box sets neither colour nor
    // glow, so the slot and the glow can only come from the group.
    EXPECT_EQ(vertex.r, 32);
    EXPECT_EQ(vertex.glow, 255);
    EXPECT_EQ(model_of(group), model) << "equal shapes share a model";
}

TEST(Model, MistakesNameFileAndLine) {
    const Node mistakes[] = {{"cube"},
                             {"box", {{"radius", "1"}}},
                             {"box", {{"colour", "#12"}}},
                             {"box", {{"mirror", "w"}}},
                             {"cylinder", {{"sides", "2"}}},
                             {"extrude", {{"outline", "0 0; 1 1"}}},
                             {"pipe"},
                             {"loft"},
                             {"quad", {{"cells", "0"}}}};
    // Each shape is copied so that it can be given a file and line. The group around it gets
    // neither, so the place in the message has to come from the faulty shape itself.
    for (Node shape : mistakes) {
        shape.file = "crate.xml";
        shape.line = 7;
        try {
            model_of({"group", {}, {shape}});
            ADD_FAILURE() << shape.tag << " was accepted";
        } catch (const Fault& error) {
            EXPECT_NE(std::string(error.what()).find("crate.xml:7"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace holdover
