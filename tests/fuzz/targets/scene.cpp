// Scenes, loaded from a scene file beside the project's own resources. Contract:
// SceneManager::LoadScene throws nothing; a file it cannot load gives no scene and changes
// nothing, and a scene it loads unloads again.
#include <filesystem>
#include <memory>

#include "engine/assets/ContentRoots.h"
#include "engine/assets/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Files.h"
#include "engine/platform/TemporaryDirectory.h"
#include "fuzz/FuzzTarget.h"

namespace {

// A root of its own for the scene file; its resources are the project's.
const std::filesystem::path& SceneRoot()
{
    static const auto root = [] {
        auto directory = std::make_unique<TemporaryDirectory>();
        std::filesystem::create_directory(directory->Path() / "Scenes");
        std::filesystem::create_directory_symlink(engine::ContentRoots::Authored() / "Resources",
                                                  directory->Path() / "Resources");
        return directory;
    }();
    return root->Path();
}

void Run(std::span<const std::uint8_t> input)
{
    const std::filesystem::path previousRoot = engine::ContentRoots::Authored();
    engine::ContentRoots::SetAuthored(SceneRoot());
    FuzzTarget::Check(engine::Files::WriteAllBytes(SceneRoot() / "Scenes/Fuzz.json", input).succeeded,
                      "the scene file is written");
    const int scenesBefore = engine::SceneManager::SceneCount();
    engine::Scene* scene = engine::SceneManager::LoadScene("Fuzz", engine::LoadSceneMode::Additive);
    if (scene) {
        FuzzTarget::Check(engine::SceneManager::UnloadSceneAsync(scene) != nullptr, "a loaded scene unloads");
        engine::Resources::PumpAsync();
    }
    FuzzTarget::Check(engine::SceneManager::SceneCount() == scenesBefore, "no scene is left behind");
    engine::ContentRoots::SetAuthored(previousRoot);
}

const FuzzTarget::Registration registration("scene", Run);

} // namespace
