/*
 * Ties a GL name to the function that deletes it, so that destruction or move assignment frees it
 * exactly once. Name 0 means nothing is owned. Making and deleting a name both need its context to
 * be current.
 */
#include "engine/render/GlObject.h"

#include <utility>

namespace engine {

GlObject::GlObject(GLuint name, Deleter deleter) noexcept : name_(name), deleter_(deleter) {}

// Leaves the source with name 0, so its destructor deletes nothing.
GlObject::GlObject(GlObject&& other) noexcept
    : name_(std::exchange(other.name_, 0)), deleter_(std::exchange(other.deleter_, nullptr))
{
}

GlObject& GlObject::operator=(GlObject&& other) noexcept
{
    // Without this test a self-move would delete the name it is meant to keep.
    if (this != &other) {
        Release();
        name_ = std::exchange(other.name_, 0);
        deleter_ = std::exchange(other.deleter_, nullptr);
    }
    return *this;
}

GlObject::~GlObject()
{
    Release();
}

// The glGen*/glDelete* pairs take arrays; these make and free one name each.
GlObject GlObject::NewBuffer()
{
    GLuint name = 0;
    glGenBuffers(1, &name);
    // The lambda captures nothing, which is what lets it convert to the plain function pointer
    // Deleter.
    return GlObject(name, [](GLuint doomed) { glDeleteBuffers(1, &doomed); });
}

GlObject GlObject::NewVertexArray()
{
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return GlObject(name, [](GLuint doomed) { glDeleteVertexArrays(1, &doomed); });
}

GlObject GlObject::NewTexture()
{
    GLuint name = 0;
    glGenTextures(1, &name);
    return GlObject(name, [](GLuint doomed) { glDeleteTextures(1, &doomed); });
}

GlObject GlObject::NewFramebuffer()
{
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    return GlObject(name, [](GLuint doomed) { glDeleteFramebuffers(1, &doomed); });
}

GlObject GlObject::NewRenderbuffer()
{
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    return GlObject(name, [](GLuint doomed) { glDeleteRenderbuffers(1, &doomed); });
}

void GlObject::Release() noexcept
{
    if (name_ != 0 && deleter_ != nullptr) {
        deleter_(name_);
    }
    name_ = 0;
}

} // namespace engine
