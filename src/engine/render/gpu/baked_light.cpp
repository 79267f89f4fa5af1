#include "engine/render/gpu/baked_light.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/core/random.h"
#include "engine/render/gpu/shaders.h"

namespace holdover::render {
namespace {

constexpr int kShadowMapSide = 2048;
// What a triangle's test of the map reads: the least and greatest depth in each block of texels.
constexpr int kBlockSide = 4;
constexpr int kBlocksPerSide = kShadowMapSide / kBlockSide;
// The map is copied out this many rows at a time.
constexpr int kStripRows = 64;
static_assert(kShadowMapSide % kStripRows == 0 && kStripRows % kBlockSide == 0);
// What a moving mesh's test reads: the nearest depth in each larger square of texels. A few kilobytes, kept.
constexpr int kBlocksPerCell = 8;
constexpr int kCellSide = kBlockSide * kBlocksPerCell;
constexpr int kCellsPerSide = kBlocksPerSide / kBlocksPerCell;
// Depths within this of each other may compare either way once rounded.
constexpr float kDepthDoubt = 3.0f / 0xffff;
// Linear filtering reads the texels within one of a point, and interpolation may stray a little.
constexpr float kReach = 1.5f;
constexpr int kGroundMapSide = 1024;
constexpr int kLampMapSide = 256;
// Finer texels would only make the shadows' edges hard.
constexpr float kFinestShadowTexel = 0.015f;
constexpr float kFinestGroundTexel = 0.03f;
// How far outside the area, towards the sun, things still cast shadows into it.
constexpr float kCasterReach = 120;
// Things darken the ground around them if they reach into this span of heights above it.
constexpr float kLowestCover = 0.25f;
constexpr float kHighestCover = 60;
// The widths over which the cover is blurred.
constexpr float kTightCover = 0.25f;
constexpr float kWideCover = 0.8f;

glm::ivec2 map_size(Vec2 extent, int longest_side, float finest_texel) {
    const float texel = std::max(std::max(extent.x, extent.y) / longest_side, finest_texel);
    return glm::max(glm::ivec2(extent / texel), 4);
}

Vec2 level_part(Vec3 vector) {
    return {vector.x, vector.z};
}

void draw_outlines(const Stage& stage, const std::function<void()>& draw_casters) {
    // Kept, as the ground's is: made for each bake, it would bring the compiler's library back on top of the maps.
    static ContextLocal<Program> program;
    program.get(std::string(shaders::kLight) + shaders::kCaster).use();
    stage.apply();
    glDisable(GL_CULL_FACE);
    draw_casters();
}

// Smooth noise from -1 to 1, with one bump to a unit.
float noise(Vec2 at) {
    const glm::ivec2 cell(glm::floor(at));
    const auto corner = [&](int x, int y) {
        return random::Stream(std::uint64_t(cell.x + x) * 73856093 ^ std::uint64_t(cell.y + y) * 19349663).real(-1, 1);
    };
    const Vec2 t = glm::smoothstep(0.0f, 1.0f, glm::fract(at));
    return lerp(lerp(corner(0, 0), corner(1, 0), t.x), lerp(corner(0, 1), corner(1, 1), t.x), t.y);
}

Texture lamps_and_blotches(const Lighting& lighting, const Bounds& area) {
    const glm::ivec2 size = map_size(level_part(area.size()), kLampMapSide, kFinestGroundTexel);
    std::vector<Bytes4> texels;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const Vec2 at = level_part(area.low) + (Vec2(x, y) + 0.5f) / Vec2(size) * level_part(area.size());
            const float blotch = noise(at / 7.0f) * 0.5f + noise(at / 2.3f) * 0.3f + noise(at / 0.9f) * 0.2f;
            const Vec3 lamps = lighting.lamp_light({at.x, lighting.air.ground_level, at.y}, kUp);
            texels.push_back(to_bytes({lamps, 0.5f + blotch * lighting.air.mottle / 2}));
        }
    }
    return Texture(GL_RGBA8, size.x, size.y, texels.data());
}

}  // namespace

