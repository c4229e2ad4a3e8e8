/*
 * Draws a body of many voxel parts as one skinned mesh with a bind pose per part, and decides when
 * the body dies. Initialize applies the bone settings, collects the bones that have parts, listens
 * for their destruction and sets up the mesh. ManualUpdate then rewrites the bind poses when the
 * view offset or a part's visibility calls for it, while ManualFixedUpdate checks a few parts per
 * step for bones to cut off. Destroyed bones report to OnDestructedVoxelBoneHandler, which may end
 * in Dead. Bind pose slots are counted along _voxelBones, so its order ties mesh, transforms and
 * parts together.
 */
#include "game/voxel/DestructibleVoxelSkinnedMesh.h"

#include <algorithm>
#include <string>

#include "engine/core/Bounds.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/utilities/ListUtilities.h"
#include "game/utilities/LoggerProxy.h"
#include "game/utilities/Vector3Utilities.h"
#include "game/voxel/DestructibleVoxelBone.h"
#include "game/voxel/DestructibleVoxelColoringData.h"
#include "game/voxel/DestructibleVoxelParticleParams.h"
#include "game/voxel/DestructibleVoxelParts.h"

namespace Game {

namespace {

// An offset shorter than this (0.01) is not worth recomputing the bind poses for.
constexpr float kMinViewOffsetSqrMagnitude = 1e-4f;
// Edge length of the box around the root bone; its size keeps the renderer from being culled while
// parts move far from the root.
constexpr float kBoundsSize = 1000.0f;

// The eleven named bones of the body settings, each with its durability entry.
struct NamedBone {
    // Used only in the error text when the bone is not set.
    const char* field;
    // Pointers to members, so one table serves every body: they are combined with a body's own
    // attributes on use.
    engine::Ref<DestructibleVoxelBone> DestructibleVoxelSkinnedMeshAttributes::*bone;
    DestructibleVoxelBoneSettingsParameters DestructibleVoxelBoneSettings::*parameters;
};

using Attributes = DestructibleVoxelSkinnedMeshAttributes;
using Settings = DestructibleVoxelBoneSettings;
// A bone without an entry here gets no durability from the settings and cannot become critical
// through them.
const NamedBone kNamedBones[] = {
    {"RootBone", &Attributes::RootBone, &Settings::RootBone},
    {"HipLBone", &Attributes::HipLBone, &Settings::HipLBone},
    {"HipRBone", &Attributes::HipRBone, &Settings::HipRBone},
    {"SpineBone", &Attributes::SpineBone, &Settings::SpineBone},
    {"ChestBone", &Attributes::ChestBone, &Settings::ChestBone},
    {"NeckBone", &Attributes::NeckBone, &Settings::NeckBone},
    {"HeadBone", &Attributes::HeadBone, &Settings::HeadBone},
    {"RightScapulaBone", &Attributes::RightScapulaBone, &Settings::RightScapulaBone},
    {"RightShoulderBone", &Attributes::RightShoulderBone, &Settings::RightShoulderBone},
    {"RightElbowBone", &Attributes::RightElbowBone, &Settings::RightElbowBone},
    {"RightHandBone", &Attributes::RightHandBone, &Settings::RightHandBone},
};

} // namespace

// A given bone replaces the stored one. Null keeps a root that is still alive and otherwise takes
// the first direct child carrying a bone component; deeper descendants are not searched.
void DestructibleVoxelSkinnedMesh::SetRootBone(DestructibleVoxelBone* bone)
{
    if (bone != nullptr) {
        _rootBone = bone;
        return;
    }
    if (_rootBone.IsAlive()) {
        return;
    }
    const engine::Transform* transform = GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i) {
        if (auto* child = transform->GetChild(i)->GetGameObject()->GetComponent<DestructibleVoxelBone>()) {
            _rootBone = child;
            return;
        }
    }
    Utilities::LoggerProxy::LogWarning("invalid root voxel bone");
}

