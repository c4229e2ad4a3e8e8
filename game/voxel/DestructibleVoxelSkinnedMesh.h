#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Mesh.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/voxel/DestructibleVoxelBoneAttributes.h"
#include "game/voxel/DestructibleVoxelMesh.h"
#include "game/voxel/DestructibleVoxelMeshView.h"
#include "game/voxel/DestructibleVoxelSkinnedMeshAttributes.h"
#include "game/voxel/WeaponAnchorInfo.h"

namespace Game {

class DestructibleVoxelBone;

// A fighter's body: a voxel body whose parts hang from a tree of voxel bones and are drawn
// through one skinned mesh, one skinning bone a part. It dies when a critical bone or its last
// bone goes, and cuts off a bone whose parts fall below a share.
class DestructibleVoxelSkinnedMesh : public DestructibleVoxelMesh {
public:
    engine::Event<DestructibleVoxelBone*> OnDestructedBone;

    // Only the bones and the part count, for callers that size things before Initialize.
    void Prepare();
    // A null record keeps the serialized one.
    void Initialize(const DestructibleVoxelSkinnedMeshAttributes* attributes,
                    const DestructibleVoxelBoneAttributes* boneAttributes,
                    const DestructibleVoxelPartsAttributes* partsAttributes);
    void SetRootBone(DestructibleVoxelBone* bone);

    void ManualFixedUpdate() override;
    void ManualUpdate() override;
    void Dead() override;
    void UpdateReceiveDamageShockView(const engine::Color& color, float rate) override;
    void TryDestructAllParts(DestructibleVoxelParts* part, const DamageData* damageData) override;
    void InitializeView(const std::shared_ptr<engine::Material>& baseMaterial,
                        const DestructibleVoxelColoringData& data) override;
    void EmitDeadParticle() override;

    void SetViewOffset(const engine::Vector3& offset) { _viewOffset = offset; }
    // The bone tree in pre-order, keeping bones with parts still attached.
    std::vector<DestructibleVoxelBone*> GetAliveBones() const;
    DestructibleVoxelBone* PickAliveBone() const;
    // The anchor at the type's index, whatever its own type says; null past the list, logged.
    const WeaponAnchorInfo* GetWeaponAnchorInfo(WeaponAnchorTypes type) const;
    bool EnabledDestructAllParts(DestructibleVoxelParts* part, const DamageData* damageData) const;

    DestructibleVoxelBone* RootBone() const;
    const std::vector<engine::Ref<DestructibleVoxelBone>>& VoxelBones() const { return _voxelBones; }
    std::int32_t TotalPartsCount() const { return _totalPartsCount; }
    const engine::Vector3& AveragePartsPositionWhenDead() const { return _averagePartsPositionWhenDead; }
    const DestructibleVoxelSkinnedMeshAttributes& Attributes() const { return _destructibleVoxelSkinnedMeshAttributes; }
    engine::SkinnedMeshRenderer* DynamicRenderer() const { return _dynamicRenderer.Get(); }
    const std::shared_ptr<engine::Mesh>& DynamicMesh() const { return _mesh; }
    DestructibleVoxelMeshView* MeshView() const { return _meshView.Get(); }
    bool IsInitializedView() const { return _isInitializedView; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    DestructibleVoxelMeshAttributesBase& MeshAttributes() override { return _destructibleVoxelSkinnedMeshAttributes; }
    void OnDisable() override;

private:
    void ApplyBoneSettings();
    void ApplyBoneSettings(const engine::Ref<DestructibleVoxelBone>& bone,
                           const DestructibleVoxelBoneSettingsParameters& parameters, const char* field);
    void CollectVoxelBones();
    void InitializeDynamicMesh();
    void BuildMergedMesh();
    void UpdateDynamicMesh(const engine::Vector3& offset, bool force);
    bool NeedsBindPoseUpdate(const engine::Vector3& offset) const;
    void RecordDrawnState(const engine::Vector3& offset);
    void CheckSameLine(DestructibleVoxelParts* part);
    bool IsBelowSiblingsThreshold(const DestructibleVoxelBone& bone) const;
    void OnDestructedVoxelBoneHandler(DestructibleVoxelBone* bone);

    engine::Ref<DestructibleVoxelBone> _rootBone;
    std::vector<WeaponAnchorInfo> _weaponAnchorInfos;
    DestructibleVoxelSkinnedMeshAttributes _destructibleVoxelSkinnedMeshAttributes;
    DestructibleVoxelBoneAttributes _destructibleVoxelBoneAttributes;
    engine::Ref<engine::SkinnedMeshRenderer> _dynamicRenderer;
    bool _useOriginalPregeneratedMesh = false;
    std::shared_ptr<engine::Mesh> _preGeneratedDynamicMesh;
    bool _allowUpdateBindPose = true;
    bool _useRuntimeCacheMaterial = true;
    std::shared_ptr<engine::Material> _partsSrcMaterial;
    engine::Ref<DestructibleVoxelMeshView> _meshView;
    std::vector<engine::Ref<DestructibleVoxelBone>> _voxelBones;
    std::vector<engine::Matrix4x4> _meshBindposes;
    std::shared_ptr<engine::Mesh> _mesh;
    engine::Vector3 _viewOffset;
    std::int32_t _totalPartsCount = 0;
    std::vector<engine::Ref<DestructibleVoxelBone>> _criticalBones;
    engine::Vector3 _averagePartsPositionWhenDead;
    bool _isInitializedView = false;
    // What the bind poses were last computed with: a return to rest or a part hidden since
    // must reach the drawn mesh even when the offset stays small.
    engine::Vector3 _appliedViewOffset;
    std::vector<engine::Ref<DestructibleVoxelParts>> _skinnedParts;
    std::vector<bool> _appliedPartsVisible;
};

} // namespace Game
