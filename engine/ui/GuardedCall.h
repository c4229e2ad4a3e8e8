#pragma once

#include <exception>
#include <stdexcept>

#include "engine/core/CallbackScope.h"
#include "engine/core/Log.h"

namespace engine {

// Calls into game code inside a callback scope; whatever it throws is logged as an
// exception and the caller goes on.
template <class Function>
void GuardedCall(Function function)
{
    const CallbackScope scope;
    try {
        function();
    } catch (const std::exception& exception) {
        Log::Exception(exception);
    } catch (...) {
        Log::Exception(std::runtime_error("UI code threw something that is not an exception"));
    }
}

} // namespace engine