DestructibleVoxelBone* DestructibleVoxelSkinnedMesh::RootBone() const { return _rootBone.Get(); }

// Makes the bone list and part total available ahead of Initialize, which collects them again.
void DestructibleVoxelSkinnedMesh::Prepare() { CollectVoxelBones(); }

// A null attributes or boneAttributes pointer keeps the values this component already holds.
void DestructibleVoxelSkinnedMesh::Initialize(const DestructibleVoxelSkinnedMeshAttributes* attributes,
                                              const DestructibleVoxelBoneAttributes* boneAttributes,
                                              const DestructibleVoxelPartsAttributes* partsAttributes)
{
    SetRootBone(nullptr);
    if (attributes != nullptr) {
        _destructibleVoxelSkinnedMeshAttributes = *attributes;
    }
    if (boneAttributes != nullptr) {
        _destructibleVoxelBoneAttributes = *boneAttributes;
    }
    DestructibleVoxelMesh::Initialize(nullptr, partsAttributes, false);
    _viewOffset = engine::Vector3::zero;
    // Reads the attributes copied above, so it has to follow that copy.
    ApplyBoneSettings();
    CollectVoxelBones();
    // The list was filled just before from live components, so its references are used without a
    // null check.
    for (const engine::Ref<DestructibleVoxelBone>& each : _voxelBones) {
        DestructibleVoxelBone* bone = each.Get();
        bone->Initialize(this, _destructibleVoxelSkinnedMeshAttributes, _destructibleVoxelBoneAttributes);
        bone->OnDestructed.Subscribe(this, &DestructibleVoxelSkinnedMesh::OnDestructedVoxelBoneHandler);
    }
    InitializeParts(nullptr);
    // Comes last because the mesh is put together from the bones and parts initialized above.
    InitializeDynamicMesh();
}

void DestructibleVoxelSkinnedMesh::ApplyBoneSettings()
{
    // Without this, a repeated Initialize would list the critical bones again.
    _criticalBones.clear();
    for (const NamedBone& named : kNamedBones) {
        ApplyBoneSettings(_destructibleVoxelSkinnedMeshAttributes.*named.bone,
                          _destructibleVoxelSkinnedMeshAttributes.BoneSettings.*named.parameters, named.field);
    }
}

void DestructibleVoxelSkinnedMesh::ApplyBoneSettings(const engine::Ref<DestructibleVoxelBone>& each,
                                                     const DestructibleVoxelBoneSettingsParameters& parameters,
                                                     const char* field)
{
    DestructibleVoxelBone* bone = each.Get();
    if (bone == nullptr) {
        // The name of the topmost object goes into the message too, which tells apart bodies whose
        // components share a name.
        const engine::Transform* root = GetTransform();
        while (root->Parent() != nullptr) {
            root = root->Parent();
        }
        engine::Log::Error(root->GetGameObject()->Name() + ": " + Name() +
                           " _destructibleVoxelSkinnedMeshAttributes." + field +
                           " is not set; that bone keeps its own durability");
        return;
    }
    bone->SetReinforcementRate(parameters.ReinforcementRate);
    bone->SetInitialHitPoint(static_cast<float>(parameters.InitialHitPoint));
    // Destroying a bone on this list kills the body, however many parts the other bones have left.
    if (parameters.CriticalEnabled) {
        _criticalBones.push_back(each);
    }
}

// Bones without parts are left out, so Initialize neither sets them up nor listens to them. Bones
// with 3, 0 and 5 parts give two entries and a total of 8.
void DestructibleVoxelSkinnedMesh::CollectVoxelBones()
{
    _voxelBones.clear();
    _totalPartsCount = 0;
    for (DestructibleVoxelBone* bone : GetComponentsInChildren<DestructibleVoxelBone>()) {
        if (bone->PartsCount() > 0) {
            _voxelBones.emplace_back(bone);
            _totalPartsCount += bone->PartsCount();
        }
    }
}

