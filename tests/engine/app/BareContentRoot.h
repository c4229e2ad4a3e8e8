#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/TemporaryDirectory.h"

namespace engine::test {

// An authored content root with the shipped shaders and an empty main scene, for runs that
// test the editions themselves rather than the game the shipped main scene starts.
class BareContentRoot {
public:
    BareContentRoot()
    {
        std::filesystem::copy(std::filesystem::path(PENMARROW_SOURCE_DIR) / "assets/Shaders", directory_.Path() / "Shaders",
                              std::filesystem::copy_options::recursive);
        const std::filesystem::path scene = directory_.Path() / "Scenes/MainScene.json";
        std::filesystem::create_directories(scene.parent_path());
        std::ofstream(scene) << R"({ "roots": [] })";
    }

    const std::filesystem::path& Path() const { return directory_.Path(); }
    // The command-line option that runs on this root.
    std::string Option() const { return "--assets " + Path().string(); }

private:
    TemporaryDirectory directory_;
};

} // namespace engine::test
