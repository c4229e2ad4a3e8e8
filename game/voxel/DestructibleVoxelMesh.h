#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/behaviours/DamageData.h"
#include "game/utilities/GameObjectPool.h"
#include "game/voxel/DestructibleVoxelBoneSplitterList.h"
#include "game/voxel/DestructibleVoxelMeshAttributesBase.h"
#include "game/voxel/DestructibleVoxelParticle.h"
#include "game/voxel/DestructibleVoxelPartsAttributes.h"

namespace Game {

class DestructibleVoxelColoringData;
class DestructibleVoxelParticleParams;
class DestructibleVoxelParts;

// A destructible voxel object: it initializes the parts below it, counts the voxels still
// attached, emits damage particles and dies when too few voxels are left.
class DestructibleVoxelMesh : public engine::Behaviour {
public:
    using PartAction = std::function<void(DestructibleVoxelParts*)>;

    engine::Event<DestructibleVoxelMesh*> OnDead;
    engine::Event<DestructibleVoxelParts*> OnDestructedParts;

    void Initialize(const DestructibleVoxelMeshAttributesBase* meshAttributes,
                    const DestructibleVoxelPartsAttributes* partsAttributes, bool separatedViewEnabled);
    void InitializeParts(const PartAction& action);

    virtual void ManualFixedUpdate() {}
    virtual void ManualUpdate();
    virtual void Dead();
    virtual void UpdateReceiveDamageShockView(const engine::Color& color, float rate);
    virtual void TryDestructAllParts(DestructibleVoxelParts* part, const DamageData* damageData) = 0;
    virtual void InitializeView(const std::shared_ptr<engine::Material>& baseMaterial,
                                const DestructibleVoxelColoringData& data);
    virtual void EmitDeadParticle();

    void OnDamagedVoxelPartsHandler(DestructibleVoxelParts* part, const DamageData* damageData);
    void OnDestructedVoxelPartsHandler(DestructibleVoxelParts* part, const DamageData* damageData);
    void EmitParticle(DestructibleVoxelParticleParams params, float shapeRadius);
    void EmitDamageParticle(DestructibleVoxelParts* part, const DamageData* damageData);
    void DestructAllVoxelParts();
    // A re-joined part counts as alive voxels of this body, though it is none of its own parts.
    void JoinParts(DestructibleVoxelParts* part);
    void CacheStats();

    // Alive voxels over the initial count; 0 for a body that started with none.
    float VoxelPartsRate() const;
    const std::vector<engine::Ref<DestructibleVoxelParts>>& VoxelParts() const { return _voxelParts; }
    const std::vector<engine::Ref<DestructibleVoxelParts>>& AliveVoxelParts() const { return _aliveVoxelParts; }
    std::int32_t DefaultVoxelsCount() const { return _defaultVoxelsCount; }
    std::int32_t AliveVoxelsCount() const { return _aliveVoxelsCount; }
    std::int32_t AliveVoxelPartsCount() const { return _aliveVoxelPartsCount; }
    std::int32_t VertexCount() const { return _vertexCount; }
    std::int32_t PartsCount() const { return _partsCount; }
    bool IsDead() const { return _isDead; }
    const Utilities::GameObjectPool<DestructibleVoxelParticle>* ParticlesPool() const { return _particlesPool.get(); }

    // The death threshold: rate × initial voxels in single precision, truncated; a value
    // that is no int32 (NaN, infinite, out of range) gives the smallest one.
    static std::int32_t DeathThreshold(float rate, std::int32_t defaultVoxelsCount);
    static DestructibleVoxelMesh* InstantiateMesh(const std::string& name);

    void Fields(engine::FieldVisitor& v) override;

protected:
    // The body's settings; a subclass with a richer record returns that one.
    virtual DestructibleVoxelMeshAttributesBase& MeshAttributes() { return _destructibleVoxelMeshAttributesBase; }
    DestructibleVoxelPartsAttributes& PartsAttributes() { return _destructibleVoxelPartsAttributes; }

    std::vector<DestructibleVoxelBoneSplitterList> _destructibleVoxelBoneSplitterLists;
    std::int32_t _currentCheckSameLinePartsIndex = 0;

private:
    void CreateParticlesPool();

    DestructibleVoxelPartsAttributes _destructibleVoxelPartsAttributes;
    std::shared_ptr<DestructibleVoxelParticle> _destructParticle;
    bool _usePlacedDestructParticlesEnabled = false;
    std::vector<engine::Ref<DestructibleVoxelParticle>> _placedDestructParticles;
    std::int32_t _vertexCount = 0;
    std::int32_t _partsCount = 0;
    std::int32_t _defaultVoxelsCount = 0;
    std::int32_t _aliveVoxelsCount = 0;
    std::int32_t _aliveVoxelPartsCount = 0;
    std::vector<engine::Ref<DestructibleVoxelParts>> _voxelParts;
    std::vector<engine::Ref<DestructibleVoxelParts>> _aliveVoxelParts;
    bool _isDead = false;
    std::unique_ptr<Utilities::GameObjectPool<DestructibleVoxelParticle>> _particlesPool;
    DestructibleVoxelMeshAttributesBase _destructibleVoxelMeshAttributesBase;
};

} // namespace Game
