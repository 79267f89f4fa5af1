#include "engine/render/gpu/sky.h"

#include "engine/core/random.h"
#include "engine/render/gpu/lighting.h"

namespace holdover::render {
namespace {

// Each direction at an endless distance, a hair nearer than the far plane: behind all else, and never clipped.
constexpr const char* kSkyShader = R"(
VARYING vec4 v_color;
#ifdef VERTEX
layout(location = 0) in vec3 a_direction;
layout(location = 1) in vec4 a_color;
uniform mat4 u_to_clip;
void main() {
    v_color = a_color;
    vec4 clip = u_to_clip * vec4(a_direction, 0.0);
    gl_Position = vec4(clip.xy, clip.w * 0.9999998, clip.w);
}
#else
out vec4 o_color;
void main() { o_color = v_color; }
#endif
)";

// The dome's rows, in degrees: closest near the horizon, where its colour changes fastest, and its columns round the
// sky, starting from the sun.
constexpr float kDomeElevations[] = {-90, -30, 0, 1.5f, 3, 5, 7.5f, 10, 13, 17, 21, 26, 32, 39, 47, 56, 70, 90};
constexpr int kDomeColumns = 48;
// Slices of the dome, and of the stars, round the sky: a view as wide as the hip's reaches into three or four.
constexpr int kSectors = 8;
// At `stars` and `clouds` of 1.
constexpr int kMostStars = 700;
constexpr int kMostClouds = 36;

struct SkyVertex {
    Vec3 direction;
    Bytes4 color;
};

Vec3 direction_at(float elevation, float bearing) {
    return from_euler({-elevation, bearing, 0}) * kForward;
}

class SkyShapes {
public:
    explicit SkyShapes(const Atmosphere& air) : air_(air) {}

    std::vector<SkyVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Sky::Patch> patches;

    // Each slice of the dome below the horizon, then each above it; both halves hold the row on the horizon.
    void add_dome() {
        constexpr int kHorizonRow = std::ranges::find(kDomeElevations, 0.0f) - std::begin(kDomeElevations);
        constexpr int kColumnsPerSector = kDomeColumns / kSectors;
        for (const auto& [low, high] :
             {std::pair(0, kHorizonRow), std::pair(kHorizonRow, int(std::size(kDomeElevations)) - 1)})
            for (int sector = 0; sector < kSectors; ++sector) {
                add_grid(high - low + 1, kColumnsPerSector + 1, [&](int row, int column) {
                    const int around = sector * kColumnsPerSector + column;
                    const float bearing = air_.sun_bearing + 360.0f * (around % kDomeColumns) / kDomeColumns;
                    const Vec3 direction = direction_at(kDomeElevations[low + row], bearing);
                    return SkyVertex{direction, to_bytes({sky_color(direction), 1})};
                });
                close_patch();
            }
    }

    // In slices round the sky, each a patch.
    void add_stars() {
        struct Star {
            Quat towards;
            float brightness, radius;
        };
        std::array<std::vector<Star>, kSectors> sectors;
        for (int i = 0; i < air_.stars * kMostStars; ++i) {
            const float height = chance_.real(0.08f, 1);
            const float bearing = chance_.real(0, 360);
            const Quat towards = from_euler({-to_degrees(std::asin(height)), bearing, 0});
            const float brightness = chance_.real(0.3f, 1) * std::min(height * 4, 1.0f);
            const float radius = to_radians(0.07f + 0.07f * brightness);
            sectors[std::min(static_cast<int>(bearing / 360 * kSectors), kSectors - 1)].push_back(
                {towards, brightness, radius});
        }
        for (const std::vector<Star>& stars : sectors) {
            for (const auto& [towards, brightness, radius] : stars)
                add_grid(2, 2, [&](int row, int column) {
                    return SkyVertex{towards * Vec3((row - column) * radius, (row + column - 1) * radius, 1),
                                     to_bytes({Vec3(0.85f, 0.9f, 1) * brightness, 0})};
                });
            close_patch();
        }
    }

