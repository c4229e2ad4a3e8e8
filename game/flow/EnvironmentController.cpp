/*
 * Carries the lighting, reflections and fog of an environment scene over to the main scene.
 * RenderSettings speaks for the scene that is active, so ApplyEnvironments switches scenes between
 * a read and a write, and SceneLighting holds the values in between.
 */
#include "game/flow/EnvironmentController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/DynamicGI.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

PENMARROW_REGISTER_COMPONENT(Game::EnvironmentController);

namespace Game {

namespace {

// The environment values a level's scenery brings to the main scene.
struct SceneLighting {
    engine::AmbientMode ambientMode;
    std::shared_ptr<engine::Material> skybox;
    float ambientIntensity;
    engine::DefaultReflectionMode defaultReflectionMode;
    int defaultReflectionResolution;
    float reflectionIntensity;
    int reflectionBounces;
    bool fog;
    float fogStartDistance;
    float fogEndDistance;
    engine::Color fogColor;
};

// Must run while the environment scene is active. The braces fill SceneLighting by position, so
// the calls have to follow the order of its fields; swapping the two fog distances, for instance,
// would still compile.
SceneLighting ReadActive()
{
    using engine::RenderSettings;
    return {RenderSettings::ambientMode(),         RenderSettings::skybox(),
            RenderSettings::ambientIntensity(),    RenderSettings::defaultReflectionMode(),
            RenderSettings::defaultReflectionResolution(), RenderSettings::reflectionIntensity(),
            RenderSettings::reflectionBounces(),   RenderSettings::fog(),
            RenderSettings::fogStartDistance(),    RenderSettings::fogEndDistance(),
            RenderSettings::fogColor()};
}

// Must run after the main scene has become active. A value added to SceneLighting also needs a
// line here, or it stays behind.
void WriteActive(const SceneLighting& lighting)
{
    using engine::RenderSettings;
    RenderSettings::SetAmbientMode(lighting.ambientMode);
    RenderSettings::SetSkybox(lighting.skybox);
    RenderSettings::SetAmbientIntensity(lighting.ambientIntensity);
    RenderSettings::SetDefaultReflectionMode(lighting.defaultReflectionMode);
    RenderSettings::SetDefaultReflectionResolution(lighting.defaultReflectionResolution);
    RenderSettings::SetReflectionIntensity(lighting.reflectionIntensity);
    RenderSettings::SetReflectionBounces(lighting.reflectionBounces);
    RenderSettings::SetFog(lighting.fog);
    RenderSettings::SetFogStartDistance(lighting.fogStartDistance);
    RenderSettings::SetFogEndDistance(lighting.fogEndDistance);
    RenderSettings::SetFogColor(lighting.fogColor);
}

} // namespace

void EnvironmentController::ApplyEnvironments(engine::Scene& environmentScene, engine::Scene& mainScene,
                                              bool keepEnvironmentActive)
{
    // This switch is the whole job when the environment scene stays active.
    engine::SceneManager::SetActiveScene(&environmentScene);
    if (!keepEnvironmentActive) {
        const SceneLighting lighting = ReadActive();
        engine::SceneManager::SetActiveScene(&mainScene);
        WriteActive(lighting);
    }
    // Comes last, once the final scene is active and its values are set.
    engine::DynamicGI::UpdateEnvironment();
}

void EnvironmentController::Fields(engine::FieldVisitor& v)
{
    v.Field("_skyboxMaterial", _skyboxMaterial);
}

} // namespace Game
