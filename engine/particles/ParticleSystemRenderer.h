#pragma once

#include <memory>

#include "engine/particles/ParticleSystemRenderMode.h"
#include "engine/render/ViewDependentRenderer.h"

namespace engine {

class ParticleGeometry;
class ParticleSystem;
struct Particle;
struct Quaternion;

// Draws the live particles of the ParticleSystem on its object with its first material, in
// the order they were born, each at its current size and colour, sized by the system's x scale.
class ParticleSystemRenderer : public ViewDependentRenderer {
public:
    ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
    // Stretch: the quad's length along the velocity is size * lengthScale + speed * velocityScale.
    float lengthScale = 2.0f;
    float velocityScale = 0.0f;
    // Mesh: drawn once per particle, scaled by its size and turned about its z axis by its rotation.
    std::shared_ptr<Mesh> mesh;

    ParticleSystemRenderer();

    void Fields(FieldVisitor& v) override;

    // Null while there is nothing to draw.
    const Mesh* RenderedMesh() const override;
    void PrepareForView(const CameraView& view) override;

private:
    struct Placement;

    void AddBillboard(ParticleGeometry& geometry, const Placement& placement, const CameraView& view) const;
    void AddStretched(ParticleGeometry& geometry, const Placement& placement, const CameraView& view) const;
    void AddMesh(ParticleGeometry& geometry, const Placement& placement, const Quaternion& spaceRotation) const;

    std::shared_ptr<Mesh> geometry_;
    bool hasGeometry_ = false;
};

} // namespace engine
