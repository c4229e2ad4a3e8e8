#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/EnvironmentController.h"

using engine::Scene;
using engine::SceneEnvironment;
using engine::SceneManager;

namespace {

// What the main scene holds after an environment scene is applied to it, and what the scene
// brought along.
struct Loaded {
    SceneEnvironment applied;
    int renderers = 0;
    bool hasSun = false;
};

// Loads the shipped scene beside the main one as a level load does, applies it, and puts
// everything back.
Loaded LoadAndApply(const std::string& name)
{
    Scene* main = SceneManager::ActiveScene();
    const SceneEnvironment saved = main->Environment();
    Loaded loaded;
    engine::test::LogCapture log;
    Scene* scene = SceneManager::LoadScene(name, {engine::LoadSceneMode::Additive, engine::LocalPhysicsMode::Physics3D});
    EXPECT_NE(nullptr, scene) << name;
    if (scene == nullptr) {
        return loaded;
    }
    Game::EnvironmentController* controller = nullptr;
    for (engine::GameObject* root : scene->GetRootGameObjects()) {
        if (controller == nullptr) {
            controller = root->GetComponent<Game::EnvironmentController>();
        }
        loaded.renderers += static_cast<int>(root->GetComponentsInChildren<engine::MeshRenderer>().size());
        for (const engine::Light* light : root->GetComponentsInChildren<engine::Light>()) {
            loaded.hasSun = loaded.hasSun || light->type == engine::LightType::Directional;
        }
    }
    EXPECT_NE(nullptr, controller) << name << " has no environment controller on a root";
    Game::EnvironmentController::ApplyEnvironments(*scene, *main, false);
    loaded.applied = main->Environment();
    EXPECT_TRUE(log.errors.empty()) << name << ": " << (log.errors.empty() ? "" : log.errors.front());
    EXPECT_TRUE(log.warnings.empty()) << name << ": " << (log.warnings.empty() ? "" : log.warnings.front());

    SceneManager::SetActiveScene(main);
    main->Environment() = saved;
    SceneManager::UnloadSceneAsync(scene);
    engine::Resources::PumpAsync();
    return loaded;
}

} // namespace

// With the environment kept inactive only the copied values tell the two apart, so each of
// them that the scenes set must differ.
TEST(EnvironmentScenesTest, TheTwoEnvironmentsBringVisiblyDifferentSkyFogAmbientAndScenery)
{
    const Loaded a = LoadAndApply("EnvironmentA");
    const Loaded b = LoadAndApply("EnvironmentB");
    for (const Loaded* loaded : {&a, &b}) {
        EXPECT_NE(nullptr, loaded->applied.skybox);
        EXPECT_TRUE(loaded->applied.fog);
        EXPECT_LT(loaded->applied.fogStartDistance, loaded->applied.fogEndDistance);
        EXPECT_GE(loaded->renderers, 5) << "primitive scenery";
        EXPECT_TRUE(loaded->hasSun);
    }
    EXPECT_NE(a.applied.skybox, b.applied.skybox);
    EXPECT_NE(a.applied.fogColor, b.applied.fogColor);
    EXPECT_NE(a.applied.fogStartDistance, b.applied.fogStartDistance);
    EXPECT_NE(a.applied.fogEndDistance, b.applied.fogEndDistance);
    EXPECT_NE(a.applied.ambientIntensity, b.applied.ambientIntensity);
}
