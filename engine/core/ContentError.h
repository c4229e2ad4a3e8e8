#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A content file (template, scene, data asset) that cannot be read or written as it
// stands. The message names the file, the object and the field.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& message);
};

} // namespace engine