    void add_sun() {
        if (air_.sun_size <= 0) return;
        constexpr int kSides = 24;
        // Radius in discs, and opacity.
        const Vec2 rings[] = {{0, 1}, {0.95f, 1}, {1.08f, 0.6f}, {1.8f, 0.3f}, {3, 0.11f}, {5.5f, 0}};
        const Quat towards = look_rotation(air_.towards_sun());
        add_grid(std::size(rings), kSides + 1, [&](int row, int column) {
            const float angle = 2 * kPi * column / kSides, radius = to_radians(air_.sun_size) * rings[row].x;
            const bool disc = rings[row].y == 1;
            const float alpha = disc ? 1 : rings[row].y * clamp01(air_.sun_glow * 1.5f);
            const Vec3 color = lerp(rgb(air_.sun_color), Vec3(1), disc ? 0.75f : 0.3f);
            return SkyVertex{towards * Vec3(std::cos(angle) * radius, std::sin(angle) * radius, 1),
                             to_bytes(Vec4(color, 1) * alpha)};
        });
        close_patch();
    }

    void add_clouds() {
        constexpr float kGoldenAngle = 137.5f;
        for (int i = 0; i < air_.clouds * kMostClouds; ++i) {
            const float rise = chance_.real();
            const float bearing = i * kGoldenAngle + chance_.real(-10, 10);
            add_cloud(5 + 24 * rise * rise, bearing, chance_.real(12, 22) * (1 + rise / 2));
            close_patch();
        }
    }

private:
    // Makes a patch of what was added since the last; none if that was nothing.
    void close_patch() {
        Sky::Patch patch{.first = patches.empty() ? 0 : patches.back().first + patches.back().count};
        patch.count = static_cast<int>(indices.size()) - patch.first;
        if (patch.count == 0) return;
        const auto corners = std::span(vertices).subspan(patch_vertices_);
        Vec3 sum(0);
        for (const SkyVertex& corner : corners) sum += normalize(corner.direction);
        patch.axis = normalize(sum);
        float nearest = 1;
        for (const SkyVertex& corner : corners)
            nearest = std::min(nearest, dot(patch.axis, normalize(corner.direction)));
        patch.reach = nearest > 0 ? std::sqrt(1 - nearest * nearest) : 2;
        patches.push_back(patch);
        patch_vertices_ = vertices.size();
    }

    template <class VertexAt>
    void add_grid(int rows, int columns, VertexAt vertex_at) {
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const std::uint32_t here = vertices.size(), below = here - columns;
                vertices.push_back(vertex_at(row, column));
                if (row > 0 && column > 0)
                    indices.insert(indices.end(), {here, here - 1, below, below, here - 1, below - 1});
            }
        }
    }

    Vec3 sky_color(Vec3 direction) const {
        if (direction.y <= 0.001f) return rgb(air_.fog());
        const Vec3 gradient = lerp(rgb(air_.zenith), rgb(air_.horizon), std::pow(clamp01(1 - direction.y), 3.5f));
        const float nearness = clamp01(dot(direction, air_.towards_sun()));
        const float halo =
            (0.35f * clamp01(air_.sun_intensity) * std::pow(nearness, 4.0f) + 0.6f * std::pow(nearness, 28.0f)) *
            air_.sun_glow;
        const Vec3 glowing = 1.0f - (1.0f - gradient) * (1.0f - rgb(air_.sun_color) * clamp01(halo));
        return lerp(rgb(air_.fog()), glowing, direction.y * 10);
    }

    // A flat base under a row of billows, all in degrees.
    void add_cloud(float elevation, float bearing, float width) {
        constexpr int kColumns = 40;
        constexpr int kBillows = 6;
        // Where across the cloud, from -1 to 1; half its width; its height.
        Vec3 billows[kBillows];
        for (int i = 0; i < kBillows; ++i) {
            const float place = lerp(-0.68f, 0.68f, i / (kBillows - 1.0f)) + chance_.real(-0.06f, 0.06f);
            billows[i] = {place, chance_.real(0.18f, 0.27f), chance_.real(0.55f, 1) * (1 - std::abs(place))};
        }
        const float tallest = width * chance_.real(0.12f, 0.2f);
        // The share of the height, opacity, and how much of the cloud's own colour shows.
        const Vec3 rows[] = {{-0.12f, 0, 0.3f}, {0.1f, 0.85f, 0.5f}, {0.86f, 1, 1}, {1, 0, 1}};
        add_grid(std::size(rows), kColumns + 1, [&](int row, int column) {
            const float across = 2.0f * column / kColumns - 1;
            float height = 0.16f * (1 - across * across);
            for (const Vec3& billow : billows) {
                const float off = (across - billow.x) / billow.y;
                height = std::max(height, billow.z * std::sqrt(std::max(1 - off * off, 0.0f)));
            }
            const float rise = rows[row].x * (row < 2 ? 1 - across * across : height);
            const Vec3 direction =
                direction_at(elevation + std::min(rise, height) * tallest, bearing + across * width / 2);
            const float alpha =
                rows[row].y * air_.cloud_color.a * clamp01((1 - std::abs(across)) * 5) * clamp01(0.3f + elevation / 16);
            const Vec3 color = lerp(sky_color(direction), rgb(air_.cloud_color), rows[row].z);
            return SkyVertex{direction, to_bytes(Vec4(color, 1) * alpha)};
        });
    }

    const Atmosphere& air_;
    random::Stream chance_;
    // The first corner of the patch under way.
    std::size_t patch_vertices_ = 0;
};

}  // namespace

