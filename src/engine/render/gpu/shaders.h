/*
 * Shades the picture in stages that share the `Stage` block and the light functions: `kCaster`
 * fills the scenery's outline with plain white, `kGroundLight` works out the light on the ground,
 * and `kMesh` draws the meshes. `VERTEX` picks which half of a string is compiled, so both halves
 * need the same options or their varyings won't match. The ground's light is stored halved over
 * the area that `to_ground` maps to 0..1; `kMesh` with `GROUND` looks it up by the same mapping
 * and doubles it through `v_shade`. Flashes are not in that picture, so they are added through
 * `v_lit`.
 */
#pragma once

// GLSL for the meshes. Light is worked out for each corner, once in the sun and once in the shade, so that a pixel
// only has to choose between the two: without a GPU, every instruction per pixel shows in the frame time.
namespace holdover::render::shaders {

// Has to precede the other strings in a program's source, since they use `Stage` and these
// functions without declaring them. `eye.w` is the number of flashes to sum, at most the 4 that
// the arrays hold. Stored lamps of 0.5 unpack to 1, and 1 to 4, which leaves finer steps for dim
// light. `expose` gives a factor of 1 for a light of 1 and never passes sqrt(5), about 2.24.
// `shoulder` leaves values up to 0.8 alone and takes 1.2 to 1.2 - 0.16 * 1.25 = 1; without its
// `min`, the curve would turn down again, with 1.6 giving 0.8.
constexpr const char* kLight = R"(
layout(std140) uniform Stage {
    mat4 to_clip, to_shadow;
    vec4 to_ground, eye, towards_sun, sun_light, sky_light, ground_light, fog_color, air;
    vec4 flash_place[4], flash_color[4];
};

vec3 unpack_lamps(vec3 stored) { return stored * stored * 4.0; }

// Brighter from one side, so that walls in the shade still differ from each other.
vec3 ambient(vec3 normal) {
    float side = dot(normal.xz, towards_sun.zx * vec2(0.2, -0.2) + towards_sun.xz * 0.1);
    return mix(ground_light.rgb, sky_light.rgb, normal.y * 0.4 + 0.6) * (1.0 + side);
}

// Rises quickly from the terminator, which keeps a low sun from leaving the ground dull.
vec3 sunlight(vec3 normal) {
    float facing = max(dot(normal, towards_sun.xyz), 0.0);
    return sun_light.rgb * facing * (1.4 - 0.4 * facing);
}

// The tone curve: `expose` turns linear light into a factor on a colour, and `shoulder` rounds off what would clip.
vec3 expose(vec3 light) { return sqrt(light * 1.25 / (1.0 + 0.25 * light)); }
vec3 shoulder(vec3 color) {
    color = min(color, 1.2);
    vec3 over = max(color - 0.8, 0.0);
    return color - over * over * 1.25;
}
)";

// Options: PLACED (has a transform, tint and skin of its own), SHADOWED, SUNLIT (with SHADOWED: lies where no shadow
// falls), GROUND, TEXTURED, ALOFT (scenery whose corners all lie where the ground darkens nothing). The software
// rasteriser sets up every value passed to the pixels for each triangle on the thread that draws, so each one left out
// shows in a frame full of scenery.
constexpr const char* kMesh = R"(
// Constants come as flat varyings: the software rasteriser fetches a uniform anew for every few pixels, while it
// only has to spread a flat one over the triangle. Every other component is worked out again at every pixel.
VARYING vec4 v_shade;        // w: how deep in the fog
flat VARYING vec4 v_air;     // the fog's colour; w: alpha if PLACED
#ifdef PLACED
flat VARYING float v_hides;  // how much it hides of what lies behind
#elif !defined(GROUND) && !defined(ALOFT)
VARYING float v_height;      // above the ground
#endif
// In the sun throughout, a face's colour in the sun is its only one, and comes in `v_shade`.
#if (defined(SHADOWED) && !defined(SUNLIT)) || defined(GROUND)
VARYING vec3 v_lit;
#ifdef GROUND
VARYING vec2 v_map;
#else
VARYING vec3 v_map;
#endif
#endif
#ifdef TEXTURED
VARYING vec2 v_picture;
#endif

