#pragma once

#include <stdexcept>

namespace engine {

// The desktop edition could not open its window (no display, or no GLES 3.0 on it); the
// program says so in one line and exits with code 1.
class WindowUnavailableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
