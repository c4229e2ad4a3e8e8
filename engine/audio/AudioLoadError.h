#pragma once

#include <stdexcept>
#include <string_view>

namespace engine {

// Audio data that could not be read or decoded; the message names the source and the fault.
class AudioLoadError : public std::runtime_error {
public:
    AudioLoadError(std::string_view source, std::string_view problem);
};

} // namespace engine
