#pragma once

#include <filesystem>
#include <string>

namespace engine {

struct ResourceKind;

// The file a resource path was found in.
struct ResourceFile {
    std::string path; // as asked for: "Levels/Forest"
    std::string extension; // ".json"
    std::filesystem::path file; // where it lies
    const ResourceKind* kind = nullptr;

    // How messages and content errors name it: "Resources/Levels/Forest.json".
    std::string Source() const { return "Resources/" + path + extension; }
    // The last name of the path: "Forest".
    std::string Name() const { return path.substr(path.rfind('/') + 1); }
};

} // namespace engine
