#include "engine/render/RenderTarget.h"

#include "engine/render/Image.h"

#include <sstream>
#include <stdexcept>

namespace engine {

RenderTarget::RenderTarget(int width, int height)
    : color_(width, height, TextureFilter::Bilinear, TextureWrap::Clamp),
      depth_(GlObject::NewRenderbuffer()),
      framebuffer_(GlObject::NewFramebuffer())
{
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.Name());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.Name(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.Name());
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        std::ostringstream message;
        message << "a " << width << "x" << height << " render target is incomplete (GL status 0x" << std::hex
                << status << ")";
        throw std::runtime_error(message.str());
    }
}

void RenderTarget::Bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Name());
    glViewport(0, 0, Width(), Height());
}

Image RenderTarget::ReadPixels() const
{
    Image image(Width(), Height());
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Name());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width(), Height(), GL_RGBA, GL_UNSIGNED_BYTE, image.Bytes().data());
    image.FlipVertically();
    return image;
}

} // namespace engine
