/*
 * Builds an offscreen framebuffer and provides its colour or depth as a texture. A multisampled
 * target draws into renderbuffers, and Resolve blits their colour into color_ through a second
 * framebuffer. The flag unresolved_ links the two: Bind sets it, since drawing is expected to
 * follow, and Sampled and ReadPixels have Resolve act on it. Drawing after a resolve without
 * calling Bind again would therefore leave the texture stale.
 */
#include "engine/render/RenderTarget.h"

#include "engine/core/ProgrammingError.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Image.h"

#include <array>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {

// The state that making or resolving a target disturbs, put back when it goes. The scissor
// test and write masks are off meanwhile, so clears and blits cover the whole target.
class SavedState {
public:
    SavedState()
    {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer_);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer_);
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &renderbuffer_);
        glGetIntegerv(GL_VIEWPORT, viewport_.data());
        scissor_ = glIsEnabled(GL_SCISSOR_TEST);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask_);
        glGetBooleanv(GL_COLOR_WRITEMASK, colorMask_.data());
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor_.data());
        glGetFloatv(GL_DEPTH_CLEAR_VALUE, &clearDepth_);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;
    // Runs on exceptions too, so a constructor that fails in CheckComplete still leaves the
    // caller's bindings as they were.
    ~SavedState()
    {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer_));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer_));
        glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(renderbuffer_));
        glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
        // No disable is needed in the other case, because the constructor already turned the test
        // off.
        if (scissor_ == GL_TRUE) {
            glEnable(GL_SCISSOR_TEST);
        }
        glDepthMask(depthMask_);
        glColorMask(colorMask_[0], colorMask_[1], colorMask_[2], colorMask_[3]);
        glClearColor(clearColor_[0], clearColor_[1], clearColor_[2], clearColor_[3]);
        glClearDepthf(clearDepth_);
    }

private:
    GLint drawFramebuffer_ = 0;
    GLint readFramebuffer_ = 0;
    GLint renderbuffer_ = 0;
    std::array<GLint, 4> viewport_{};
    GLboolean scissor_ = GL_FALSE;
    GLboolean depthMask_ = GL_TRUE;
    std::array<GLboolean, 4> colorMask_{};
    std::array<GLfloat, 4> clearColor_{};
    GLfloat clearDepth_ = 1.0f;
};

RenderTargetFormat DefaultFormat(int width, int height)
{
    RenderTargetFormat format;
    format.width = width;
    format.height = height;
    return format;
}

// Tests whichever framebuffer is bound, so the one in question must be bound first.
void CheckComplete(const RenderTargetFormat& format)
{
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        std::ostringstream message;
        message << "a " << format.width << "x" << format.height << " render target is incomplete (GL status 0x"
                << std::hex << status << ")";
        throw std::runtime_error(message.str());
    }
}

void CheckShape(const RenderTargetFormat& format)
{
    if (format.width <= 0 || format.height <= 0) {
        throw ProgrammingError("a render target needs a positive size, not " + std::to_string(format.width) + "x" +
                               std::to_string(format.height));
    }
    // This rule lets Sampled and SampledTexture fall back to depthTexture_ without a check
    // whenever color_ is empty.
    if (!format.color && format.depth != RenderTargetDepth::Texture) {
        throw ProgrammingError("a render target without colour needs a depth texture");
    }
    // Resolve copies colour alone, so multisampled depth would have no way into a texture.
    if (format.samples > 1 && (!format.color || format.depth == RenderTargetDepth::Texture)) {
        throw ProgrammingError("a multisampled render target needs colour and cannot sample its depth");
    }
}

GlObject NewRenderbuffer(GLenum internalFormat, const RenderTargetFormat& format)
{
    GlObject buffer = GlObject::NewRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Name());
    // A count of 0 asks for ordinary single-sampled storage, so samples of 0 or 1 give 0 and 4
    // stays 4. Colour and depth buffers both come through here, which keeps their counts equal, as
    // a complete framebuffer requires.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, format.samples > 1 ? format.samples : 0, internalFormat,
                                     format.width, format.height);
    return buffer;
}

} // namespace

RenderTarget::RenderTarget(int width, int height) : RenderTarget(DefaultFormat(width, height)) {}

