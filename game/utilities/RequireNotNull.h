#pragma once

#include <string>

#include "engine/core/NullReferenceError.h"

namespace Utilities {

// The helpers take scene objects by pointer and treat a null one as the programming error
// it is, instead of reaching through it.
template <class T>
void RequireNotNull(const T* argument, const char* what)
{
    if (argument == nullptr) {
        throw engine::NullReferenceError(std::string(what) + " is null");
    }
}

} // namespace Utilities
