/*
 * Checks both ways of applying an environment scene to the main one. With the last argument false,
 * the values are copied into the main scene, which stays active; with true, the environment scene
 * becomes the active one and the main scene keeps its own values. The fixture builds the second
 * scene in code and restores the main scene afterwards, because the scene manager's state outlives
 * a test.
 */
#include "game/flow/EnvironmentController.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

using engine::Scene;
using engine::SceneEnvironment;
using engine::SceneManager;

namespace {

// An environment scene beside the active one, whose environment is put back afterwards.
class EnvironmentControllerTest : public testing::Test {
protected:
    EnvironmentControllerTest()
    {
        // Numbers of the same kind differ, such as 0.6 and 0.4 or 12 and 60, so two values swapped
        // in the copy would show.
        SceneEnvironment& lit = scenery_->Environment();
        lit.ambientMode = engine::AmbientMode::Flat;
        lit.skybox = dusk_;
        lit.ambientIntensity = 0.6f;
        lit.defaultReflectionMode = engine::DefaultReflectionMode::Custom;
        lit.defaultReflectionResolution = 256;
        lit.reflectionIntensity = 0.4f;
        lit.reflectionBounces = 3;
        lit.fog = true;
        lit.fogStartDistance = 12.0f;
        lit.fogEndDistance = 60.0f;
        lit.fogColor = engine::Color::blue;
    }
    ~EnvironmentControllerTest() override
    {
        // The second test leaves the scenery active, so the main scene takes over again before the
        // scenery is unloaded.
        SceneManager::SetActiveScene(main_);
        main_->Environment() = saved_;
        SceneManager::UnloadSceneAsync(scenery_);
        engine::Resources::PumpAsync();
    }

    Scene* main_ = SceneManager::ActiveScene();
    // A copy, not a reference, taken before the constructor body runs; it relies on main_ being
    // declared above it.
    const SceneEnvironment saved_ = main_->Environment();
    Scene* scenery_ = SceneManager::CreateScene("Scenery");
    const std::shared_ptr<engine::Material> dusk_ = std::make_shared<engine::Material>("Sky/Gradient");
};

} // namespace

TEST_F(EnvironmentControllerTest, TheMainSceneStaysActiveAndTakesTheElevenValues)
{
    Game::EnvironmentController::ApplyEnvironments(*scenery_, *main_, false);
    EXPECT_EQ(main_, SceneManager::ActiveScene());
    const SceneEnvironment& taken = main_->Environment();
    EXPECT_EQ(engine::AmbientMode::Flat, taken.ambientMode);
    // Compares pointers: the main scene must share the very same material, not a clone.
    EXPECT_EQ(dusk_, taken.skybox);
    EXPECT_EQ(0.6f, taken.ambientIntensity);
    EXPECT_EQ(engine::DefaultReflectionMode::Custom, taken.defaultReflectionMode);
    EXPECT_EQ(256, taken.defaultReflectionResolution);
    EXPECT_EQ(0.4f, taken.reflectionIntensity);
    EXPECT_EQ(3, taken.reflectionBounces);
    EXPECT_TRUE(taken.fog);
    EXPECT_EQ(12.0f, taken.fogStartDistance);
    EXPECT_EQ(60.0f, taken.fogEndDistance);
    EXPECT_EQ(engine::Color::blue, taken.fogColor);
}

TEST_F(EnvironmentControllerTest, KeepingTheEnvironmentActiveLeavesTheMainSceneAsItWas)
{
    Game::EnvironmentController::ApplyEnvironments(*scenery_, *main_, true);
    EXPECT_EQ(scenery_, SceneManager::ActiveScene());
    // The render settings are read through the active scene, which is now the scenery.
    EXPECT_EQ(dusk_, engine::RenderSettings::skybox());
    EXPECT_EQ(saved_.skybox, main_->Environment().skybox);
    EXPECT_EQ(saved_.fog, main_->Environment().fog);
    EXPECT_EQ(saved_.reflectionBounces, main_->Environment().reflectionBounces);
}
