#pragma once

#include <memory>

#include "engine/core/Object.h"

namespace engine {

// Wrap every call into game code in one (callbacks, event raises, routine steps). An object
// destroyed while any scope lives is dead at once (handlers run, Refs read null, lookups
// skip it) but its memory is freed only when the outermost scope ends, so the code still
// on the stack never runs on freed memory.
class CallbackScope {
public:
    CallbackScope();
    ~CallbackScope();
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;

    // Frees the object now, or when the outermost scope ends.
    static void Free(std::unique_ptr<Object> object);
};

} // namespace engine
