/*
 * Keeps a tree of bones, each with its list of parts, and counts the parts down until the bone is
 * reported as destructed. BuildBone makes the tree from transforms; Initialize later takes the
 * counts from VoxelParts, so that list must be filled before it runs. Damage and full destruction
 * walk the subtree through RecursiveExec and leave the work to the parts, while OnDestructedParts
 * lowers the count. The mesh methods use a part's place in VoxelParts as its bind-pose offset, so
 * the order of the list matters.
 */
#include "game/voxel/DestructibleVoxelBone.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "game/utilities/LoggerProxy.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"
#include "game/voxel/DestructibleVoxelParts.h"
#include "game/voxel/DestructibleVoxelProxyBlock.h"
#include "game/voxel/DestructibleVoxelRagdollBoneView.h"
#include "game/voxel/DestructibleVoxelSkinnedMesh.h"

namespace Game {

void DestructibleVoxelBone::Initialize(DestructibleVoxelSkinnedMesh* owner,
                                       const DestructibleVoxelSkinnedMeshAttributes& attributes,
                                       const DestructibleVoxelBoneAttributes& boneAttributes)
{
    _ownerDestructibleVoxelSkinnedMesh = owner;
    _defaultPartsNum = static_cast<std::int32_t>(VoxelParts.size());
    _currentPartsNum = _defaultPartsNum;

    // The joint on this object wins; otherwise the nearest ancestor's is taken. With a joint only
    // on the grandparent, the loop runs twice and stops. It stays null if no ancestor has one.
    ActiveRagdoll::ActiveRagdollJoint* joint = GetComponent<ActiveRagdoll::ActiveRagdollJoint>();
    for (engine::Transform* up = GetTransform()->Parent(); joint == nullptr && up != nullptr; up = up->Parent()) {
        joint = up->GetGameObject()->GetComponent<ActiveRagdoll::ActiveRagdollJoint>();
    }
    _activeRagdollJoint = joint;

    _destructibleVoxelSkinnedMeshAttributes = attributes;
    _destructibleVoxelBoneAttributes = boneAttributes;
    // Cleared first so that a second Initialize replaces the positions instead of adding to them.
    _partsInitialLocalPositions.clear();
    ForEachPart([this](DestructibleVoxelParts* part) {
        _partsInitialLocalPositions.push_back(part->GetTransform()->LocalPosition());
    });
    ForEachPart([this](DestructibleVoxelParts* part) { part->SetReinforcementRate(_reinforcementRate); });
    // A block may already be set before this call, and its parts still need their dummy state. The
    // check also avoids the warning that BindProxyBlockNow logs when there is no block.
    if (_destructibleVoxelProxyBlock.IsAlive()) {
        BindProxyBlockNow();
    }
    engine::Transform* transform = GetTransform();
    _myTransform = transform;
    _prevPos = transform->LocalPosition();
    _prevRot = transform->LocalRotation();
    _prevScale = transform->LocalScale();
}

// Runs the action in list order and skips references that are unset or no longer alive, so callers
// need no null check of their own.
void DestructibleVoxelBone::ForEachPart(const std::function<void(DestructibleVoxelParts*)>& action) const
{
    for (const engine::Ref<DestructibleVoxelParts>& each : VoxelParts) {
        if (DestructibleVoxelParts* part = each.Get()) {
            action(part);
        }
    }
}

// Takes one off the count per call without looking at which part it was, so call it once for each
// part. With 3 parts the count goes 2, 1, 0 and the third call raises the event; a fourth returns
// at the guard, which keeps the event to a single raise.
void DestructibleVoxelBone::OnDestructedParts(DestructibleVoxelParts* /*part*/)
{
    if (_currentPartsNum <= 0) {
        return;
    }
    if (--_currentPartsNum == 0) {
        // Set before the event, so listeners already see IsDestructed as true.
        _isDestructed = true;
        OnDestructed.Raise(this);
    }
}

void DestructibleVoxelBone::DestructAllParts(const DamageData* damageData)
{
    Utilities::LoggerProxy::Log("[DestructibleVoxelBone.DestructAllParts] name: " + Name());
    RecursiveExec([damageData](DestructibleVoxelBone* bone) {
        bone->ForEachPart([damageData](DestructibleVoxelParts* part) { part->Destruct(damageData); });
    });
    // This is the block bound to the bone the call was made on; the walk above handles only the
    // parts of the child bones.
    if (DestructibleVoxelProxyBlock* block = _destructibleVoxelProxyBlock.Get()) {
        block->Break(damageData, _destructibleVoxelSkinnedMeshAttributes.PhysicsParent.Get());
    }
}

// Gives the first part in list order that isn't destructed, or null when none is left.
DestructibleVoxelParts* DestructibleVoxelBone::PickAliveParts() const
{
    if (_currentPartsNum <= 0) {
        return nullptr;
    }
    for (const engine::Ref<DestructibleVoxelParts>& each : VoxelParts) {
        DestructibleVoxelParts* part = each.Get();
        if (part != nullptr && !part->IsDestructed()) {
            return part;
        }
    }
    return nullptr;
}

// Scans the parts that aren't destructed and measures from their world centres. The first one is
// taken at any distance, and a tie keeps the earlier part: distances 2, 1, 1 give the second.
DestructibleVoxelParts* DestructibleVoxelBone::PickAliveNearestParts(const engine::Vector3& position) const
{
    if (_currentPartsNum <= 0) {
        return nullptr;
    }
    DestructibleVoxelParts* nearest = nullptr;
    float nearestDistance = 0.0f;
    ForEachPart([&](DestructibleVoxelParts* part) {
        if (part->IsDestructed()) {
            return;
        }
        const float distance = engine::Vector3::Distance(part->WorldCenterPosition(), position);
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = part;
            nearestDistance = distance;
        }
    });
    return nearest;
}

