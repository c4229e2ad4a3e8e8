/*
 * Wraps the particle system on the same object so that a burst can be placed, sized, coloured and
 * emitted in one call. Awake finds the system and records its radius; the other methods do nothing
 * to a system that is missing or gone.
 */
#include "game/voxel/DestructibleVoxelParticle.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/utilities/TransformUtilities.h"

namespace Game {

void DestructibleVoxelParticle::Awake()
{
    _particleSystem = GetComponent<engine::ParticleSystem>();
    if (const engine::ParticleSystem* system = _particleSystem.Get()) {
        _defaultRadius = system->shape.radius;
    }
}

void DestructibleVoxelParticle::SetScale(float scale)
{
    Utilities::TransformUtilities::SetLossyScale(GetTransform(), engine::Vector3(scale, scale, scale));
}

void DestructibleVoxelParticle::SetMaxParticles(int count)
{
    if (engine::ParticleSystem* system = _particleSystem.Get()) {
        system->main.maxParticles = count;
    }
}

// The restart comes before the emission, or it would clear the new particles. The radius stays on
// the system, so a later negative value keeps the last one written, while _defaultRadius still
// holds the one from Awake.
void DestructibleVoxelParticle::Emit(DestructibleVoxelParticleParams params, float radius, bool needsReSimulate)
{
    engine::ParticleSystem* system = _particleSystem.Get();
    if (system == nullptr) {
        return;
    }
    system->GetTransform()->SetPosition(params.Position);
    if (needsReSimulate) {
        system->Simulate(0.0f, true, true);
        system->Play(true);
    }
    if (radius >= 0.0f) {
        system->shape.radius = radius;
    }
    if (params.OverrideStartColorEnabled) {
        system->main.startColor = params.StartColor;
    }
    system->Emit(_emitCount);
}

void DestructibleVoxelParticle::Fields(engine::FieldVisitor& v) { v.Field("_emitCount", _emitCount); }

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::DestructibleVoxelParticle);
