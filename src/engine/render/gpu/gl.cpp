#include "engine/render/gpu/gl.h"

#include <algorithm>

#include "engine/core/fault.h"
#include "engine/render/frame.h"

namespace holdover::render {
namespace {

constexpr const char* kPreamble = R"(#version 300 es
precision highp float;
precision highp sampler2D;
precision highp sampler2DShadow;
)";

void attach_stage(GLuint program, GLenum stage, const std::string& source) {
    const char* parts[] = {kPreamble,
                           stage == GL_VERTEX_SHADER ? "#define VERTEX\n#define VARYING out\n" : "#define VARYING in\n",
                           source.c_str()};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, std::size(parts), parts, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    char complaint[1024] = "";
    glGetShaderInfoLog(shader, sizeof complaint, nullptr, complaint);
    glAttachShader(program, shader);
    glDeleteShader(shader);
    if (!compiled) fault(std::string("a shader does not compile: ") + complaint);
}

bool compiled_since_release = false;

void set_parameters(std::initializer_list<GLenum> names, GLint value) {
    for (const GLenum name : names) glTexParameteri(GL_TEXTURE_2D, name, value);
}

// Each portion under way holds on to its memory, and to the textures it used, long after it is done. So only this many
// are: handing over one more first waits for the oldest.
constexpr int kPortionsUnderWay = 3;
using Fences = std::array<GLsync, kPortionsUnderWay>;

// Fences after the portions handed over, oldest first.
struct UnderWay {
    UnderWay() = default;
    UnderWay(const UnderWay&) = delete;
    ~UnderWay() {
        for (const GLsync fence : fences)
            if (fence) glDeleteSync(fence);
    }

    Fences fences{};
};

void hand_over() {
    static ContextLocal<UnderWay> under_way;
    Fences& fences = under_way.get().fences;
    std::ranges::rotate(fences, fences.begin() + 1);
    if (const GLsync oldest = std::exchange(fences.back(), glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0))) {
        glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(oldest);
    }
    glFlush();
}

}  // namespace

void VertexArray::lay_out(const Buffer& vertices, int stride, std::initializer_list<Attribute> attributes) const {
    bind();
    glBindBuffer(GL_ARRAY_BUFFER, vertices.id());
    GLuint location = 0;
    for (const auto& [count, type, offset] : attributes) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location++, count, type, type != GL_FLOAT, stride, reinterpret_cast<void*>(offset));
    }
}

Texture::Texture(GLenum format, int width, int height, const void* pixels) {
    const bool depth = format == GL_DEPTH_COMPONENT16;
    const GLenum channels = depth ? GL_DEPTH_COMPONENT : format == GL_R8 ? GL_RED : GL_RGBA;
    bind();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, channels, depth ? GL_UNSIGNED_SHORT : GL_UNSIGNED_BYTE,
                 pixels);
    set_parameters({GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}, GL_LINEAR);
    set_parameters({GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}, GL_CLAMP_TO_EDGE);
    if (depth) set_parameters({GL_TEXTURE_COMPARE_MODE}, GL_COMPARE_REF_TO_TEXTURE);
}

void Texture::make_mipmaps() const {
    bind();
    glGenerateMipmap(GL_TEXTURE_2D);
    set_parameters({GL_TEXTURE_MIN_FILTER}, GL_LINEAR_MIPMAP_NEAREST);
}

void Texture::make_tile() const {
    make_mipmaps();
    set_parameters({GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}, GL_REPEAT);
}

void Texture::bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, id());
}

Target::Target(int width, int height, int samples) : width_(width), height_(height) {
    bind();
    const auto attach = [&](GLuint buffer, GLenum format, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };
    attach(color_.id(), GL_RGBA8, GL_COLOR_ATTACHMENT0);
    attach(depth_.id(), GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
}

Target::Target(const Texture& texture, GLenum attachment, int width, int height) : width_(width), height_(height) {
    bind();
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture.id(), 0);
}

void Target::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, id());
    glViewport(0, 0, width_, height_);
}

Program::Program(const std::string& source) : id_(glCreateProgram()) {
    compiled_since_release = true;
    attach_stage(id_, GL_VERTEX_SHADER, source);
    attach_stage(id_, GL_FRAGMENT_SHADER, source);
    glLinkProgram(id_);
    GLint linked = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &linked);
    if (!linked) {
        char complaint[1024] = "";
        glGetProgramInfoLog(id_, sizeof complaint, nullptr, complaint);
        fault(std::string("a shader does not link: ") + complaint);
    }
    use();
    glUniform1i(uniform("u_shadows"), ShadowUnit);
    glUniform1i(uniform("u_ground"), GroundUnit);
    glUniform1i(uniform("u_cover"), CoverUnit);
}

void release_compiler() {
    if (std::exchange(compiled_since_release, false)) glReleaseShaderCompiler();
}

void set_surface(Surface surface) {
    const auto enable = [](GLenum feature, bool on) { on ? glEnable(feature) : glDisable(feature); };
    enable(GL_BLEND, surface != Surface::Solid);
    enable(GL_DEPTH_TEST, surface != Surface::Overlay);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(surface == Surface::Solid);
}

// The software rasteriser transforms triangles on this thread, and its other threads fill them only after a flush.
// Handing them over in portions lets both work at once, which saves about a quarter of a level's frame.
void draw_triangles(int count) {
    // In triangles.
    constexpr int kPortion = 3000;
    const bool in_portions = frame::is_software_rasteriser();
    // Those drawn since the last portion was handed over, in this draw or in those before it.
    static int waiting = 0;
    for (int first = 0; first < count;) {
        const int share = in_portions ? std::min(count - first, kPortion) : count;
        glDrawElements(GL_TRIANGLES, 3 * share, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(3 * first * sizeof(std::uint32_t)));
        first += share;
        if (in_portions && (waiting += share) >= kPortion) {
            hand_over();
            waiting = 0;
        }
    }
}

// The software rasteriser reuses its finished scenes lowest first, and only then lets go of the textures that a scene
// sampled. Layers drawn while the 3D work is still under way land in a scene that is seldom reused, which can keep a
// deleted full-screen picture for many levels. Once the work before them is done, they land in the first scene.
void settle_before_layer() {
    if (frame::is_software_rasteriser()) glFinish();
}

void draw_screen_quad() {
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace holdover::render