void DestructibleVoxelBone::BindProxyBlock(DestructibleVoxelProxyBlock* block)
{
    _destructibleVoxelProxyBlock = block;
    BindProxyBlockNow();
}

// Shared by BindProxyBlock and Initialize. While a block stands in for the bone, its parts are
// marked as dummies and the block's own physics is off.
void DestructibleVoxelBone::BindProxyBlockNow()
{
    DestructibleVoxelProxyBlock* block = _destructibleVoxelProxyBlock.Get();
    if (block == nullptr) {
        Utilities::LoggerProxy::LogWarning("[DestructibleVoxelBone.InitializeProxyBlock] proxy block is null. name: " +
                                           Name());
    }
    ForEachPart([](DestructibleVoxelParts* part) { part->SetIsDummyParts(true); });
    if (block != nullptr) {
        block->SetPhysics(false);
    }
}

void DestructibleVoxelBone::UnbindProxyBlock()
{
    // With the reference cleared, a later Initialize won't mark the parts as dummies again.
    _destructibleVoxelProxyBlock = engine::Ref<DestructibleVoxelProxyBlock>();
    ForEachPart([](DestructibleVoxelParts* part) { part->SetIsDummyParts(false); });
}

// With 10 parts and a limit of 0.5, 5 left give 0.5, which is not below the limit, so the answer
// is false; 4 left give true. When single parts are enough, 9 left already give true. The early
// return for an empty bone also keeps the division from running with a zero part count.
bool DestructibleVoxelBone::CanDestructBone() const
{
    if (_currentPartsNum <= 0) {
        return true;
    }
    const float rate =
        std::clamp(static_cast<float>(_currentPartsNum) / static_cast<float>(_defaultPartsNum), 0.0f, 1.0f);
    return _destructibleVoxelBoneAttributes.EnabledDestructBoneWithSingleParts
               ? rate < 1.0f
               : rate < _destructibleVoxelBoneAttributes.AutoBreakRateByExistsPartsRate;
}

void DestructibleVoxelBone::JoinParts(DestructibleVoxelParts* part)
{
    // The transform parent and the part's bone reference are changed together so that both name
    // the same bone.
    part->GetTransform()->SetParent(GetTransform(), true);
    part->SetVoxelBone(this);
}

