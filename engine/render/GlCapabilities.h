#pragma once

#include "engine/render/TextureFormat.h"

namespace engine {

// What one GL context can do beyond the GLES 3.0 core, as its extensions say.
struct GlCapabilities {
    // EXT_color_buffer_half_float, or EXT_color_buffer_float (which covers half floats too).
    bool renderToHalfFloat = false;
    // EXT_color_buffer_float.
    bool renderToFloat = false;
    // OES_texture_float_linear.
    bool filterFloat = false;
    // GL_MAX_SAMPLES: the most samples a multisampled renderbuffer may have.
    int maxSamples = 1;

    // Asks the context that is current on this thread.
    static GlCapabilities OfCurrentContext();

    bool CanRenderTo(TextureFormat format) const;
    bool CanFilter(TextureFormat format) const;
};

} // namespace engine