void Sky::build(const Atmosphere& air) {
    SkyShapes shapes(air);
    shapes.add_dome();
    dome_patches_ = shapes.patches.size();
    below_horizon_patches_ = dome_patches_ / 2;
    shapes.add_stars();
    shapes.add_sun();
    shapes.add_clouds();
    patches_ = std::move(shapes.patches);

    vertices_.fill(GL_ARRAY_BUFFER, shapes.vertices);
    layout_.lay_out(vertices_, sizeof(SkyVertex),
                    {{3, GL_FLOAT, offsetof(SkyVertex, direction)}, {4, GL_UNSIGNED_BYTE, offsetof(SkyVertex, color)}});
    indices_.fill(GL_ELEMENT_ARRAY_BUFFER, shapes.indices);
    built_for_ = air;
}

Color Sky::fog(const Atmosphere& air) {
    const Bytes4 fog = to_bytes({rgb(air.fog()), 1});
    return {fog[0] / 255.0f, fog[1] / 255.0f, fog[2] / 255.0f, 1};
}

void Sky::draw(const View& view, bool cleared_to_fog) {
    static ContextLocal<Program> kept;
    const Program& program = kept.get(kSkyShader);
    if (built_for_ != view.lighting.air) build(view.lighting.air);
    program.use();
    glUniformMatrix4fv(program.uniform("u_to_clip"), 1, false, &view.to_clip[0].x);
    layout_.bind();
    glDisable(GL_CULL_FACE);
    set_surface(Surface::Translucent);
    glDisable(GL_BLEND);
    const std::span<const Patch> patches = patches_;
    const std::size_t first = cleared_to_fog ? below_horizon_patches_ : 0;
    draw_showing(view, patches.subspan(first, dome_patches_ - first));
    glEnable(GL_BLEND);
    draw_showing(view, patches.subspan(dome_patches_));
}

void Sky::draw_showing(const View& view, std::span<const Patch> patches) const {
    const auto draw_run = [](int first, int count) {
        if (count > 0)
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(first * sizeof(std::uint32_t)));
    };
    // A direction at an endless distance lies inside a side through the eye when it faces the way the side does, and
    // some direction of the cone does unless the cone's axis lies more than a right angle and its own half away.
    const std::array<Vec4, 4> sides = view.sides();
    const auto shows = [&](const Patch& patch) {
        return view.orthographic ||
               std::ranges::all_of(sides, [&](Vec4 side) { return dot(Vec3(side), patch.axis) >= -patch.reach; });
    };
    int first = 0, count = 0;
    for (const Patch& patch : patches) {
        if (!shows(patch)) continue;
        if (patch.first != first + count) {
            draw_run(first, count);
            first = patch.first;
            count = 0;
        }
        count += patch.count;
    }
    draw_run(first, count);
}

}  // namespace holdover::render