DestructibleVoxelSkinnedMesh* DestructibleVoxelBone::OwnerDestructibleVoxelSkinnedMesh() const
{
    return _ownerDestructibleVoxelSkinnedMesh.Get();
}

ActiveRagdoll::ActiveRagdollJoint* DestructibleVoxelBone::ActiveRagdollJoint() const
{
    return _activeRagdollJoint.Get();
}

DestructibleVoxelProxyBlock* DestructibleVoxelBone::ProxyBlock() const { return _destructibleVoxelProxyBlock.Get(); }

// The divisor is the count taken in Initialize, so 3 parts left of 4 give 0.75.
float DestructibleVoxelBone::GetAliveVoxelPartsRate() const
{
    return static_cast<float>(_currentPartsNum) / static_cast<float>(_defaultPartsNum);
}

engine::Vector3 DestructibleVoxelBone::PickPartsInitialPosition() const
{
    if (_partsInitialLocalPositions.empty()) {
        return engine::Vector3::zero;
    }
    // The index is used directly, so the upper bound has to be exclusive; the empty case has
    // already returned.
    const int index = engine::Random::Range(0, static_cast<int>(_partsInitialLocalPositions.size()));
    return _partsInitialLocalPositions[static_cast<std::size_t>(index)];
}

// The action sees a bone before its descendants. The recursion ends only at bones without live
// children, so the tree must hold no cycle.
void DestructibleVoxelBone::RecursiveExec(DestructibleVoxelBone* bone, const Action& action)
{
    action(bone);
    for (const engine::Ref<DestructibleVoxelBone>& child : bone->Children) {
        if (DestructibleVoxelBone* each = child.Get()) {
            RecursiveExec(each, action);
        }
    }
}

// This bone comes first, then each child's whole subtree: A with children B and C, where B has
// child D, gives A, B, D, C.
std::vector<DestructibleVoxelBone*> DestructibleVoxelBone::GetAllBones()
{
    std::vector<DestructibleVoxelBone*> bones;
    RecursiveExec([&bones](DestructibleVoxelBone* bone) { bones.push_back(bone); });
    return bones;
}

void DestructibleVoxelBone::CollectPartTransform(std::vector<engine::Transform*>& transforms) const
{
    for (const engine::Ref<DestructibleVoxelParts>& each : VoxelParts) {
        const DestructibleVoxelParts* part = each.Get();
        // An unset part still adds a null entry, so that later transforms keep the same index as
        // their bind poses.
        transforms.push_back(part != nullptr ? part->GetTransform() : nullptr);
    }
}

void DestructibleVoxelBone::CollectVertices(std::vector<engine::Vector3>& vertices,
                                            std::vector<engine::Vector3>& normals, std::vector<engine::Vector2>& uv0,
                                            std::vector<engine::Vector2>& uv1,
                                            std::vector<engine::BoneWeight>& boneWeights,
                                            std::vector<std::int32_t>& indices, int bindPoseIndexBegin) const
{
    // The bind-pose index counts unset slots too. With a start of 10, the part in slot 2 gets 12
    // even if slot 1 is unset.
    for (std::size_t i = 0; i < VoxelParts.size(); ++i) {
        if (DestructibleVoxelParts* part = VoxelParts[i].Get()) {
            part->CollectVertices(vertices, normals, uv0, uv1, boneWeights, indices,
                                  bindPoseIndexBegin + static_cast<int>(i));
        }
    }
}

// bindPoses must be sized beforehand, since nothing here grows it and at throws when the index is
// out of range. An unset slot gets a zero matrix, so no old pose stays behind in it.
void DestructibleVoxelBone::UpdateBindPoses(std::vector<engine::Matrix4x4>& bindPoses,
                                            const engine::Matrix4x4& inverseRootMatrix, int bindPoseIndexBegin,
                                            const engine::Vector3& viewOffset) const
{
    for (std::size_t i = 0; i < VoxelParts.size(); ++i) {
        const int index = bindPoseIndexBegin + static_cast<int>(i);
        if (const DestructibleVoxelParts* part = VoxelParts[i].Get()) {
            part->UpdateBindPose(bindPoses, inverseRootMatrix, index, viewOffset);
        } else {
            bindPoses.at(static_cast<std::size_t>(index)) = engine::Matrix4x4::zero;
        }
    }
}