void DestructibleVoxelSkinnedMesh::InitializeDynamicMesh()
{
    std::vector<engine::Transform*> transforms;
    _skinnedParts.clear();
    // Transforms and parts follow the order of _voxelBones, as the bind poses do; another order
    // here would pair vertices with the wrong part's transform.
    for (const engine::Ref<DestructibleVoxelBone>& each : _voxelBones) {
        each->CollectPartTransform(transforms);
        _skinnedParts.insert(_skinnedParts.end(), each->VoxelParts.begin(), each->VoxelParts.end());
    }
    if (engine::SkinnedMeshRenderer* renderer = _dynamicRenderer.Get()) {
        renderer->SetBones(transforms);
    }
    // The pregenerated mesh is used as it stands and only its bind poses are rewritten. If it is
    // not set, _mesh stays null and UpdateDynamicMesh changes only the bounds.
    if (_useOriginalPregeneratedMesh) {
        _mesh = _preGeneratedDynamicMesh;
        if (_mesh != nullptr) {
            _mesh->MarkDynamic();
        }
    } else {
        BuildMergedMesh();
    }
    for (const engine::Ref<DestructibleVoxelParts>& each : _skinnedParts) {
        if (DestructibleVoxelParts* part = each.Get()) {
            part->SetMeshVisible(true);
        }
    }
    // Keeps the record as long as _skinnedParts, because NeedsBindPoseUpdate reads both with the
    // same index.
    _appliedPartsVisible.assign(_skinnedParts.size(), true);
    // Forced, because a zero offset with unchanged visibility would otherwise count as nothing to
    // do.
    UpdateDynamicMesh(engine::Vector3::zero, true);
}

