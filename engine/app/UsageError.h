#pragma once

#include <stdexcept>

namespace engine {

// Bad command-line arguments or a bad file named by one; the program exits with code 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