RenderTarget::RenderTarget(const RenderTargetFormat& format) : format_(format)
{
    CheckShape(format_);
    const SavedState saved;
    framebuffer_ = GlObject::NewFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Name());
    AttachColor();
    AttachDepth();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Name());
    CheckComplete(format_);
    // New storage has undefined contents, so the target starts as transparent black at the
    // farthest depth.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepthf(1.0f);
    const GLbitfield colorBit = format_.color ? GL_COLOR_BUFFER_BIT : 0;
    const GLbitfield depthBit = format_.depth != RenderTargetDepth::None ? GL_DEPTH_BUFFER_BIT : 0;
    glClear(colorBit | depthBit);
    // The clear reached the multisampled buffers and not color_, so even a target nobody has drawn
    // into needs a resolve before it is sampled.
    unresolved_ = Multisampled();
}

void RenderTarget::Bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Name());
    glViewport(0, 0, Width(), Height());
    unresolved_ = Multisampled();
}

Image RenderTarget::ReadPixels() const
{
    // An absent colour format compares unequal as well, so depth targets are refused here too.
    if (format_.color != TextureFormat::RGBA8) {
        throw ProgrammingError("only an RGBA8 render target reads back as an image");
    }
    Resolve();
    Image image(Width(), Height());
    // glReadPixels cannot read a multisampled framebuffer, so the resolved copy is read instead.
    glBindFramebuffer(GL_FRAMEBUFFER, Multisampled() ? resolveFramebuffer_.Name() : framebuffer_.Name());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width(), Height(), GL_RGBA, GL_UNSIGNED_BYTE, image.Bytes().data());
    image.FlipVertically();
    // Leaves this target bound with its full viewport, not whatever was bound before. It also
    // marks a multisampled target unresolved, so the next Sampled blits again.
    Bind();
    return image;
}

const Texture2D& RenderTarget::Sampled() const
{
    Resolve();
    return color_ ? *color_ : *depthTexture_;
}

void RenderTarget::SetFilter(TextureFilter filter)
{
    if (!format_.color) {
        return; // depth textures are point-sampled
    }
    format_.filter = filter;
    SampledTexture().SetFilter(filter);
}

void RenderTarget::SetWrap(TextureWrap wrap)
{
    format_.wrap = wrap;
    SampledTexture().SetWrap(wrap);
}

void RenderTarget::AttachColor()
{
    if (!format_.color) {
        return;
    }
    // The sampled texture is made in both cases. With one sample it is drawn into directly;
    // otherwise it is the destination of the resolve.
    color_.emplace(Width(), Height(), *format_.color, format_.filter, format_.wrap);
    if (!Multisampled()) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_->Name(), 0);
        return;
    }
    resolveFramebuffer_ = GlObject::NewFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_.Name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_->Name(), 0);
    CheckComplete(format_);
    // Back to the drawing framebuffer, so the renderbuffer below and the depth attached next go to
    // it and not to the resolve one.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Name());
    colorBuffer_ = NewRenderbuffer(GlFormatOf(*format_.color).internalFormat, format_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_.Name());
}

void RenderTarget::AttachDepth()
{
    switch (format_.depth) {
    case RenderTargetDepth::None: break;
    case RenderTargetDepth::Buffer:
        // With stencil, which UI masks draw into.
        depthBuffer_ = NewRenderbuffer(GL_DEPTH24_STENCIL8, format_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_.Name());
        break;
    case RenderTargetDepth::Texture:
        // Depth textures are not filterable in GLES 3.0.
        format_.filter = TextureFilter::Point;
        depthTexture_.emplace(Width(), Height(), TextureFormat::Depth24, format_.filter, format_.wrap);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture_->Name(), 0);
        break;
    }
}

void RenderTarget::Resolve() const
{
    if (!unresolved_) {
        return;
    }
    // Restores the bindings afterwards, so a target can be sampled in the middle of drawing into
    // another.
    const SavedState saved;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.Name());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_.Name());
    if (FrameCapture::Recording()) {
        FrameCapture::OnResolve(framebuffer_.Name(), resolveFramebuffer_.Name(), Width(), Height());
    }
    // GLES requires identical source and destination rectangles when resolving samples, so any
    // scaling has to happen in a later draw.
    glBlitFramebuffer(0, 0, Width(), Height(), 0, 0, Width(), Height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    unresolved_ = false;
}

// Skips the resolve, because filter and wrap settings do not depend on the texture's contents.
Texture2D& RenderTarget::SampledTexture()
{
    return color_ ? *color_ : *depthTexture_;
}

} // namespace engine