#ifdef VERTEX
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_normal;  // w: shine
layout(location = 2) in vec4 a_color;   // w: slot
layout(location = 3) in vec4 a_lamps;   // w: glow

#ifdef PLACED
uniform vec4 u_placing[12];
#endif

// Most frames have no flash at all, and every corner would pay for the four.
vec3 flashlight(vec3 position, vec3 normal) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < int(eye.w); ++i) {
        vec3 offset = flash_place[i].xyz - position;
        float squared = dot(offset, offset) + 0.0001;
        float nearness = max(1.0 - squared * flash_place[i].w, 0.0);
        float facing = max(dot(normal, offset) * inversesqrt(squared) * 0.75 + 0.25, 0.0);
        sum += flash_color[i].rgb * (nearness * nearness * facing);
    }
    return sum;
}

void main() {
    vec3 position = a_position, normal = a_normal.xyz, color = a_color.rgb, lamps = a_lamps.rgb;
    float glow = a_lamps.w;
#ifdef PLACED
    position = mat3(u_placing[0].xyz, u_placing[1].xyz, u_placing[2].xyz) * position + u_placing[3].xyz;
    normal = normalize(mat3(u_placing[4].xyz, u_placing[5].xyz, u_placing[6].xyz) * normal);
    float slot = a_color.w * 255.0;
    color *= u_placing[7].rgb * (slot < 0.5 ? vec3(1.0) : slot < 1.5 ? u_placing[8].rgb : u_placing[9].rgb);
    lamps = u_placing[10].rgb;
    glow = max(glow, u_placing[10].w);
#endif
    gl_Position = to_clip * vec4(position, 1.0);
    vec3 flash = flashlight(position, normal);
    float fog = (gl_Position.w - air.x) * air.y;
    v_air = fog_color;

#ifdef GROUND
    v_shade = vec4(color * 2.0, fog);
    v_lit = color * flash / (1.0 + flash);
    v_map = position.xz * to_ground.xy + to_ground.zw;
#else
    vec3 light = ambient(normal) + unpack_lamps(lamps) + flash;
    vec3 to_eye = normalize(eye.xyz - position);
    float grazing = 1.0 - max(dot(normal, to_eye), 0.0);
    vec3 sheen = sky_light.rgb * (a_normal.w * (0.06 + 0.4 * grazing * grazing * grazing));
    v_shade = vec4(mix(shoulder(color * expose(light) + sheen), color, glow), fog);
#ifdef SHADOWED
    float glint = max(dot(normal, normalize(to_eye + towards_sun.xyz)), 0.0);
    glint *= glint; glint *= glint; glint *= glint; glint *= glint;
    vec3 sun = sunlight(normal);
    sheen += min(sun * 3.0, sun_light.rgb) * (a_normal.w * glint * 0.45);
    vec3 lit = mix(shoulder(color * expose(light + sun) + sheen), color, glow);
#ifdef SUNLIT
    v_shade.rgb = lit;
#else
    v_lit = lit;
    v_map = (to_shadow * vec4(position + normal * (towards_sun.w * 1.5), 1.0)).xyz;
#endif
#endif
#ifdef PLACED
    v_air.w = u_placing[7].w;
    v_hides = u_placing[8].w;
#elif !defined(ALOFT)
    // Walls darken towards the ground, the higher up the stronger the contact; floors and lamps do not.
    bool spared = normal.y > 0.7 || glow > 0.5 || air.w <= 0.0;
    v_height = spared ? 1.0 : (position.y - air.z) * 0.4 / air.w;
#endif
#endif

#ifdef TEXTURED
    vec3 axis = abs(a_normal.xyz);
    vec2 along = axis.y >= max(axis.x, axis.z) ? a_position.xz : axis.x > axis.z ? a_position.zy : a_position.xy;
    v_picture = (along * u_placing[11].xy + u_placing[11].zw) * vec2(1.0, -1.0);
#endif
}

