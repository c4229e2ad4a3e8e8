#pragma once

#include "engine/core/ProgrammingError.h"

namespace engine {

// Reaching through a Ref that is unset or whose object is destroyed.
class NullReferenceError : public ProgrammingError {
public:
    using ProgrammingError::ProgrammingError;
};

} // namespace engine
