#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

namespace EdgeFader {

// Gives its mesh a private material and feeds it the object's world scale every frame, for
// an edge-fading shader. Without a mesh renderer it logs an error once and stays inert.
class EdgeFaderObject : public engine::Behaviour {
public:
    const std::shared_ptr<engine::Material>& MaterialInstance() const { return _materialInstance; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    std::shared_ptr<engine::Material> _materialInstance;
};

} // namespace EdgeFader
