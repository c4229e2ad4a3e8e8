/*
 * Runs the life of a voxel body from set-up to death. Initialize copies in the settings and must
 * come before InitializeParts, which hands them to the parts, subscribes to their events and sets
 * the voxel counts. From then on a damaged part only emits a particle, while a lost part lowers
 * the counts, informs its bone and the listeners, and either leads to TryDestructAllParts or kills
 * the body. Death sets a flag first, and the handlers that run during the final scatter rely on it
 * to stop early.
 */
#include "game/voxel/DestructibleVoxelMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/Resources.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/ProgrammingError.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/voxel/DestructibleVoxelColoringData.h"
#include "game/voxel/DestructibleVoxelParticleParams.h"
#include "game/voxel/DestructibleVoxelParts.h"
#include "game/voxel/DestructibleVoxelBone.h"

namespace Game {

namespace {

// Where adopted particle copies wait until they are first emitted.
const engine::Vector3 kPlacedParticlePosition(0.0f, -20.0f, 0.0f);

} // namespace

// A null argument keeps the settings already held. The assignment goes through the base type, so
// when a subclass returns a richer record its additional fields are left as they were.
void DestructibleVoxelMesh::Initialize(const DestructibleVoxelMeshAttributesBase* meshAttributes,
                                       const DestructibleVoxelPartsAttributes* partsAttributes,
                                       bool /*separatedViewEnabled*/)
{
    if (meshAttributes != nullptr) {
        MeshAttributes() = *meshAttributes;
    }
    if (partsAttributes != nullptr) {
        _destructibleVoxelPartsAttributes = *partsAttributes;
    }
}

// Parts are gathered first and set up in a second pass, so the action already sees the full
// VoxelParts list. Parts of 4, 3 and 5 voxels give an initial count of 12, which later serves as
// the base for the death threshold and VoxelPartsRate.
void DestructibleVoxelMesh::InitializeParts(const PartAction& action)
{
    _voxelParts.clear();
    _aliveVoxelParts.clear();
    _defaultVoxelsCount = 0;
    for (DestructibleVoxelParts* part : GetComponentsInChildren<DestructibleVoxelParts>()) {
        _voxelParts.emplace_back(part);
    }
    for (const engine::Ref<DestructibleVoxelParts>& each : _voxelParts) {
        DestructibleVoxelParts* part = each.Get();
        part->Initialize(this, MeshAttributes(), _destructibleVoxelPartsAttributes);
        part->OnDestructed.Subscribe(this, &DestructibleVoxelMesh::OnDestructedVoxelPartsHandler);
        part->OnDamaged.Subscribe(this, &DestructibleVoxelMesh::OnDamagedVoxelPartsHandler);
        // The action runs after the part is initialized and subscribed, but before the part is in
        // the alive list and its voxels are counted.
        if (action) {
            action(part);
        }
        _aliveVoxelParts.push_back(each);
        _defaultVoxelsCount += part->VoxelsCount();
    }
    _aliveVoxelsCount = _defaultVoxelsCount;
    _aliveVoxelPartsCount = static_cast<std::int32_t>(_voxelParts.size());
    CreateParticlesPool();
}

// Picks the particle source. Placed particles come first and are adopted whatever
// AllowEmitParticleWhenDestructedParts says; otherwise the particle from the settings is preferred
// over the body's own. With no source the pool stays null and EmitParticle does nothing.
void DestructibleVoxelMesh::CreateParticlesPool()
{
    using Pool = Utilities::GameObjectPool<DestructibleVoxelParticle>;
    const DestructibleVoxelMeshAttributesBase& attributes = MeshAttributes();
    _particlesPool.reset();
    if (_usePlacedDestructParticlesEnabled && !_placedDestructParticles.empty()) {
        std::vector<DestructibleVoxelParticle*> placed;
        for (const engine::Ref<DestructibleVoxelParticle>& each : _placedDestructParticles) {
            if (DestructibleVoxelParticle* particle = each.Get()) {
                placed.push_back(particle);
            }
        }
        _particlesPool = std::make_unique<Pool>(placed, kPlacedParticlePosition, attributes.PhysicsParent.Get());
        return;
    }
    const std::shared_ptr<DestructibleVoxelParticle>& particle =
        attributes.Particle != nullptr ? attributes.Particle : _destructParticle;
    if (!attributes.AllowEmitParticleWhenDestructedParts || particle == nullptr) {
        return;
    }
    const bool optimized = attributes.ParticleOptimizeEnabled;
    // Optimized mode shares one copy among all bursts. Otherwise there are ParticlePoolCont
    // copies, each limited to a single live particle. The lambda captures the flag by value, so it
    // does not depend on this function's locals.
    _particlesPool = std::make_unique<Pool>(
        engine::Ref<DestructibleVoxelParticle>(particle.get()), optimized ? 1 : attributes.ParticlePoolCont,
        attributes.PhysicsParent.Get(), [optimized](DestructibleVoxelParticle* copy) {
            if (!optimized) {
                copy->SetMaxParticles(1);
            }
        });
}

void DestructibleVoxelMesh::ManualUpdate()
{
    for (const engine::Ref<DestructibleVoxelParts>& each : _voxelParts) {
        if (DestructibleVoxelParts* part = each.Get()) {
            part->ManualUpdate();
        }
    }
}

void DestructibleVoxelMesh::OnDamagedVoxelPartsHandler(DestructibleVoxelParts* part, const DamageData* damageData)
{
    EmitDamageParticle(part, damageData);
}

// The radius of -1 is multiplied by the body's scale in EmitParticle, so a scale of 2 passes -2 on
// to the particle.
void DestructibleVoxelMesh::EmitDamageParticle(DestructibleVoxelParts* part, const DamageData* /*damageData*/)
{
    EmitParticle(DestructibleVoxelParticleParams(part->GetTransform()->Position()), -1.0f);
}

// The parameters are taken by value, so the start colour override below changes only this burst.
void DestructibleVoxelMesh::EmitParticle(DestructibleVoxelParticleParams params, float shapeRadius)
{
    if (_particlesPool == nullptr) {
        return;
    }
    DestructibleVoxelParticle* particle = _particlesPool->PickObject().Get();
    const DestructibleVoxelMeshAttributesBase& attributes = MeshAttributes();
    const bool optimized = attributes.ParticleOptimizeEnabled;
    // Without optimization a copy that is still playing is left to finish and the new burst is
    // dropped. The single optimized copy has to accept bursts while it plays.
    if (particle == nullptr || !particle->IsValid() || (!optimized && particle->IsPlaying())) {
        return;
    }
    params.OverrideStartColorEnabled = attributes.OverrideParticleStartColorEnabled;
    if (params.OverrideStartColorEnabled) {
        params.StartColor = attributes.OverrideParticleStartColor;
    }
    // Only the x scale is read, so the particle size fits bodies that are scaled evenly.
    const float scale = GetTransform()->LossyScale().x;
    particle->GetGameObject()->SetActive(true);
    particle->SetScale(scale);
    particle->Emit(params, scale * shapeRadius, !optimized);
}

// The counts are lowered before the bone and the listeners are called, so both see the totals
// without this part.
void DestructibleVoxelMesh::OnDestructedVoxelPartsHandler(DestructibleVoxelParts* part, const DamageData* damageData)
{
    _aliveVoxelsCount -= part->VoxelsCount();
    std::erase_if(_aliveVoxelParts, [part](const auto& each) { return each.Get() == part; });
    _aliveVoxelPartsCount = static_cast<std::int32_t>(_aliveVoxelParts.size());
    if (DestructibleVoxelBone* bone = part->ParentVoxelBone()) {
        bone->OnDestructedParts(part);
    }
    OnDestructedParts.Raise(part);
    // The bone or a listener may have killed the body in the calls above. During the final scatter
    // this return also stops each lost part from emitting a particle or starting another death
    // check.
    if (_isDead) {
        return;
    }
    if (_particlesPool != nullptr) {
        EmitDamageParticle(part, damageData);
    }
    if (_isDead) {
        return;
    }
    // Reaching the threshold is enough to die: with a threshold of 20, the body goes on at 21
    // voxels and dies at 20.
    if (_aliveVoxelsCount > DeathThreshold(MeshAttributes().VoxelHitPointPartsRate, _defaultVoxelsCount)) {
        TryDestructAllParts(part, damageData);
    } else {
        Dead();
    }
}

// A rate of 0.2 over 100 voxels gives 20. Over 4 voxels it gives 0.8, truncated to 0, so that body
// lasts until its last voxel is lost.
std::int32_t DestructibleVoxelMesh::DeathThreshold(float rate, std::int32_t defaultVoxelsCount)
{
    const float threshold = rate * static_cast<float>(defaultVoxelsCount);
    // 2^31 is exact in float; every float in [-2^31, 2^31) truncates into int32.
    constexpr float kLimit = 2147483648.0f;
    // Written as a negated range test so that NaN, which fails both comparisons, is caught too.
    // The smallest int32 lies below any voxel count, so such a rate never kills the body through
    // this check.
    if (!(threshold >= -kLimit && threshold < kLimit)) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(threshold);
}

// The flag is set before the event, so a listener that calls Dead again returns at once. Listeners
// run before the remaining parts are scattered and can still inspect them.
void DestructibleVoxelMesh::Dead()
{
    if (_isDead) {
        return;
    }
    _isDead = true;
    OnDead.Raise(this);
    DestructAllVoxelParts();
}

// Throws off the body's own parts that are still attached, each in a random direction. Parts added
// through JoinParts are not in this list.
void DestructibleVoxelMesh::DestructAllVoxelParts()
{
    const DestructibleVoxelMeshAttributesBase& attributes = MeshAttributes();
    // Works on a copy, because Destruct runs handlers that could change the member list during the
    // loop.
    const std::vector<engine::Ref<DestructibleVoxelParts>> parts = _voxelParts;
    for (const engine::Ref<DestructibleVoxelParts>& each : parts) {
        DestructibleVoxelParts* part = each.Get();
        if (part == nullptr || part->IsDestructed()) {
            continue;
        }
        const engine::Vector3 direction = engine::Random::OnUnitSphere();
        const float force = attributes.DeadDestructedForceBase +
                            engine::Random::Range(attributes.DeadDestructedForceRandomMin,
                                                  attributes.DeadDestructedForceRandomMax);
        // Torque turns about the same axis the part is pushed along. With the default settings its
        // strength is 10 plus 10 to 20, so 20 to 30.
        const float torque = attributes.DeadDestructedTorqueBase +
                             engine::Random::Range(attributes.DeadDestructedTorqueRandomMin,
                                                   attributes.DeadDestructedTorqueRandomMax);
        // Lives on the stack for one pass, so a handler that needs the data after Destruct returns
        // must copy it.
        DamageData scatter;
        scatter.Damage = 0.0;
        scatter.Force = direction * force;
        scatter.Torque = direction * torque;
        scatter.ForceMode = engine::ForceMode::Impulse;
        part->Destruct(&scatter);
    }
}

// The part must not be null, and each call adds its voxels again, so call it once per join. The
// initial count stays unchanged.
void DestructibleVoxelMesh::JoinParts(DestructibleVoxelParts* part)
{
    _aliveVoxelParts.emplace_back(part);
    _aliveVoxelsCount += part->VoxelsCount();
    _aliveVoxelPartsCount = static_cast<std::int32_t>(_aliveVoxelParts.size());
}

void DestructibleVoxelMesh::UpdateReceiveDamageShockView(const engine::Color& color, float rate)
{
    for (const engine::Ref<DestructibleVoxelParts>& each : _aliveVoxelParts) {
        if (DestructibleVoxelParts* part = each.Get()) {
            part->UpdateReceiveDamageShockView(color, rate, false);
        }
    }
}

void DestructibleVoxelMesh::InitializeView(const std::shared_ptr<engine::Material>& /*baseMaterial*/,
                                           const DestructibleVoxelColoringData& /*data*/)
{
    throw engine::ProgrammingError("InitializeView is not implemented");
}

void DestructibleVoxelMesh::EmitDeadParticle()
{
    throw engine::ProgrammingError("EmitDeadParticle is not implemented");
}

// Both counts are cast before dividing, so 3 of 4 gives 0.75 and not 0. Joined parts raise only
// the alive count, so the result can exceed 1: 12 alive over an initial 10 gives 1.2.
float DestructibleVoxelMesh::VoxelPartsRate() const
{
    return _defaultVoxelsCount == 0 ? 0.0f
                                    : static_cast<float>(_aliveVoxelsCount) / static_cast<float>(_defaultVoxelsCount);
}

// Counts from the hierarchy and not from VoxelParts, so it also works before InitializeParts has
// run.
void DestructibleVoxelMesh::CacheStats()
{
    const std::vector<DestructibleVoxelParts*> parts = GetComponentsInChildren<DestructibleVoxelParts>();
    _vertexCount = 0;
    for (const DestructibleVoxelParts* part : parts) {
        _vertexCount += part->VertexCount();
    }
    _partsCount = static_cast<std::int32_t>(parts.size());
}

// The name is relative to the DestructibleVoxelMeshes folder. Callers must handle null, which is
// returned when no such template exists.
DestructibleVoxelMesh* DestructibleVoxelMesh::InstantiateMesh(const std::string& name)
{
    const std::shared_ptr<engine::Template> body =
        engine::Resources::Load<engine::Template>("DestructibleVoxelMeshes/" + name);
    if (body == nullptr) {
        return nullptr;
    }
    return engine::Instantiate(*body)->GetComponent<DestructibleVoxelMesh>();
}

// Counts and part lists are not visited, since InitializeParts and CacheStats fill them; the base
// mesh settings come in through Initialize.
void DestructibleVoxelMesh::Fields(engine::FieldVisitor& v)
{
    v.Field("_destructibleVoxelBoneSplitterLists", _destructibleVoxelBoneSplitterLists);
    v.Field("_destructibleVoxelPartsAttributes", _destructibleVoxelPartsAttributes);
    v.Field("_destructParticle", _destructParticle);
    v.Field("_usePlacedDestructParticlesEnabled", _usePlacedDestructParticlesEnabled);
    v.Field("_placedDestructParticles", _placedDestructParticles);
}

} // namespace Game