void DestructibleVoxelSkinnedMesh::BuildMergedMesh()
{
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
    std::vector<engine::Vector2> uv0;
    std::vector<engine::Vector2> uv1;
    std::vector<engine::BoneWeight> boneWeights;
    std::vector<std::int32_t> indices;
    // First bind pose slot of the current bone. Bones with 3, 5 and 2 parts start at 0, 3 and 8.
    int bindPoseIndex = 0;
    for (const engine::Ref<DestructibleVoxelBone>& each : _voxelBones) {
        // The parts' own renderers go off here, since the merged mesh draws the same parts and
        // they would appear twice.
        each->DisableStaticRenderers();
        each->CollectVertices(vertices, normals, uv0, uv1, boneWeights, indices, bindPoseIndex);
        bindPoseIndex += each->PartsCount();
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->MarkDynamic();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(std::move(uv0));
    mesh->SetUv2(std::move(uv1));
    mesh->SetBoneWeights(std::move(boneWeights));
    mesh->SetTriangles(std::move(indices), 0);
    mesh->RecalculateBounds();
    // One slot per part, holding identity until its bone writes the real pose in the loop below.
    _meshBindposes.assign(static_cast<std::size_t>(_totalPartsCount), engine::Matrix4x4::identity);
    // The count restarts so that each bone writes to the same slots its vertices were given above.
    bindPoseIndex = 0;
    for (const engine::Ref<DestructibleVoxelBone>& each : _voxelBones) {
        each->UpdateBindPoses(_meshBindposes, engine::Matrix4x4::identity, bindPoseIndex, engine::Vector3::zero);
        bindPoseIndex += each->PartsCount();
    }
    mesh->SetBindPoses(_meshBindposes);
    _mesh = mesh;
    if (engine::SkinnedMeshRenderer* renderer = _dynamicRenderer.Get()) {
        renderer->SetSharedMesh(mesh);
    }
}

// Moves the drawn parts by rewriting bind poses, leaving the vertices alone. The bounds are
// refreshed on every call, even when the poses are skipped.
void DestructibleVoxelSkinnedMesh::UpdateDynamicMesh(const engine::Vector3& offset, bool force)
{
    if (_allowUpdateBindPose && _mesh != nullptr && (force || NeedsBindPoseUpdate(offset))) {
        _meshBindposes.resize(static_cast<std::size_t>(_totalPartsCount), engine::Matrix4x4::identity);
        int bindPoseIndex = 0;
        for (const engine::Ref<DestructibleVoxelBone>& each : _voxelBones) {
            if (const DestructibleVoxelBone* bone = each.Get()) {
                bone->UpdateBindPoses(_meshBindposes, engine::Matrix4x4::identity, bindPoseIndex, offset);
                bindPoseIndex += bone->PartsCount();
            }
        }
        _mesh->SetBindPoses(_meshBindposes);
        // Recorded only after a rewrite. Skipped changes are therefore measured against what is
        // really drawn, and small steps add up until they pass the limit.
        RecordDrawnState(offset);
    }
    if (engine::SkinnedMeshRenderer* renderer = _dynamicRenderer.Get()) {
        // Follows the root bone's world position; without a live root the box sits at the origin.
        const engine::Vector3 center =
            _rootBone.IsAlive() ? _rootBone->GetTransform()->Position() : engine::Vector3::zero;
        renderer->SetBounds(engine::Bounds(center, engine::Vector3(kBoundsSize, kBoundsSize, kBoundsSize)));
    }
}

bool DestructibleVoxelSkinnedMesh::NeedsBindPoseUpdate(const engine::Vector3& offset) const
{
    // A noticeable offset asks for a rewrite on every call, even when it is steady. The second
    // test catches the return to rest: after an applied offset of 0.05, an offset of zero differs
    // by 0.0025 squared, above 0.0001, so one more rewrite removes the shift.
    if (offset.SqrMagnitude() > kMinViewOffsetSqrMagnitude ||
        (offset - _appliedViewOffset).SqrMagnitude() > kMinViewOffsetSqrMagnitude) {
        return true;
    }
    for (std::size_t i = 0; i < _skinnedParts.size(); ++i) {
        const DestructibleVoxelParts* part = _skinnedParts[i].Get();
        // A part that no longer exists counts as hidden, so losing a visible one triggers a
        // rewrite.
        if ((part != nullptr && part->MeshVisible()) != _appliedPartsVisible[i]) {
            return true;
        }
    }
    return false;
}

void DestructibleVoxelSkinnedMesh::RecordDrawnState(const engine::Vector3& offset)
{
    _appliedViewOffset = offset;
    _appliedPartsVisible.resize(_skinnedParts.size());
    for (std::size_t i = 0; i < _skinnedParts.size(); ++i) {
        const DestructibleVoxelParts* part = _skinnedParts[i].Get();
        // Must treat a missing part as NeedsBindPoseUpdate does; otherwise the two would disagree
        // and force a rewrite every frame.
        _appliedPartsVisible[i] = part != nullptr && part->MeshVisible();
    }
}

void DestructibleVoxelSkinnedMesh::ManualUpdate()
{
    UpdateDynamicMesh(_viewOffset, false);
    DestructibleVoxelMesh::ManualUpdate();
    engine::SkinnedMeshRenderer* renderer = _dynamicRenderer.Get();
    // The material is offered on every update and before the view's own step.
    // UpdateReceiveDamageShockView writes to the one the view has cached.
    if (DestructibleVoxelMeshView* view = _meshView.Get()) {
        if (_useRuntimeCacheMaterial) {
            if (renderer != nullptr) {
                view->TryCacheMaterial(renderer->GetMaterial());
            }
        } else {
            view->TryCacheMaterial(_partsSrcMaterial);
        }
    }
    if (renderer != nullptr) {
        // Switched on with every update, so disabling the renderer elsewhere lasts only until the
        // next one.
        renderer->SetEnabled(true);
    }
    if (DestructibleVoxelMeshView* view = _meshView.Get()) {
        view->ManualUpdate();
    }
}

void DestructibleVoxelSkinnedMesh::ManualFixedUpdate()
{
    const std::vector<engine::Ref<DestructibleVoxelParts>>& parts = VoxelParts();
    // The check for empty parts also protects the modulo below, which divides by their number.
    if (IsDead() || _destructibleVoxelBoneSplitterLists.empty() || parts.empty()) {
        return;
    }
    const auto count = static_cast<std::int32_t>(parts.size());
    // Spreads the check over several steps by going round the parts. With 10 parts, a limit of 4
    // and the index at 7, this step looks at parts 8, 9, 0 and 1, and the next one continues at 2.
    for (std::int32_t i = 0; i < MeshAttributes().CheckSameLineNumLimit; ++i) {
        _currentCheckSameLinePartsIndex = (_currentCheckSameLinePartsIndex + 1) % count;
        if (DestructibleVoxelParts* part = parts[static_cast<std::size_t>(_currentCheckSameLinePartsIndex)].Get()) {
            CheckSameLine(part);
        }
    }
}

void DestructibleVoxelSkinnedMesh::CheckSameLine(DestructibleVoxelParts* part)
{
    if (!part->IsSameLineDestructed()) {
        return;
    }
    const DestructibleVoxelBone* own = part->ParentVoxelBone();
    // Walk copies: cutting a bone off runs handlers that may change what we walk.
    const std::vector<DestructibleVoxelBoneSplitterList> groups = _destructibleVoxelBoneSplitterLists;
    for (const DestructibleVoxelBoneSplitterList& group : groups) {
        for (const engine::Ref<DestructibleVoxelBone>& each : group.ConsiderBones) {
            DestructibleVoxelBone* bone = each.Get();
            // Only the part's own bone is acted on, and only if a splitter group lists it. A part
            // without a bone matches nothing.
            if (bone == nullptr || bone != own) {
                continue;
            }
            if (_destructibleVoxelSkinnedMeshAttributes.ChainDestructibleSiblingsPartsEnabled &&
                IsBelowSiblingsThreshold(*bone) && bone->EnabledChainDestructibleChildren()) {
                // No damage data goes along, because this comes from the periodic check and not
                // from a particular hit.
                bone->DestructAllParts(nullptr);
            }
        }
    }
}

bool DestructibleVoxelSkinnedMesh::IsBelowSiblingsThreshold(const DestructibleVoxelBone& bone) const
{
    // Avoids a division by zero; a bone that started without parts never counts as below the
    // threshold.
    if (bone.InitialPartsNum() <= 0) {
        return false;
    }
    // With a threshold of 0.5, 3 of 8 parts left give 0.375 and count as below, while 4 of 8 give
    // exactly 0.5 and do not.
    const float rate = static_cast<float>(bone.CurrentPartsNum()) / static_cast<float>(bone.InitialPartsNum());
    return rate < _destructibleVoxelSkinnedMeshAttributes.ChainDestructibleSiblingsPartsThreshold;
}

// Applies the same threshold as CheckSameLine, but also asks CanDestructBone and passes the damage
// data on to the bone.
void DestructibleVoxelSkinnedMesh::TryDestructAllParts(DestructibleVoxelParts* part, const DamageData* damageData)
{
    DestructibleVoxelBone* bone = part->ParentVoxelBone();
    if (bone != nullptr && EnabledDestructAllParts(part, damageData) &&
        _destructibleVoxelSkinnedMeshAttributes.ChainDestructibleSiblingsPartsEnabled &&
        IsBelowSiblingsThreshold(*bone)) {
        bone->DestructAllParts(damageData);
    }
}

bool DestructibleVoxelSkinnedMesh::EnabledDestructAllParts(DestructibleVoxelParts* part,
                                                           const DamageData* /*damageData*/) const
{
    const DestructibleVoxelBone* bone = part->ParentVoxelBone();
    return bone != nullptr && bone->CanDestructBone() && bone->EnabledChainDestructibleChildren();
}

void DestructibleVoxelSkinnedMesh::OnDestructedVoxelBoneHandler(DestructibleVoxelBone* bone)
{
    // After death, further bone losses raise no event and cannot start a second death.
    if (IsDead()) {
        return;
    }
    // Done before the event is raised, so a bone is reported once even if a listener causes it to
    // signal again.
    bone->OnDestructed.Unsubscribe(this, &DestructibleVoxelSkinnedMesh::OnDestructedVoxelBoneHandler);
    // Listeners hear of the lost bone before the body's death is decided.
    OnDestructedBone.Raise(bone);
    const bool critical = std::any_of(_criticalBones.begin(), _criticalBones.end(),
                                      [bone](const auto& each) { return each.Get() == bone; });
    if (critical) {
        Utilities::LoggerProxy::Log(
            "[DestructibleVoxelSkinnedMesh.OnDestructedVoxelBoneHandler] dead! critical bone destructed: " +
            bone->Name());
        Dead();
    } else if (GetAliveBones().empty()) {
        Utilities::LoggerProxy::Log("[DestructibleVoxelSkinnedMesh.OnDestructedVoxelBoneHandler] dead! all bones "
                                    "destructed");
        Dead();
    }
}

std::vector<DestructibleVoxelBone*> DestructibleVoxelSkinnedMesh::GetAliveBones() const
{
    std::vector<DestructibleVoxelBone*> alive;
    // Walks the tree from the root bone, not _voxelBones. Without a live root the result is empty,
    // which the destruction handler takes as no bone left.
    if (DestructibleVoxelBone* root = _rootBone.Get()) {
        root->RecursiveExec([&alive](DestructibleVoxelBone* bone) {
            if (bone->CurrentPartsNum() > 0) {
                alive.push_back(bone);
            }
        });
    }
    return alive;
}

DestructibleVoxelBone* DestructibleVoxelSkinnedMesh::PickAliveBone() const
{
    const std::vector<DestructibleVoxelBone*> alive = GetAliveBones();
    // An empty list has no valid index to draw, so callers must expect null.
    if (alive.empty()) {
        return nullptr;
    }
    return alive[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(alive.size())))];
}

