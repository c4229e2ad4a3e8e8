#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <cstddef>
#include <variant>
#include <vector>

namespace engine {

// The GL work of one frame as FrameCapture recorded it: every draw with the program, vertex
// array, uniform values, textures and fixed-function state it ran with, every clear, buffer
// and texture upload and multisample resolve, in order. Replay issues the same work again
// with plain GL calls and no engine code in between, into the GL objects the frame used, so
// those objects must still exist (nothing may have been drawn or destroyed since).
class CapturedFrame {
public:
    // The fixed-function state a draw or clear ran in.
    struct State {
        GLint framebuffer = 0;
        std::array<GLint, 4> viewport{};
        GLboolean scissorTest = GL_FALSE;
        std::array<GLint, 4> scissor{};
        GLboolean depthTest = GL_FALSE;
        GLint depthFunc = GL_LESS;
        GLboolean depthMask = GL_TRUE;
        GLboolean blend = GL_FALSE;
        std::array<GLint, 4> blendFunc{};
        GLboolean cullFace = GL_FALSE;
        GLint cullMode = GL_BACK;
        GLint frontFace = GL_CCW;
        std::array<GLboolean, 4> colorMask{};
        GLboolean stencilTest = GL_FALSE;
        // Function, reference, value mask, fail, depth-fail and pass operations, write mask.
        std::array<GLint, 7> stencil{};
        GLboolean polygonOffsetFill = GL_FALSE;
        std::array<GLfloat, 2> polygonOffset{};

        bool operator==(const State&) const = default;
    };

    // One uniform location's value (an array uniform has one a element).
    struct Uniform {
        GLint location = -1;
        GLenum type = 0;
        std::vector<GLfloat> floats;
        std::vector<GLint> ints;
    };

    struct BoundTexture {
        GLuint unit = 0;
        GLuint texture = 0;
    };

    struct Draw {
        State state;
        GLuint program = 0;
        GLuint vertexArray = 0;
        bool indexed = true;
        GLsizei count = 0;
        // The first vertex, or the byte offset of the first index.
        GLintptr first = 0;
        std::vector<Uniform> uniforms;
        std::vector<BoundTexture> textures;
        // The values attributes without an array read.
        std::vector<std::array<GLfloat, 4>> currentAttributes;
    };

    struct Clear {
        State state;
        GLbitfield buffers = 0;
        std::array<GLfloat, 4> color{};
        GLfloat depth = 1.0f;
        GLint stencil = 0;
    };

    struct BufferUpload {
        GLenum target = GL_ARRAY_BUFFER;
        GLuint buffer = 0;
        GLenum usage = GL_STATIC_DRAW;
        std::vector<std::byte> bytes;
    };

    // Of the whole of level 0.
    struct TextureUpload {
        GLuint texture = 0;
        GLsizei width = 0;
        GLsizei height = 0;
        GLenum format = GL_RGBA;
        GLenum type = GL_UNSIGNED_BYTE;
        GLint alignment = 4;
        std::vector<std::byte> bytes;
    };

    struct Resolve {
        GLuint from = 0;
        GLuint to = 0;
        GLsizei width = 0;
        GLsizei height = 0;
    };

    using Step = std::variant<Draw, Clear, BufferUpload, TextureUpload, Resolve>;

    void Add(Step step) { steps_.push_back(std::move(step)); }
    const std::vector<Step>& Steps() const { return steps_; }
    std::size_t DrawCount() const;

    // With the context the frame was drawn in current.
    void Replay() const;

private:
    std::vector<Step> steps_;
};

} // namespace engine