BakedLight::BakedLight() {
    constexpr std::uint16_t kFarthest = 0xffff;
    static ContextLocal<Texture> all_lit;
    shadows_ = &all_lit.get(GL_DEPTH_COMPONENT16, 1, 1, &kFarthest);
}

BakedLight::BakedLight(const Lighting& lighting, const Bounds& area, const std::function<void()>& draw_casters) {
    set_surface(Surface::Solid);
    draw_shadows(Stage(lighting.air), area, draw_casters);
    draw_ground(lighting, area, draw_casters);
}

void BakedLight::draw_shadows(Stage stage, const Bounds& area, const std::function<void()>& draw_casters) {
    const Mat4 to_sun = glm::mat4_cast(inverse_of(look_rotation(-Vec3(stage.towards_sun))));
    const glm::ivec2 size(kShadowMapSide);
    Bounds seen = area.moved(to_sun);
    seen.add(seen.low + Vec3(Vec2(size) * kFinestShadowTexel, 0));
    stage.to_clip =
        glm::orthoLH_NO(seen.low.x, seen.high.x, seen.low.y, seen.high.y, seen.low.z - kCasterReach, seen.high.z) *
        to_sun;
    to_shadow_ = glm::scale(glm::translate(Mat4(1), Vec3(0.5f)), Vec3(0.5f)) * stage.to_clip;
    shadow_texel_ = std::max(seen.size().x / size.x, seen.size().y / size.y);

    // One map serves every scene: the driver would keep the last one's until well after the next was made.
    static ContextLocal<Texture> map;
    shadows_ = &map.get(GL_DEPTH_COMPONENT16, size.x, size.y);
    const Target target(*shadows_, GL_DEPTH_ATTACHMENT, size.x, size.y);
    target.bind();
    glClear(GL_DEPTH_BUFFER_BIT);
    // The rim stays empty: it is what everything outside the map reads.
    glViewport(1, 1, size.x - 2, size.y - 2);
    stage.to_clip = glm::scale(Mat4(1), Vec3(Vec2(size) / Vec2(size - 2), 1)) * stage.to_clip;
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1, 2);
    draw_outlines(stage, draw_casters);
    glDisable(GL_POLYGON_OFFSET_FILL);

    // Without a copy, every triangle that faces the sun would go on reading the map. It comes a strip at a time, so
    // that loading a level never holds a second map's worth of memory.
    blocks_.assign(kBlocksPerSide * kBlocksPerSide, {0xffff, 0});
    std::vector<std::uint16_t> depths(std::size_t(size.x) * kStripRows);
    glPixelStorei(GL_PACK_ALIGNMENT, 2);
    for (int top = 0; top < size.y; top += kStripRows) {
        glReadPixels(0, top, size.x, kStripRows, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, depths.data());
        for (int y = top; y < top + kStripRows; ++y) {
            const std::uint16_t* row = &depths[std::size_t(y - top) * size.x];
            DepthSpan* blocks = &blocks_[std::size_t(y / kBlockSide) * kBlocksPerSide];
            for (int x = 0; x < size.x; x += kBlockSide) {
                const auto [nearest, farthest] = std::minmax_element(row + x, row + x + kBlockSide);
                DepthSpan& block = blocks[x / kBlockSide];
                block.nearest = std::min(block.nearest, *nearest);
                block.farthest = std::max(block.farthest, *farthest);
            }
        }
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    if (glGetError() != GL_NO_ERROR) {
        blocks_.clear();
        return;
    }
    nearest_in_cells_.assign(kCellsPerSide * kCellsPerSide, 0xffff);
    for (int y = 0; y < kBlocksPerSide; ++y)
        for (int x = 0; x < kBlocksPerSide; ++x) {
            std::uint16_t& cell = nearest_in_cells_[(y / kBlocksPerCell) * kCellsPerSide + x / kBlocksPerCell];
            cell = std::min(cell, blocks_[y * kBlocksPerSide + x].nearest);
        }
}

