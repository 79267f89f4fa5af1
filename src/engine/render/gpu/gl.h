#pragma once

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "platform/context_local.h"

// Owners of GL objects. Each is made on first use, so an unused one needs no context. One that is kept from frame to
// frame is held in a ContextLocal, which lets go of it before its context ends.
namespace holdover::render {

using Bytes4 = std::array<std::uint8_t, 4>;

inline Bytes4 to_bytes(Vec4 value) {
    const Vec4 scaled = glm::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f;
    return {std::uint8_t(scaled.x), std::uint8_t(scaled.y), std::uint8_t(scaled.z), std::uint8_t(scaled.w)};
}
inline Vec3 rgb(Color color) {
    return {color.r, color.g, color.b};
}
// Light adds up in linear terms; a gamma of 2 stands in for sRGB's.
inline Vec3 linear(Color color) {
    return rgb(color) * rgb(color);
}

template <auto Generate, auto Delete>
class Name {
public:
    Name() = default;
    Name(Name&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    Name& operator=(Name&& other) noexcept {
        std::swap(id_, other.id_);
        return *this;
    }
    ~Name() {
        if (id_) Delete(1, &id_);
    }

    GLuint id() const {
        if (!id_) Generate(1, &id_);
        return id_;
    }
    explicit operator bool() const { return id_ != 0; }

private:
    mutable GLuint id_ = 0;
};

class Buffer : public Name<glGenBuffers, glDeleteBuffers> {
public:
    // Leaves it bound to `target`.
    template <class T>
    void fill(GLenum target, const std::vector<T>& items, GLenum usage = GL_STATIC_DRAW) const {
        glBindBuffer(target, id());
        glBufferData(target, items.size() * sizeof(T), items.data(), usage);
    }
};

// Refilled as often as every draw: it keeps its storage, and grows only when what it is given outgrows it.
class StreamBuffer {
public:
    // Leaves it bound to `target`.
    template <class T>
    void fill(GLenum target, const std::vector<T>& items) {
        const std::size_t bytes = items.size() * sizeof(T);
        glBindBuffer(target, buffer_.id());
        if (bytes > room_) {
            room_ = std::max(bytes, 2 * room_);
            glBufferData(target, room_, nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(target, 0, bytes, items.data());
    }

private:
    Buffer buffer_;
    // In bytes.
    std::size_t room_ = 0;
};

class VertexArray : public Name<glGenVertexArrays, glDeleteVertexArrays> {
public:
    // Whole-number types are normalised.
    struct Attribute {
        int count;
        GLenum type;
        std::size_t offset;
    };
    // Attributes take the locations 0, 1, 2 and so on. Leaves it bound.
    void lay_out(const Buffer& vertices, int stride, std::initializer_list<Attribute> attributes) const;
    void bind() const { glBindVertexArray(id()); }
};

// Bilinear and clamped at its edges, unless made a tile.
class Texture : public Name<glGenTextures, glDeleteTextures> {
public:
    Texture() = default;
    // `format` is GL_RGBA8, GL_R8 or GL_DEPTH_COMPONENT16; a depth texture compares.
    Texture(GLenum format, int width, int height, const void* pixels = nullptr);

    void make_mipmaps() const;
    void make_tile() const;
    void bind(int unit = 0) const;
};

// Somewhere to draw other than the window.
class Target {
public:
    Target() = default;
    // With colour and depth of its own.
    Target(int width, int height, int samples);
    Target(const Texture& texture, GLenum attachment, int width, int height);

    GLuint id() const { return framebuffer_.id(); }
    // Also sets the viewport.
    void bind() const;
    bool has_size(int width, int height) const { return width == width_ && height == height_; }

private:
    Name<glGenFramebuffers, glDeleteFramebuffers> framebuffer_;
    Name<glGenRenderbuffers, glDeleteRenderbuffers> color_, depth_;
    int width_ = 0, height_ = 0;
};

// Texture units; a shader's samplers are called u_picture, u_shadows, u_ground and u_cover.
enum Unit { PictureUnit, ShadowUnit, GroundUnit, CoverUnit };

// One source holds both stages, told apart by VERTEX; VARYING is `out` in the one and `in` in the other.
class Program {
public:
    explicit Program(const std::string& source);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() { glDeleteProgram(id_); }
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_;
};

// The driver builds its library of built-in shader functions, some 6.5 MB, for the first shader it compiles, and keeps
// it until told to let go. Programs are made in bursts, on the first frames of a scene, so it is let go after each
// frame that made one: building it again costs a few milliseconds.
void release_compiler();

// Solid writes depth; Translucent tests it and blends premultiplied colour; Overlay only blends.
enum class Surface { Solid, Translucent, Overlay };
void set_surface(Surface surface);

// From the bound buffer of 32-bit indices.
void draw_triangles(int count);
// Before a 2D layer is drawn over a 3D one.
void settle_before_layer();

// Covers the viewport, for a vertex shader that works from gl_VertexID.
void draw_screen_quad();

}  // namespace holdover::render
