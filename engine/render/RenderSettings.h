#pragma once

#include "engine/core/Color.h"
#include "engine/render/AmbientMode.h"
#include "engine/render/DefaultReflectionMode.h"

#include <memory>

namespace engine {

class Material;
class Scene;
struct SceneEnvironment;

// The lighting, sky and fog of the active scene: each value reads and writes the active
// scene's environment, so they change with the active scene. The renderer reads them every
// frame. Fog is linear, from nothing at the start distance to all fog colour at the end.
class RenderSettings {
public:
    // Carried with the scene: the renderer lights with the flat ambient colour in every mode.
    static AmbientMode ambientMode();
    static void SetAmbientMode(AmbientMode mode);
    // Light reaching every surface from all around, linear RGB.
    static Color ambientLight();
    static void SetAmbientLight(const Color& color);
    // Scales the ambient light.
    static float ambientIntensity();
    static void SetAmbientIntensity(float intensity);
    // Drawn behind everything by cameras that clear to the sky; null for none.
    static std::shared_ptr<Material> skybox();
    static void SetSkybox(std::shared_ptr<Material> material);
    static bool fog();
    static void SetFog(bool enabled);
    static Color fogColor();
    static void SetFogColor(const Color& color);
    // Kept with the scene; the linear fog here does not use it.
    static float fogDensity();
    static void SetFogDensity(float density);
    static float fogStartDistance();
    static void SetFogStartDistance(float distance);
    static float fogEndDistance();
    static void SetFogEndDistance(float distance);
    // Kept with the scene; nothing here reflects the environment.
    static DefaultReflectionMode defaultReflectionMode();
    static void SetDefaultReflectionMode(DefaultReflectionMode mode);
    static int defaultReflectionResolution();
    static void SetDefaultReflectionResolution(int resolution);
    static float reflectionIntensity();
    static void SetReflectionIntensity(float intensity);
    static int reflectionBounces();
    static void SetReflectionBounces(int bounces);

    // Gives destination every environment setting of source, its sky material included.
    static void CopyEnvironment(const Scene& source, Scene& destination);

    // The active scene's environment; with no active scene (only while the program winds
    // down), one of default values that belongs to no scene.
    static SceneEnvironment& Environment();
};

} // namespace engine