void BakedLight::draw_ground(const Lighting& lighting, const Bounds& area, const std::function<void()>& draw_casters) {
    static ContextLocal<Program> ground_light;
    const Program& program = ground_light.get(std::string(shaders::kLight) + shaders::kGroundLight);
    const Vec2 extent = level_part(area.size());
    const glm::ivec2 size = map_size(extent, kGroundMapSide, kFinestGroundTexel);
    to_ground_ = Vec4(1.0f / extent, -level_part(area.low) / extent);

    Stage stage(lighting.air);
    const Mat4 swap_y_and_z(Vec4(kRight, 0), Vec4(kForward, 0), Vec4(kUp, 0), Vec4(0, 0, 0, 1));
    stage.to_clip =
        glm::orthoLH_NO(area.low.x, area.high.x, area.low.z, area.high.z, lighting.air.ground_level + kLowestCover,
                        lighting.air.ground_level + kHighestCover) *
        swap_y_and_z;
    const Texture cover(GL_R8, size.x, size.y);
    const Target cover_target(cover, GL_COLOR_ATTACHMENT0, size.x, size.y);
    cover_target.bind();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    draw_outlines(stage, draw_casters);

    Texture light(GL_RGBA8, size.x, size.y);
    const Target target(light, GL_COLOR_ATTACHMENT0, size.x, size.y);
    target.bind();
    cover.make_mipmaps();
    cover.bind(CoverUnit);
    const Texture lamps = lamps_and_blotches(lighting, area);
    lamps.bind();
    bind(stage);
    stage.apply();
    program.use();
    const float texel = extent.x / size.x;
    glUniform2f(program.uniform("u_cover_levels"), std::log2(kTightCover / texel), std::log2(kWideCover / texel));
    draw_screen_quad();
    ground_ = std::move(light);
}

BakedLight::Footprint BakedLight::footprint_of(const Bounds& box) const {
    // Whichever way a corner faces, the shader reads the map a texel and a half off it.
    const Vec3 offset(1.5f * shadow_texel_);
    const Bounds reach{box.low - offset, box.high + offset};
    Footprint footprint{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest()), 0};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 point{corner & 1 ? reach.high.x : reach.low.x, corner & 2 ? reach.high.y : reach.low.y,
                         corner & 4 ? reach.high.z : reach.low.z};
        const Vec3 mapped(to_shadow_ * Vec4(point, 1));
        const Vec2 texel = Vec2(mapped) * float(kShadowMapSide);
        footprint.low = glm::min(footprint.low, texel);
        footprint.high = glm::max(footprint.high, texel);
        footprint.farthest = std::max(footprint.farthest, mapped.z);
    }
    return footprint;
}

bool BakedLight::beyond_shadows(const Bounds& box) const {
    // The shader filters across the nearest two texels: from half a texel outside the map on, only the empty rim is
    // read. One more keeps rounding out of it.
    const auto [low, high, farthest] = footprint_of(box);
    constexpr float kNear = -0.5f, kFar = kShadowMapSide + 0.5f;
    return shadow_texel_ > 0 && (high.x < kNear || high.y < kNear || low.x > kFar || low.y > kFar);
}

