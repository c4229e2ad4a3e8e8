#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A misuse the system treats as a bug (an unimplemented virtual operation, a second
// singleton, sampling an empty list). The engine's callback dispatch catches it and logs
// it with type exception; nothing else should catch it.
class ProgrammingError : public std::logic_error {
public:
    explicit ProgrammingError(const std::string& message);
};

} // namespace engine
