#pragma once

#include <exception>
#include <stdexcept>

#include "engine/core/CallbackScope.h"
#include "engine/core/Log.h"

namespace engine {

// Runs a call into game code inside a CallbackScope; what it throws is logged as an exception
// and goes no further.
template <class Function>
void CallGameCode(Function&& function)
{
    const CallbackScope scope;
    try {
        function();
    } catch (const std::exception& exception) {
        Log::Exception(exception);
    } catch (...) {
        Log::Exception(std::runtime_error("game code threw something that is not an exception"));
    }
}

} // namespace engine
