#pragma once

#include <filesystem>

namespace Vornik {

// Places files in the application's persistent data folder.
class SaveDataPathUtil {
public:
    static std::filesystem::path GetFolderPath();
    // A rooted path is returned unchanged.
    static std::filesystem::path MakeFullPath(const std::filesystem::path& relativePath);
};

} // namespace Vornik