const WeaponAnchorInfo* DestructibleVoxelSkinnedMesh::GetWeaponAnchorInfo(WeaponAnchorTypes type) const
{
    const auto index = static_cast<std::size_t>(type);
    // The enum value is the index, so the anchors have to be listed in enum order. The returned
    // pointer leads into the list and holds only while the list is unchanged.
    if (index >= _weaponAnchorInfos.size()) {
        Utilities::LoggerProxy::LogWarning("[DestructibleVoxelSkinnedMesh.GetWeaponAnchorInfo] no anchor at index " +
                                           std::to_string(index));
        return nullptr;
    }
    return &_weaponAnchorInfos[index];
}

void DestructibleVoxelSkinnedMesh::Dead()
{
    if (IsDead()) {
        return;
    }
    // Particles are placed on parts that are still alive, so they are emitted before the base
    // class carries out the death.
    EmitDeadParticle();
    DestructibleVoxelMesh::Dead();
}

void DestructibleVoxelSkinnedMesh::EmitDeadParticle()
{
    // The shuffle makes the choice random when the pool is smaller than the number of bones: with
    // a pool of 4 and 11 live bones, any four may emit, one particle each.
    const std::vector<DestructibleVoxelBone*> bones = Utilities::ListUtilities::Shuffle(GetAliveBones());
    std::vector<engine::Vector3> positions;
    if (const auto* pool = ParticlesPool()) {
        // A negative pool size is raised to 0 first; cast directly, it would become a huge
        // unsigned number and the limit would be lost.
        const std::size_t count = std::min(static_cast<std::size_t>(std::max(pool->PoolNum(), 0)), bones.size());
        for (std::size_t i = 0; i < count; ++i) {
            const DestructibleVoxelParts* part = bones[i]->PickAliveParts();
            if (part == nullptr) {
                continue;
            }
            const engine::Vector3 position = part->WorldCenterPosition();
            EmitParticle(DestructibleVoxelParticleParams(position),
                         _destructibleVoxelSkinnedMeshAttributes.DeadParticleShapeRadius);
            positions.push_back(position);
        }
    }
    // Averages only the positions that emitted; with no pool or no live part the result is zero
    // and Average is not called on an empty list.
    _averagePartsPositionWhenDead =
        positions.empty() ? engine::Vector3::zero : Utilities::Vector3Utilities::Average(positions);
}

