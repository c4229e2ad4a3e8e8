/*
 * Hands one scene's skybox to another by making each active in turn, because the render settings
 * are those of the active scene.
 */
#include "game/behaviours/SceneRender/RenderSettingsUtilities.h"

#include "engine/core/SceneManager.h"
#include "engine/render/DynamicGI.h"
#include "engine/render/RenderSettings.h"

namespace Utilities::Scripts {

void RenderSettingsUtilities::SyncScene(engine::Scene* srcScene, engine::Scene* distScene)
{
    engine::SceneManager::SetActiveScene(srcScene);
    // Read before the second switch, while srcScene's settings are still current.
    const auto skybox = engine::RenderSettings::skybox();
    engine::SceneManager::SetActiveScene(distScene);
    engine::RenderSettings::SetSkybox(skybox);
    engine::DynamicGI::UpdateEnvironment();
}

} // namespace Utilities::Scripts
