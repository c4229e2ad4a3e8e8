/*
 * Hands the message to std::runtime_error, whose what() returns it.
 */
#include "engine/core/ContentError.h"

namespace engine {

ContentError::ContentError(const std::string& message) : std::runtime_error(message) {}

} // namespace engine
