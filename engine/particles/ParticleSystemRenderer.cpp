/*
 * Turns the live particles of the system on the same object into a single mesh, rebuilt for each
 * view because quads depend on the camera. PrepareForView carries each particle into the world as
 * a Placement, passes it to the Add method of the render mode, and writes the gathered triangles
 * to geometry_ in local space. RenderedMesh hands out that shared mesh, so it shows the view
 * prepared last.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Mesh.h"
#include "engine/core/TypeRegistry.h"
#include "engine/particles/ParticleGeometry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/CameraView.h"

PENMARROW_REGISTER_COMPONENT(engine::ParticleSystemRenderer);

namespace engine {

// One particle as drawn: where it is in the world, how big and which colour it is now.
struct ParticleSystemRenderer::Placement {
    // Refers to the system's own particle, so a Placement must not be kept beyond the loop pass
    // that builds it.
    const Particle& particle;
    Vector3 centre;
    Vector3 velocity;
    float size;
    Color color;
};

namespace {

constexpr float kStillSpeed = 1e-5f;

Vector3 TowardCamera(const CameraView& view, const Vector3& point)
{
    // An orthographic camera looks along one direction everywhere; with perspective the direction
    // differs from point to point.
    return view.orthographic ? -view.Forward() : (view.position - point).Normalized();
}

} // namespace

ParticleSystemRenderer::ParticleSystemRenderer() : geometry_(std::make_shared<Mesh>())
{
    geometry_->MarkDynamic();
}

void ParticleSystemRenderer::Fields(FieldVisitor& v)
{
    Renderer::Fields(v);
    v.Field("renderMode", renderMode);
    v.Field("lengthScale", lengthScale);
    v.Field("velocityScale", velocityScale);
    v.Field("mesh", mesh);
}

const Mesh* ParticleSystemRenderer::RenderedMesh() const
{
    return hasGeometry_ ? geometry_.get() : nullptr;
}

void ParticleSystemRenderer::PrepareForView(const CameraView& view)
{
    // Cleared first, so an early return leaves nothing to draw instead of the previous view's
    // geometry.
    hasGeometry_ = false;
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    const Transform& transform = *GetTransform();
    const Matrix4x4& localToWorld = transform.LocalToWorldMatrix();
    // A zero inverse is taken as the mark of a matrix that cannot be inverted, which WriteTo
    // requires.
    if (system == nullptr || system->particleCount() == 0 || localToWorld.Inverse() == Matrix4x4::zero) {
        return;
    }
    const bool local = system->main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4& simulationToWorld = local ? localToWorld : Matrix4x4::identity;
    const Quaternion spaceRotation = local ? transform.Rotation() : Quaternion::identity;
    // Only the x scale counts, without its sign: x scale -2 draws a particle of size 0.5 at size
    // 1.
    const float sizeScale = std::abs(transform.LossyScale().x);
    ParticleGeometry geometry;
    for (const Particle& particle : system->GetParticles()) {
        const Placement placement{particle, simulationToWorld.MultiplyPoint3x4(particle.position),
                                  simulationToWorld.MultiplyVector(particle.velocity),
                                  particle.GetCurrentSize(*system) * sizeScale, particle.GetCurrentColor(*system)};
        switch (renderMode) {
        case ParticleSystemRenderMode::Billboard: AddBillboard(geometry, placement, view); break;
        case ParticleSystemRenderMode::Stretch: AddStretched(geometry, placement, view); break;
        case ParticleSystemRenderMode::Mesh: AddMesh(geometry, placement, spaceRotation); break;
        }
    }
    // Stays empty in Mesh mode when no mesh is set.
    if (!geometry.IsEmpty()) {
        geometry.WriteTo(*geometry_, localToWorld);
        hasGeometry_ = true;
    }
}

void ParticleSystemRenderer::AddBillboard(ParticleGeometry& geometry, const Placement& placement,
                                          const CameraView& view) const
{
    // Each billboard takes the camera's own orientation, whatever its place in the view, then
    // turns about the viewing axis.
    const Quaternion turn = Quaternion::AngleAxis(placement.particle.rotation, view.Forward());
    const float half = placement.size * 0.5f;
    geometry.AddQuad(placement.centre, turn * (view.rotation * Vector3::right) * half,
                     turn * (view.rotation * Vector3::up) * half, placement.color);
}

void ParticleSystemRenderer::AddStretched(ParticleGeometry& geometry, const Placement& placement,
                                          const CameraView& view) const
{
    const float speed = placement.velocity.Magnitude();
    const Vector3 toCamera = TowardCamera(view, placement.centre);
    const Vector3 along = speed > kStillSpeed ? placement.velocity / speed : Vector3::zero;
    // The operand order sets the facing: along crossed with this result points to the camera's
    // side, which AddQuad makes the front. Swapped, the quad would face away.
    const Vector3 across = Vector3::Cross(toCamera, along).Normalized();
    if (across == Vector3::zero) {
        // Still, or flying straight at the camera: nothing to stretch along.
        AddBillboard(geometry, placement, view);
        return;
    }
    // With size 0.5, lengthScale 2, speed 10 and velocityScale 0.1 the length is 1 + 1 = 2.
    const float length = placement.size * lengthScale + speed * velocityScale;
    geometry.AddQuad(placement.centre, across * (placement.size * 0.5f), along * (length * 0.5f), placement.color);
}

void ParticleSystemRenderer::AddMesh(ParticleGeometry& geometry, const Placement& placement,
                                     const Quaternion& spaceRotation) const
{
    if (mesh == nullptr) {
        return;
    }
    // The particle's turn applies first, about the mesh's own z axis, then the space's rotation,
    // which is identity for World systems.
    const Quaternion turn = spaceRotation * Quaternion::AngleAxis(placement.particle.rotation, Vector3::forward);
    geometry.AddMesh(*mesh, Matrix4x4::TRS(placement.centre, turn, Vector3::one * placement.size), placement.color);
}

} // namespace engine
