#pragma once

#include <GLES3/gl3.h>

namespace engine {

// Owns one GL object name and deletes it, with the call its kind needs, when it goes.
// Move-only, so every wrapper that holds one is move-only for free.
class GlObject {
public:
    using Deleter = void (*)(GLuint name);

    GlObject() = default;
    // Takes ownership of a name made elsewhere (programs, shaders).
    GlObject(GLuint name, Deleter deleter) noexcept;
    GlObject(GlObject&& other) noexcept;
    GlObject& operator=(GlObject&& other) noexcept;
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;
    ~GlObject();

    static GlObject NewBuffer();
    static GlObject NewVertexArray();
    static GlObject NewTexture();
    static GlObject NewFramebuffer();
    static GlObject NewRenderbuffer();

    GLuint Name() const noexcept { return name_; }

private:
    void Release() noexcept;

    GLuint name_ = 0;
    Deleter deleter_ = nullptr;
};

} // namespace engine
