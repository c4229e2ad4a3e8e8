#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/behaviours/FracturedObjectController.h"

namespace engine {
class MeshRenderer;
class Rigidbody2D;
} // namespace engine

namespace Utilities {

// A fractured object of 2D bodies. Fracturing it starts nothing: no countdown, no shrink.
class FracturedObjectController2D : public FracturedObjectController {
public:
    // Lists the 2D bodies and mesh renderers on the object and its active descendants.
    void Initialize() override;
    void SetMaterials(const std::vector<std::shared_ptr<engine::Material>>& materials) override;
    void Fracture() override {}

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Update() override;

private:
    std::vector<engine::Ref<engine::Rigidbody2D>> _rigidbodies;
    std::vector<engine::Ref<engine::MeshRenderer>> _meshRenderers;
};

} // namespace Utilities