void DestructibleVoxelSkinnedMesh::InitializeView(const std::shared_ptr<engine::Material>& baseMaterial,
                                                  const DestructibleVoxelColoringData& data)
{
    if (DestructibleVoxelMeshView* view = _meshView.Get()) {
        view->SetOverrideColorMap(false);
        view->Initialize(data);
    }
    _destructibleVoxelSkinnedMeshAttributes.OverrideParticleStartColorEnabled =
        data.OverrideDamageParticleStartColorEnabled;
    _destructibleVoxelSkinnedMeshAttributes.OverrideParticleStartColor = data.DamageParticleStartColor;
    if (_useRuntimeCacheMaterial && _dynamicRenderer.IsAlive()) {
        std::shared_ptr<engine::Material> material = baseMaterial;
        // The caller's material wins. Otherwise a pregenerated mesh takes its source material and
        // a merged one the parts' material; if that is unset too, the renderer keeps what it has.
        if (material == nullptr) {
            material = _useOriginalPregeneratedMesh ? _partsSrcMaterial : PartsAttributes().Material;
        }
        if (material != nullptr) {
            _dynamicRenderer->SetSharedMaterial(material);
        }
    }
    // Lets the view cache its material now, so that the shock reset below has something to write
    // to.
    ManualUpdate();
    // Has to precede the next call, which only logs a warning while this is false.
    _isInitializedView = true;
    UpdateReceiveDamageShockView(engine::Color(0.0f, 0.0f, 0.0f, 1.0f), 0.0f);
}

