#pragma once

#include "engine/core/Lifecycle.h"

namespace engine {

// While it lives, new behaviours wait; when the outermost one ends, they get Awake and
// OnEnable (see Lifecycle). Build a whole tree inside one so every Awake sees all of it.
class CreationBatch {
public:
    CreationBatch() { Lifecycle::BeginBatch(); }
    ~CreationBatch() { Lifecycle::EndBatch(); }
    CreationBatch(const CreationBatch&) = delete;
    CreationBatch& operator=(const CreationBatch&) = delete;
};

} // namespace engine
