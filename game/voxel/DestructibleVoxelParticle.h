#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "game/voxel/DestructibleVoxelParticleParams.h"

namespace Game {

// A pooled copy of a voxel debris effect, emitted in small bursts.
class DestructibleVoxelParticle : public engine::Behaviour {
public:
    bool IsValid() const { return _particleSystem.IsAlive(); }
    bool IsPlaying() const { return IsValid() && _particleSystem->isPlaying(); }
    int particleCount() const { return IsValid() ? _particleSystem->particleCount() : -1; }
    float DefaultRadius() const { return _defaultRadius; }

    void SetScale(float scale);
    void SetMaxParticles(int count);
    // A negative radius keeps the emission shape's radius; needsReSimulate starts the burst
    // from an empty, restarted system.
    void Emit(DestructibleVoxelParticleParams params, float radius, bool needsReSimulate);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    std::int32_t _emitCount = 1;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    float _defaultRadius = 0.0f;
};

} // namespace Game
