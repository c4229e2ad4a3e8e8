/*
 * Hands the message to std::logic_error, whose what() then returns it.
 */
#include "engine/core/ProgrammingError.h"

namespace engine {

ProgrammingError::ProgrammingError(const std::string& message) : std::logic_error(message) {}

} // namespace engine