bool BakedLight::lights_all_of(const Bounds& box) const {
    if (beyond_shadows(box)) return true;
    if (nearest_in_cells_.empty()) return false;
    const auto [low, high, deepest] = footprint_of(box);
    // The shader's depth is clamped to the map's range before it is compared; off the map the rim is read, which
    // lies in the outermost cells.
    const float farthest = std::clamp(deepest, 0.0f, 1.0f);
    const auto cell_of = [](float at) { return std::clamp(int(std::floor(at / kCellSide)), 0, kCellsPerSide - 1); };
    for (int y = cell_of(low.y - 0.5f - kReach); y <= cell_of(high.y + 0.5f + kReach); ++y)
        for (int x = cell_of(low.x - 0.5f - kReach); x <= cell_of(high.x + 0.5f + kReach); ++x)
            if (farthest > nearest_in_cells_[y * kCellsPerSide + x] / float(0xffff) - kDepthDoubt) return false;
    return true;
}

BakedLight::Sun BakedLight::sun_on(const std::array<Vec3, 3>& corners, const std::array<Vec3, 3>& normals) const {
    if (blocks_.empty()) return Sun::Both;
    // From a block's middle to its corners.
    const float block_reach = kReach + kBlockSide * 0.7072f;

    std::array<Vec3, 3> mapped;
    for (int i = 0; i < 3; ++i) {
        const Vec3 read_at = corners[i] + normals[i] * (1.5f * shadow_texel_);
        mapped[i] = Vec3(to_shadow_ * Vec4(read_at, 1));
        mapped[i].x *= kShadowMapSide;
        mapped[i].y *= kShadowMapSide;
    }
    // The shader's depth is clamped to the map's range before it is compared.
    const float nearest = std::clamp(std::min({mapped[0].z, mapped[1].z, mapped[2].z}), 0.0f, 1.0f);
    const float farthest = std::clamp(std::max({mapped[0].z, mapped[1].z, mapped[2].z}), 0.0f, 1.0f);

    // Edges as lines a·p + c, positive inside, in texels. A sliver that the sun sees edge on keeps only its box.
    const Vec2 a(mapped[0]), b(mapped[1]), c(mapped[2]);
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    std::array<Vec3, 3> edges{};
    const bool has_edges = std::abs(area) > 1;
    for (int i = 0; i < 3 && has_edges; ++i) {
        const Vec2 from(mapped[i]), to(mapped[(i + 1) % 3]);
        Vec2 inward = Vec2(from.y - to.y, to.x - from.x) / distance(from, to);
        if (area < 0) inward = -inward;
        edges[i] = Vec3(inward, -dot(inward, from) + block_reach);
    }

    const Vec2 low = glm::min(glm::min(a, b), c), high = glm::max(glm::max(a, b), c);
    const auto block_of = [](float at) { return std::clamp(int(std::floor(at / kBlockSide)), 0, kBlocksPerSide - 1); };
    bool lit = true, shaded = true, read = false;
    for (int y = block_of(low.y - 0.5f - kReach); y <= block_of(high.y + 0.5f + kReach); ++y) {
        for (int x = block_of(low.x - 0.5f - kReach); x <= block_of(high.x + 0.5f + kReach); ++x) {
            const Vec2 middle = (Vec2(x, y) + 0.5f) * float(kBlockSide);
            if (has_edges &&
                std::ranges::any_of(edges, [&](Vec3 edge) { return dot(Vec2(edge), middle) + edge.z < 0; }))
                continue;
            const DepthSpan& block = blocks_[y * kBlocksPerSide + x];
            read = true;
            lit = lit && farthest <= block.nearest / float(0xffff) - kDepthDoubt;
            shaded = shaded && nearest > block.farthest / float(0xffff) + kDepthDoubt;
            if (!lit && !shaded) return Sun::Both;
        }
    }
    // Off the map the rim is read, which is left to the batch's own test.
    if (!read) return Sun::Both;
    return lit ? Sun::Lit : shaded ? Sun::Shaded : Sun::Both;
}

void BakedLight::bind(Stage& stage) const {
    shadows_->bind(ShadowUnit);
    ground_.bind(GroundUnit);
    stage.to_shadow = to_shadow_;
    stage.to_ground = to_ground_;
    stage.towards_sun.w = shadow_texel_;
}

}  // namespace holdover::render
