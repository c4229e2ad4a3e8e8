#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// What a routine belongs to. Its routines stop when the object is destroyed or when
// isActive (if given) answers false; a routine never resumes after either.
struct RoutineOwner {
    Ref<const Object> object;
    std::function<bool()> isActive;
};

} // namespace engine
