/*
 * Forwards static getters and setters to a single SceneEnvironment, which Environment() looks up
 * again on each call. Nothing is cached here, so a change of active scene changes what the getters
 * return, while values set earlier stay with the scene that was active then. Setters store what
 * they are given without a range check.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"

namespace engine {

AmbientMode RenderSettings::ambientMode() { return Environment().ambientMode; }
void RenderSettings::SetAmbientMode(AmbientMode mode) { Environment().ambientMode = mode; }
Color RenderSettings::ambientLight() { return Environment().ambientLight; }
void RenderSettings::SetAmbientLight(const Color& color) { Environment().ambientLight = color; }
float RenderSettings::ambientIntensity() { return Environment().ambientIntensity; }
void RenderSettings::SetAmbientIntensity(float intensity) { Environment().ambientIntensity = intensity; }
// Returned as a shared pointer by value, so the caller's sky stays alive even if the setting is
// replaced meanwhile.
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
DefaultReflectionMode RenderSettings::defaultReflectionMode() { return Environment().defaultReflectionMode; }
void RenderSettings::SetDefaultReflectionMode(DefaultReflectionMode mode) { Environment().defaultReflectionMode = mode; }
int RenderSettings::defaultReflectionResolution() { return Environment().defaultReflectionResolution; }
void RenderSettings::SetDefaultReflectionResolution(int resolution)
{
    Environment().defaultReflectionResolution = resolution;
}
float RenderSettings::reflectionIntensity() { return Environment().reflectionIntensity; }
void RenderSettings::SetReflectionIntensity(float intensity) { Environment().reflectionIntensity = intensity; }
int RenderSettings::reflectionBounces() { return Environment().reflectionBounces; }
void RenderSettings::SetReflectionBounces(int bounces) { Environment().reflectionBounces = bounces; }

void RenderSettings::CopyEnvironment(const Scene& source, Scene& destination)
{
    // Assigns the whole struct, so a field added to it is carried along without a change here. The
    // sky material is shared by both scenes, not cloned.
    destination.Environment() = source.Environment();
}

SceneEnvironment& RenderSettings::Environment()
{
    if (Scene* active = SceneManager::ActiveScene()) {
        return active->Environment();
    }
    // Made on first use and kept until the program ends. Values set without a scene are seen by
    // later sceneless calls but do not pass to a scene that becomes active. Callers should not
    // hold the returned reference across a scene change.
    static SceneEnvironment sceneless;
    return sceneless;
}

} // namespace engine
