#pragma once

#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
class Material;
class Scene;
} // namespace engine

namespace Game {

// Marks an environment scene: it sits on one of the scene's root objects.
class EnvironmentController : public engine::Behaviour {
public:
    // Makes the environment scene active; unless keepEnvironmentActive, copies its lighting,
    // reflections and fog into the main scene and makes that active again.
    static void ApplyEnvironments(engine::Scene& environmentScene, engine::Scene& mainScene,
                                  bool keepEnvironmentActive);

    void Fields(engine::FieldVisitor& v) override;

private:
    std::shared_ptr<engine::Material> _skyboxMaterial;
};

} // namespace Game
