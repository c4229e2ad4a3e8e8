#include "engine/audio/AudioLoadError.h"

#include <string>

namespace engine {

// Joins both parts into one message, such as "door.wav: cannot be opened".
AudioLoadError::AudioLoadError(std::string_view source, std::string_view problem)
    : std::runtime_error(std::string(source) + ": " + std::string(problem))
{
}

} // namespace engine