void DestructibleVoxelBone::DisableStaticRenderers() const
{
    ForEachPart([](DestructibleVoxelParts* part) { part->DisableStaticRenderer(); });
}

void DestructibleVoxelBone::SetBoneView(DestructibleVoxelRagdollBoneView* view)
{
    _destructibleVoxelRagdollBoneView = view;
}

void DestructibleVoxelBone::ApplyDamage(const DamageData& damageData)
{
    RecursiveExec([&damageData](DestructibleVoxelBone* bone) {
        bone->ForEachPart([&damageData](DestructibleVoxelParts* part) { part->ApplyDamage(damageData); });
    });
}

// The amount isn't shared out: 10 on a subtree with 4 parts hands 10 to each of them.
void DestructibleVoxelBone::ApplyDamage(float damage)
{
    RecursiveExec([damage](DestructibleVoxelBone* bone) {
        bone->ForEachPart([damage](DestructibleVoxelParts* part) { part->ApplyDamage(static_cast<double>(damage)); });
    });
}

// Keeps a bone component already on the root and adds one only when it is missing, then gives
// every transform below it a bone as well.
DestructibleVoxelBone* DestructibleVoxelBone::BuildBone(engine::Transform* root)
{
    DestructibleVoxelBone* bone = root->GetGameObject()->GetComponent<DestructibleVoxelBone>();
    if (bone == nullptr) {
        bone = root->GetGameObject()->AddComponent<DestructibleVoxelBone>();
    }
    RecursiveBuildBone(bone);
    return bone;
}

void DestructibleVoxelBone::RecursiveBuildBone(DestructibleVoxelBone* bone)
{
    const engine::Transform* transform = bone->GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i) {
        engine::GameObject* child = transform->GetChild(i)->GetGameObject();
        DestructibleVoxelBone* childBone = child->GetComponent<DestructibleVoxelBone>();
        if (childBone == nullptr) {
            childBone = child->AddComponent<DestructibleVoxelBone>();
        }
        bone->AddChildBone(childBone);
        RecursiveBuildBone(childBone);
    }
}

// Sets both directions of the link, which keeps Parent and Children in step. It appends without
// looking for duplicates, so add each child once.
void DestructibleVoxelBone::AddChildBone(DestructibleVoxelBone* child)
{
    Children.emplace_back(child);
    child->Parent = this;
}

// A bone with 2 parts and children holding 3 and 4 records 3 and 4 for the children, then 9 for
// itself. The size of the list is used, so unset slots count, as they do in the bind-pose
// numbering.
int DestructibleVoxelBone::CountPartsRecursive(std::map<const DestructibleVoxelBone*, int>& counts) const
{
    int count = static_cast<int>(VoxelParts.size());
    for (const engine::Ref<DestructibleVoxelBone>& child : Children) {
        if (const DestructibleVoxelBone* each = child.Get()) {
            count += each->CountPartsRecursive(counts);
        }
    }
    counts[this] = count;
    return count;
}

// The part counts, the joint and the attributes are not visited here; Initialize sets them.
void DestructibleVoxelBone::Fields(engine::FieldVisitor& v)
{
    v.Field("_enabledChainDestructibleChildren", _enabledChainDestructibleChildren);
    v.Field("_destructibleVoxelProxyBlock", _destructibleVoxelProxyBlock);
    v.Field("_destructibleVoxelRagdollBoneView", _destructibleVoxelRagdollBoneView);
    v.Field("_initialPartsHitPoint", _initialPartsHitPoint);
    v.Field("_vertexCount", _vertexCount);
    v.Field("_reinforcementRate", _reinforcementRate);
    v.Field("Children", Children);
    v.Field("Parent", Parent);
    v.Field("VoxelParts", VoxelParts);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::DestructibleVoxelBone);
