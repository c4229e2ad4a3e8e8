#pragma once

#include <memory>
#include <stdexcept>

#include <spng.h>

namespace engine {

struct PngContextDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

// A PNG library context, freed with everything it allocated when it goes.
using PngContext = std::unique_ptr<spng_ctx, PngContextDeleter>;

// flags: 0 to decode, SPNG_CTX_ENCODER to encode. Throws std::bad_alloc when out of memory.
inline PngContext MakePngContext(int flags)
{
    PngContext context(spng_ctx_new(flags));
    if (context == nullptr) {
        throw std::bad_alloc();
    }
    return context;
}

} // namespace engine
