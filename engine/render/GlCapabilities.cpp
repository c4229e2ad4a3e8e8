/*
 * Asks the current GL context for its extensions and sample limit once, then answers from the
 * stored flags which texture formats can be rendered to or filtered. The two format questions make
 * no GL calls, so they need no context.
 */
#include "engine/render/GlCapabilities.h"

#include <algorithm>
#include <string_view>

namespace engine {

namespace {

bool HasExtension(std::string_view wanted)
{
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint index = 0; index < count; ++index) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(index)));
        // Whole names are compared, so an extension whose name merely begins with the wanted one
        // does not count.
        if (name != nullptr && wanted == name) {
            return true;
        }
    }
    return false;
}

} // namespace

GlCapabilities GlCapabilities::OfCurrentContext()
{
    GlCapabilities capabilities;
    capabilities.renderToFloat = HasExtension("GL_EXT_color_buffer_float");
    capabilities.renderToHalfFloat = capabilities.renderToFloat || HasExtension("GL_EXT_color_buffer_half_float");
    capabilities.filterFloat = HasExtension("GL_OES_texture_float_linear");
    GLint samples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &samples);
    // Keeps the limit at one or more, so it can serve as the upper bound of a clamp starting at 1.
    capabilities.maxSamples = std::max(samples, 1);
    return capabilities;
}

bool GlCapabilities::CanRenderTo(TextureFormat format) const
{
    switch (format) {
    case TextureFormat::RGBA16F: return renderToHalfFloat;
    case TextureFormat::RGBA32F: return renderToFloat;
    case TextureFormat::RGBA8:
    case TextureFormat::Depth24: return true;
    }
    return false;
}

bool GlCapabilities::CanFilter(TextureFormat format) const
{
    switch (format) {
    case TextureFormat::RGBA32F: return filterFloat;
    case TextureFormat::Depth24: return false;
    case TextureFormat::RGBA8:
    case TextureFormat::RGBA16F: return true;
    }
    return false;
}

} // namespace engine
