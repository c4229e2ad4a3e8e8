#pragma once

#include <exception>
#include <stdexcept>

#include "engine/core/CallbackScope.h"
#include "engine/core/Log.h"

namespace engine {

// Calls into game code from the physics: inside a CallbackScope, logging whatever it throws.
template <class Call>
void GuardedCall(Call&& call)
{
    const CallbackScope scope;
    try {
        call();
    } catch (const std::exception& exception) {
        Log::Exception(exception);
    } catch (...) {
        Log::Exception(std::runtime_error("a physics callback threw something that is not an exception"));
    }
}

} // namespace engine
