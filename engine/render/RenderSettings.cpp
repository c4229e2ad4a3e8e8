#include "engine/render/RenderSettings.h"

#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"

namespace engine {

Color RenderSettings::ambientLight() { return Environment().ambientLight; }
void RenderSettings::SetAmbientLight(const Color& color) { Environment().ambientLight = color; }
std::shared_ptr<Material> RenderSettings::skybox() { return Environment().skybox; }
void RenderSettings::SetSkybox(std::shared_ptr<Material> material) { Environment().skybox = std::move(material); }
bool RenderSettings::fog() { return Environment().fog; }
void RenderSettings::SetFog(bool enabled) { Environment().fog = enabled; }
Color RenderSettings::fogColor() { return Environment().fogColor; }
void RenderSettings::SetFogColor(const Color& color) { Environment().fogColor = color; }
float RenderSettings::fogDensity() { return Environment().fogDensity; }
void RenderSettings::SetFogDensity(float density) { Environment().fogDensity = density; }
float RenderSettings::fogStartDistance() { return Environment().fogStartDistance; }
void RenderSettings::SetFogStartDistance(float distance) { Environment().fogStartDistance = distance; }
float RenderSettings::fogEndDistance() { return Environment().fogEndDistance; }
void RenderSettings::SetFogEndDistance(float distance) { Environment().fogEndDistance = distance; }
float RenderSettings::reflectionIntensity() { return Environment().reflectionIntensity; }
void RenderSettings::SetReflectionIntensity(float intensity) { Environment().reflectionIntensity = intensity; }

void RenderSettings::CopyEnvironment(const Scene& source, Scene& destination)
{
    destination.Environment() = source.Environment();
}

SceneEnvironment& RenderSettings::Environment()
{
    if (Scene* active = SceneManager::ActiveScene()) {
        return active->Environment();
    }
    static SceneEnvironment sceneless;
    return sceneless;
}

} // namespace engine
