#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/ForceMode.h"
#include "game/behaviours/FracturedObjectController.h"

namespace engine {
class MeshRenderer;
class Rigidbody;
} // namespace engine

namespace Utilities {

// A fractured object of 3D bodies; fracturing also gives each piece a random start force.
class FracturedObjectController3D : public FracturedObjectController {
public:
    // Lists the bodies and mesh renderers on the object and its active descendants.
    void Initialize() override;
    void SetMaterials(const std::vector<std::shared_ptr<engine::Material>>& materials) override;
    void Fracture() override;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Update() override;

private:
    engine::Vector3 _initialForceMin;
    engine::Vector3 _initialForceMax;
    engine::ForceMode _initialForceMode = engine::ForceMode::Force;
    std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
    std::vector<engine::Ref<engine::MeshRenderer>> _meshRenderers;
};

} // namespace Utilities
