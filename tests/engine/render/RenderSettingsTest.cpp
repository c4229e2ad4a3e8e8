/*
 * Checks that RenderSettings reads and writes the environment of whichever scene is active, and
 * that CopyEnvironment carries one scene's values to another. Each test works with two scenes: the
 * one active at the start and a newly created one. Values are set through RenderSettings or
 * straight on a scene's environment, then read back, often after switching the active scene.
 */
#include "engine/render/RenderSettings.h"

#include "engine/assets/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/DynamicGI.h"
#include "engine/render/Material.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// A second scene beside the active one; the active one's environment is put back afterwards.
class RenderSettingsTest : public ::testing::Test {
protected:
    // The first scene becomes active again before the second is unloaded, whichever one the test
    // left active. The unload is asynchronous, so PumpAsync follows to move it along before the
    // next test.
    void TearDown() override
    {
        SceneManager::SetActiveScene(first_);
        first_->Environment() = saved_;
        SceneManager::UnloadSceneAsync(second_);
        Resources::PumpAsync();
    }

    Scene* first_ = SceneManager::ActiveScene();
    // A copy by value, taken before the test body changes anything. Members are initialised in the
    // order they are declared, so first_ must stay above it.
    const SceneEnvironment saved_ = first_->Environment();
    Scene* second_ = SceneManager::CreateScene("Backdrop");
};

TEST_F(RenderSettingsTest, ValuesAreTheActiveScenesEnvironment)
{
    const auto dusk = std::make_shared<Material>("Sky/Gradient");
    RenderSettings::SetAmbientLight(Color(0.5f, 0.4f, 0.3f));
    RenderSettings::SetSkybox(dusk);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogColor(Color::gray);
    RenderSettings::SetFogStartDistance(5.0f);
    RenderSettings::SetFogEndDistance(40.0f);
    EXPECT_EQ(dusk, first_->Environment().skybox);
    EXPECT_EQ(40.0f, first_->Environment().fogEndDistance);

    SceneManager::SetActiveScene(second_);
    // Nothing has been set on the second scene, so it reads as a freshly constructed
    // SceneEnvironment does.
    EXPECT_EQ(nullptr, RenderSettings::skybox());
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_EQ(SceneEnvironment().ambientLight, RenderSettings::ambientLight());
    // Written while the second scene is active: the first must still have the default fog density
    // afterwards, and the second keeps the 0.5.
    RenderSettings::SetFogDensity(0.2f);
    RenderSettings::SetReflectionIntensity(0.5f);

    SceneManager::SetActiveScene(first_);
    EXPECT_EQ(dusk, RenderSettings::skybox());
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(Color(0.5f, 0.4f, 0.3f), RenderSettings::ambientLight());
    EXPECT_EQ(5.0f, RenderSettings::fogStartDistance());
    EXPECT_EQ(SceneEnvironment().fogDensity, RenderSettings::fogDensity());
    EXPECT_EQ(0.5f, second_->Environment().reflectionIntensity);
}

TEST_F(RenderSettingsTest, CopyingGivesAnotherSceneTheSkyAndFogAndUpdatingIsHarmless)
{
    const auto dusk = std::make_shared<Material>("Sky/Gradient");
    second_->Environment().skybox = dusk;
    // The skybox pointer and this string are separate fields, and the copy has to carry both.
    second_->Environment().skyboxMaterial = "Skies/Dusk";
    second_->Environment().fog = true;
    second_->Environment().fogColor = Color::blue;

    // The source comes first, the destination second. As the destination is the active scene,
    // RenderSettings shows the copied values without any switch.
    RenderSettings::CopyEnvironment(*second_, *first_);
    DynamicGI::UpdateEnvironment();

    EXPECT_EQ(first_, SceneManager::ActiveScene());
    EXPECT_EQ(dusk, RenderSettings::skybox());
    EXPECT_EQ("Skies/Dusk", RenderSettings::Environment().skyboxMaterial);
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(Color::blue, RenderSettings::fogColor());
}

TEST_F(RenderSettingsTest, AmbientAndReflectionValuesFollowTheActiveSceneAndAreCopied)
{
    SceneManager::SetActiveScene(second_);
    RenderSettings::SetAmbientMode(AmbientMode::Trilight);
    RenderSettings::SetAmbientIntensity(0.3f);
    RenderSettings::SetDefaultReflectionMode(DefaultReflectionMode::Custom);
    RenderSettings::SetDefaultReflectionResolution(512);
    RenderSettings::SetReflectionBounces(4);
    SceneManager::SetActiveScene(first_);
    // Nothing has been copied yet, so the first scene still has the default intensity and not 0.3.
    EXPECT_EQ(SceneEnvironment().ambientIntensity, RenderSettings::ambientIntensity());

    RenderSettings::CopyEnvironment(*second_, *first_);
    EXPECT_EQ(AmbientMode::Trilight, RenderSettings::ambientMode());
    EXPECT_EQ(0.3f, RenderSettings::ambientIntensity());
    EXPECT_EQ(DefaultReflectionMode::Custom, RenderSettings::defaultReflectionMode());
    EXPECT_EQ(512, RenderSettings::defaultReflectionResolution());
    EXPECT_EQ(4, RenderSettings::reflectionBounces());
}

} // namespace
} // namespace engine::test