#else
uniform sampler2D u_picture, u_ground;
uniform sampler2DShadow u_shadows;
out vec4 o_color;

void main() {
#ifdef GROUND
    vec3 color = shoulder(v_shade.rgb * texture(u_ground, v_map.xy).rgb + v_lit.rgb);
#else
    vec3 color = v_shade.rgb;
#if defined(SHADOWED) && !defined(SUNLIT)
    color = mix(color, v_lit.rgb, texture(u_shadows, v_map));
#endif
#if !defined(PLACED) && !defined(ALOFT)
    float low = max(1.0 - abs(v_height), 0.0);
    color *= 1.0 - low * low * 0.3;
#endif
#endif
    float clear = 1.0 - clamp(v_shade.w, 0.0, 1.0);
    clear *= clear;
#ifdef PLACED
    vec4 surface = vec4(color, 1.0);
#ifdef TEXTURED
    surface *= texture(u_picture, v_picture);
#endif
    surface.a *= v_hides;
    o_color = vec4(mix(v_air.rgb * surface.a, surface.rgb, clear), surface.a) * v_air.w;
#else
    o_color = vec4(mix(v_air.rgb, color, clear), 1.0);
#endif
}
#endif
)";

// The outline of the scenery, from the sun or from above.
constexpr const char* kCaster = R"(
#ifdef VERTEX
layout(location = 0) in vec3 a_position;
void main() { gl_Position = to_clip * vec4(a_position, 1.0); }
#else
out vec4 o_color;
void main() { o_color = vec4(1.0); }
#endif
)";

// The light on the ground, halved so that it may pass 1. The picture holds the lamps, and the blotches in its alpha.
constexpr const char* kGroundLight = R"(
VARYING vec2 v_map;
#ifdef VERTEX
void main() {
    v_map = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    gl_Position = vec4(v_map * 2.0 - 1.0, 0.0, 1.0);
}
#else
uniform sampler2D u_picture, u_cover;
uniform sampler2DShadow u_shadows;
uniform vec2 u_cover_levels;
out vec4 o_color;

void main() {
    const vec2 taps[4] = vec2[4](vec2(0.9, 0.4), vec2(-0.4, 0.9), vec2(-0.9, -0.4), vec2(0.4, -0.9));
    vec2 place = (v_map - to_ground.zw) / to_ground.xy;
    float sun = 0.0, cover = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 near = place + taps[i] * towards_sun.w;
        sun += texture(u_shadows, (to_shadow * vec4(near.x, air.z + 0.1, near.y, 1.0)).xyz) / 4.0;
        cover += textureLod(u_cover, v_map + taps[i] * 0.15 * to_ground.xy, u_cover_levels.x).r / 8.0;
        cover += textureLod(u_cover, v_map + taps[i].yx * 0.6 * to_ground.xy, u_cover_levels.y).r / 8.0;
    }
    // The map's edge is stretched over all the ground beyond it, so everything fades out before that.
    vec2 margin = (0.5 - abs(v_map - 0.5)) / to_ground.xy;
    float inside = clamp(min(margin.x, margin.y) - 0.3, 0.0, 1.0);
    float open = 1.0 - min(cover * 2.0, 1.0) * air.w * inside;
    vec4 lamps = mix(vec4(0.0, 0.0, 0.0, 0.5), texture(u_picture, v_map), inside);

    const vec3 up = vec3(0.0, 1.0, 0.0);
    vec3 light = ambient(up) * open + (sunlight(up) * mix(1.0, sun, inside) + unpack_lamps(lamps.rgb)) * sqrt(open);
    o_color = vec4(expose(light) * (lamps.a * 0.5 + 0.75) * 0.5, 1.0);
}
#endif
)";

}  // namespace holdover::render::shaders
