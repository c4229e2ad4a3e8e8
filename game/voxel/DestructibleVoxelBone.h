#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/BoneWeight.h"
#include "engine/core/Event.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/behaviours/DamageData.h"
#include "game/voxel/DestructibleVoxelBoneAttributes.h"
#include "game/voxel/DestructibleVoxelSkinnedMeshAttributes.h"

namespace ActiveRagdoll {
class ActiveRagdollJoint;
}

namespace Game {

class DestructibleVoxelParts;
class DestructibleVoxelProxyBlock;
class DestructibleVoxelRagdollBoneView;
class DestructibleVoxelSkinnedMesh;

// One node of a voxel body's bone tree: it owns the parts hanging from its object, counts
// those still attached and reports once when the last one goes.
class DestructibleVoxelBone : public engine::Behaviour {
public:
    using Action = std::function<void(DestructibleVoxelBone*)>;

    std::vector<engine::Ref<DestructibleVoxelBone>> Children;
    engine::Ref<DestructibleVoxelBone> Parent;
    // In bind-pose order.
    std::vector<engine::Ref<DestructibleVoxelParts>> VoxelParts;
    engine::Event<DestructibleVoxelBone*> OnDestructed;

    void Initialize(DestructibleVoxelSkinnedMesh* owner, const DestructibleVoxelSkinnedMeshAttributes& attributes,
                    const DestructibleVoxelBoneAttributes& boneAttributes);
    void OnDestructedParts(DestructibleVoxelParts* part);
    // Detaches every part of the subtree, then breaks the bound proxy block.
    void DestructAllParts(const DamageData* damageData);
    DestructibleVoxelParts* PickAliveParts() const;
    DestructibleVoxelParts* PickAliveNearestParts(const engine::Vector3& position) const;
    void BindProxyBlock(DestructibleVoxelProxyBlock* block);
    void UnbindProxyBlock();
    // A re-joined part hangs from this bone; the bone's counts stay as they are.
    void JoinParts(DestructibleVoxelParts* part);

    bool CanDestructBone() const;
    bool IsEmptyParts() const { return _currentPartsNum <= 0; }
    std::int32_t InitialPartsNum() const { return _defaultPartsNum; }
    std::int32_t CurrentPartsNum() const { return _currentPartsNum; }
    int PartsCount() const { return static_cast<int>(VoxelParts.size()); }
    std::int32_t VertexCount() const { return _vertexCount; }
    // The bone's own switch, and the body's, which the body hands every bone it initializes.
    bool EnabledChainDestructibleChildren() const
    {
        return _enabledChainDestructibleChildren &&
               _destructibleVoxelSkinnedMeshAttributes.ChainDestructibleChildBonesEnabled;
    }
    DestructibleVoxelSkinnedMesh* OwnerDestructibleVoxelSkinnedMesh() const;
    bool IsDestructed() const { return _isDestructed; }
    ActiveRagdoll::ActiveRagdollJoint* ActiveRagdollJoint() const;
    float InitialPartsHitPoint() const { return _initialPartsHitPoint; }
    DestructibleVoxelProxyBlock* ProxyBlock() const;
    float GetAliveVoxelPartsRate() const;
    engine::Vector3 PickPartsInitialPosition() const;

    // Pre-order, depth first, skipping unset children.
    static void RecursiveExec(DestructibleVoxelBone* bone, const Action& action);
    void RecursiveExec(const Action& action) { RecursiveExec(this, action); }
    std::vector<DestructibleVoxelBone*> GetAllBones();

    void CollectPartTransform(std::vector<engine::Transform*>& transforms) const;
    void CollectVertices(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector3>& normals,
                         std::vector<engine::Vector2>& uv0, std::vector<engine::Vector2>& uv1,
                         std::vector<engine::BoneWeight>& boneWeights, std::vector<std::int32_t>& indices,
                         int bindPoseIndexBegin) const;
    void UpdateBindPoses(std::vector<engine::Matrix4x4>& bindPoses, const engine::Matrix4x4& inverseRootMatrix,
                         int bindPoseIndexBegin, const engine::Vector3& viewOffset) const;
    void DisableStaticRenderers() const;
    void SetBoneView(DestructibleVoxelRagdollBoneView* view);

    // Dormant: every part of the subtree takes the hit.
    void ApplyDamage(const DamageData& damageData);
    void ApplyDamage(float damage);

    // Building a body's bone tree from its transforms, when the body is authored.
    static DestructibleVoxelBone* BuildBone(engine::Transform* root);
    static void RecursiveBuildBone(DestructibleVoxelBone* bone);
    void AddChildBone(DestructibleVoxelBone* child);
    // The parts in the subtree; every bone's subtree count goes into counts, children first.
    int CountPartsRecursive(std::map<const DestructibleVoxelBone*, int>& counts) const;
    void SetVertexCount(std::int32_t count) { _vertexCount = count; }
    void SetReinforcementRate(float rate) { _reinforcementRate = rate; }
    void SetInitialHitPoint(float hitPoint) { _initialPartsHitPoint = hitPoint; }

    void Fields(engine::FieldVisitor& v) override;

private:
    void ForEachPart(const std::function<void(DestructibleVoxelParts*)>& action) const;
    void BindProxyBlockNow();

    bool _enabledChainDestructibleChildren = true;
    engine::Ref<DestructibleVoxelProxyBlock> _destructibleVoxelProxyBlock;
    engine::Ref<DestructibleVoxelRagdollBoneView> _destructibleVoxelRagdollBoneView;
    float _initialPartsHitPoint = -1.0f;
    std::int32_t _vertexCount = -1;
    float _reinforcementRate = 1.0f;
    std::int32_t _defaultPartsNum = 0;
    std::int32_t _currentPartsNum = 0;
    engine::Ref<ActiveRagdoll::ActiveRagdollJoint> _activeRagdollJoint;
    DestructibleVoxelSkinnedMeshAttributes _destructibleVoxelSkinnedMeshAttributes;
    DestructibleVoxelBoneAttributes _destructibleVoxelBoneAttributes;
    std::vector<engine::Vector3> _partsInitialLocalPositions;
    engine::Ref<DestructibleVoxelSkinnedMesh> _ownerDestructibleVoxelSkinnedMesh;
    bool _isDestructed = false;
    engine::Ref<engine::Transform> _myTransform;
    engine::Vector3 _prevPos;
    engine::Quaternion _prevRot;
    engine::Vector3 _prevScale;
};

} // namespace Game
