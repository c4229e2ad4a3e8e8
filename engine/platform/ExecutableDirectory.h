#pragma once

#include <filesystem>

namespace engine {

// The folder holding the running executable, however it was started.
class ExecutableDirectory {
public:
    // Throws when the system cannot tell.
    static std::filesystem::path Path();
};

} // namespace engine
