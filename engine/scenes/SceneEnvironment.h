#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/AmbientMode.h"
#include "engine/render/DefaultReflectionMode.h"

namespace engine {

class FieldVisitor;
class Material;

// The lighting and fog a scene brings, held for the renderer; a scene file's "environment".
struct SceneEnvironment {
    AmbientMode ambientMode = AmbientMode::Skybox;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    // Scales the ambient light of the lit shaders.
    float ambientIntensity = 1.0f;
    // The sky's material by resource path; empty for none.
    std::string skyboxMaterial;
    // The sky's material itself: loaded by that path with the scene, or set at run time.
    std::shared_ptr<Material> skybox;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    // The reflection values are carried with the scene; nothing here reflects the environment.
    DefaultReflectionMode defaultReflectionMode = DefaultReflectionMode::Skybox;
    int defaultReflectionResolution = 128;
    float reflectionIntensity = 1.0f;
    int reflectionBounces = 1;

    void Fields(FieldVisitor& v);
};

} // namespace engine