void DestructibleVoxelSkinnedMesh::UpdateReceiveDamageShockView(const engine::Color& color, float rate)
{
    if (!_isInitializedView) {
        Utilities::LoggerProxy::LogWarning("not initialized view");
        return;
    }
    const DestructibleVoxelMeshView* view = _meshView.Get();
    // A missing view or material is passed over silently, unlike a call made before
    // InitializeView.
    if (view == nullptr || view->CachedMaterial() == nullptr) {
        return;
    }
    view->CachedMaterial()->SetColor("_ReceiveDamageShockEmissionColor", color);
    view->CachedMaterial()->SetFloat("_ReceiveDamageShockEmissionRate", rate);
}

void DestructibleVoxelSkinnedMesh::OnDisable()
{
    if (DestructibleVoxelMeshView* view = _meshView.Get()) {
        view->Dispose();
    }
}

void DestructibleVoxelSkinnedMesh::Fields(engine::FieldVisitor& v)
{
    // The base class visits its fields first. The bone list, critical bones and applied offset are
    // not visited here, since Initialize builds them anew.
    DestructibleVoxelMesh::Fields(v);
    v.Field("_rootBone", _rootBone);
    v.Field("_weaponAnchorInfos", _weaponAnchorInfos);
    v.Field("_destructibleVoxelSkinnedMeshAttributes", _destructibleVoxelSkinnedMeshAttributes);
    v.Field("_destructibleVoxelBoneAttributes", _destructibleVoxelBoneAttributes);
    v.Field("_dynamicRenderer", _dynamicRenderer);
    v.Field("_useOriginalPregeneratedMesh", _useOriginalPregeneratedMesh);
    v.Field("_preGeneratedDynamicMesh", _preGeneratedDynamicMesh);
    v.Field("_allowUpdateBindPose", _allowUpdateBindPose);
    v.Field("_useRuntimeCacheMaterial", _useRuntimeCacheMaterial);
    v.Field("_partsSrcMaterial", _partsSrcMaterial);
    v.Field("_meshView", _meshView);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::DestructibleVoxelSkinnedMesh);
