/*
 * Declares the state and the operations of one body part, from set-up through damage and
 * detachment to hiding or hanging from another body. Initialize receives the owner and the shared
 * settings, the setters supply the bone, the neighbours and the line the part belongs to, and
 * ManualUpdate is the public per-update entry. Damage enters through ApplyDamage or Destruct and
 * is reported to listeners through the two events. Delayed steps are held as timer pointers beside
 * plain flags, so both have to be kept in agreement when the code behind these declarations
 * changes.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/BoneWeight.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/behaviours/DamageData.h"
#include "game/behaviours/PseudoPhysicsObject.h"
#include "game/utilities/Timer.h"
#include "game/voxel/DestructibleVoxelPartsAttributes.h"

namespace ActiveRagdoll {
class ActiveRagdollJoint;
}

namespace Game {

// These types appear here just as pointers, references and Ref arguments, so a declaration is
// enough. A by-value member of one of them would need its full header.
class DestructibleVoxelBone;
class DestructibleVoxelMesh;
class DestructibleVoxelMeshAttributesBase;
class DestructibleVoxelRagdollPartsView;
class DestructibleVoxelSkinnedMesh;

// One detachable chunk of a voxel body: it takes hits by hit points, tears off as debris,
// follows its neighbours off when they are all gone, and hides itself some time later.
class DestructibleVoxelParts : public engine::Behaviour {
public:
    static constexpr const char* DEFAULT_TAG_NAME = "DestructibleVoxelPartsMesh";

    // A hit that leaves the part attached; the record is null for a hit by value.
    engine::Event<DestructibleVoxelParts*, const DamageData*> OnDamaged;
    // Raised once when the part detaches.
    engine::Event<DestructibleVoxelParts*, const DamageData*> OnDestructed;

    // The bool is the answer and the part comes back through the reference, so read part after
    // checking the result.
    static bool TryGetComponentWithTag(const engine::GameObject* gameObject, std::string_view tagName,
                                       DestructibleVoxelParts*& part);
    static bool TryGetComponentWithLayer(const engine::GameObject* gameObject, DestructibleVoxelParts*& part);

    // Takes two sets of settings: those of the whole body and those its parts share. The part
    // keeps the second set as a member of its own.
    void Initialize(DestructibleVoxelMesh* owner, const DestructibleVoxelMeshAttributesBase& bodyAttributes,
                    const DestructibleVoxelPartsAttributes& partsAttributes);
    void ManualUpdate();

    // True when the part is (now) detached.
    bool ApplyDamage(const DamageData& damageData);
    // A bare amount carries no Force and no CauserGameObject, so a push cannot be worked out from
    // this kind of hit.
    bool ApplyDamage(double damage);
    // Takes a pointer, unlike the record overload of ApplyDamage, so that a detachment without a
    // hit record can be expressed as null.
    void Destruct(const DamageData* damageData);
    void EnabledPhysics(bool enable);

    engine::Vector3 WorldCenterPosition() const;
    ActiveRagdoll::ActiveRagdollJoint* FindParentJoint(int iterateNum) const;
    bool IsSameLineDestructed() const;
    bool CheckableSameLine() const;

    void UpdateReceiveDamageShockView(const engine::Color& color, float rate, bool force);
    void UpdateDamageView(double overrideRate);
    void SetVisibility(bool visible, bool trailVisible);
    // Records the wish and nothing more: this call touches no renderer, unlike what a caller might
    // expect from the similar SetVisibility.
    void SetMeshVisible(bool visible) { _meshVisible = visible; }
    void ForceToJoint(const engine::Vector3& causerPosition, float forcePower, engine::ForceMode mode);

    void SetVoxelBone(DestructibleVoxelBone* bone);
    // The lists here and in SetNeighborPartsList are taken by value, so a caller that no longer
    // needs its own can move it in without a copy.
    void SetSameLinePartsList(std::vector<engine::Ref<DestructibleVoxelParts>> parts);
    void SetNeighborPartsList(std::vector<engine::Ref<DestructibleVoxelParts>> neighbors,
                              std::vector<engine::Ref<DestructibleVoxelParts>> bottomNeighbors);
    void SetPartsView(DestructibleVoxelRagdollPartsView* partsView);
    void SetIsDummyParts(bool isDummy) { _isDummyParts = isDummy; }
    void SetOwnerVoxelMesh(DestructibleVoxelMesh* owner);
    // Changes this one factor and leaves _totalReinforcementRate and the hit points as they are,
    // so it has to be set before they are worked out from it. The float is widened to double, so
    // 0.1f is held as roughly 0.1000000015.
    void SetReinforcementRate(float rate) { _reinforcementRate = rate; }

    // Re-join: a torn-off part waits out its interval on the physics clock, then flies to a
    // joint of another body and hangs from one of its bones.
    void StartBeginAdsorptionIntervalTimer();
    void StopBeginAdsorptionIntervalTimer();
    // True once the interval is over.
    bool ManualUpdateAdsorptionIntervalTimer();
    // Both targets arrive as plain pointers, and this signature passes no ownership of either.
    void StartAdsorptionJoint(DestructibleVoxelSkinnedMesh* targetBody, ActiveRagdoll::ActiveRagdollJoint* targetJoint);
    void StopAdsorption(ActiveRagdoll::ActiveRagdollJoint* targetJoint);

    // Appends the part's own mesh to a merged mesh whose bone bindPoseIndex is this part.
    void CollectVertices(std::vector<engine::Vector3>& vertices, std::vector<engine::Vector3>& normals,
                         std::vector<engine::Vector2>& uv0, std::vector<engine::Vector2>& uv1,
                         std::vector<engine::BoneWeight>& boneWeights, std::vector<std::int32_t>& indices,
                         int bindPoseIndex);
    // A zero matrix hides the part in the merged mesh; an attached part is moved by viewOffset.
    void UpdateBindPose(std::vector<engine::Matrix4x4>& bindPoses, const engine::Matrix4x4& inverseRootMatrix,
                        int bindPoseIndex, const engine::Vector3& viewOffset) const;
    void DisableStaticRenderer();

    DestructibleVoxelMesh* OwnerDestructibleVoxelMesh() const;
    std::int32_t VoxelsCount() const { return _voxelsCount; }
    std::int32_t VertexCount() const { return _vertexCount; }
    const engine::Vector3& InitialLocalPosition() const { return _initialLocalPosition; }
    // This and the other accessors that end in Get() pass on null when the reference has no
    // object, so callers must check the result.
    engine::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
    engine::Collider* Collider() const { return _collider.Get(); }
    DestructibleVoxelBone* ParentVoxelBone() const;
    bool IsDestructed() const { return _isDestructed; }
    // Reads the part's own copy of the settings, so changing the object once given to Initialize
    // does not alter the answer.
    bool AllowReceiveDamage() const { return _destructibleVoxelPartsAttributes.AllowReceiveDamage; }
    bool IsCompletedAdsorptionIntervalTimer() const;
    engine::MeshRenderer* MeshRenderer() const { return _meshRenderer.Get(); }
    double HitPoint() const { return _hitPoint; }
    double MaxHitPoint() const { return _maxHitPoint; }
    bool MeshVisible() const { return _meshVisible; }
    bool IsDummyParts() const { return _isDummyParts; }
    // The existence of the timer is the flag. The pointer must be reset when the countdown ends or
    // is dropped, or the part goes on reporting a pending detachment.
    bool IsChainDestructPending() const { return _autoDestructTimerWhenEmptyNearestParts != nullptr; }
    engine::TrailRenderer* TrailRenderer() const { return _trailRenderer.Get(); }
    Utilities::PseudoPhysicsObject* PseudoPhysicsObject() const { return _pseudoPhysicsObject.Get(); }

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::GameObject* ProxyMeshObject() const;
    void InitializeHitPoint(const DestructibleVoxelMeshAttributesBase& bodyAttributes);
    void InitializeTrail();
    void InitializeMaterial();
    void InitializeCollider();
    void SubscribeNeighbors();
    bool IsUsableNeighbor(const engine::Ref<DestructibleVoxelParts>& neighbor, const char* field) const;
    // Const and without a result, so it can report a mismatch between the two neighbour lists but
    // cannot repair it or tell the caller.
    void WarnBottomNeighborsOutsideNeighbors() const;
    void EnablePseudoPhysics();
    void EnableRigidbodyPhysics();
    void DisablePhysics();
    // Needs a real record, so a caller holding a nullable pointer has to check it before calling.
    void PushRigidbody(const DamageData& damageData);
    void WriteDamageView();
    void OnDestructedNearestParts(DestructibleVoxelParts* neighbor, const DamageData* damageData);
    void BeginAutoDestructTimerWhenEmptyNearestParts(const DamageData* damageData);
    void HideAfterDestructed();
    void UpdateAdsorptionMove(ActiveRagdoll::ActiveRagdollJoint* targetJoint, float rate);
    void FallAfterAdsorption();
    void PlaceAt(const engine::Vector3& position);
    void SetTrailEnabled(bool enabled);
    std::string PathName() const;

    engine::Ref<engine::GameObject> _proxyMeshObj;
    engine::Ref<DestructibleVoxelBone> _parentVoxelBone;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    std::vector<engine::Ref<DestructibleVoxelParts>> _sameLinePartsList;
    std::vector<engine::Ref<DestructibleVoxelParts>> _neighborPartsList;
    std::vector<engine::Ref<DestructibleVoxelParts>> _neighborBottomPartsList;
    std::int32_t _voxelsCount = 0;
    std::int32_t _vertexCount = 0;
    // Kept apart from the hit points, because a part can also detach through Destruct, which is
    // given no amount to subtract.
    bool _isDestructed = false;
    float _checkableSameLineDuration = 1.0f;
    // Both values are zero until they are set up. A ratio taken before that would be 0.0 / 0.0,
    // which is NaN and fails every ordinary comparison except !=.
    double _hitPoint = 0.0;
    double _maxHitPoint = 0.0;
    double _reinforcementRate = 1.0;
    double _totalReinforcementRate = 1.0;
    engine::Ref<DestructibleVoxelRagdollPartsView> _partsView;
    // Held by value, which is why the attributes header is included above instead of being
    // declared forward.
    DestructibleVoxelPartsAttributes _destructibleVoxelPartsAttributes;
    engine::Ref<engine::Transform> _physicsParent;
    // A null timer means that none exists, so test the pointer before using it. The same holds for
    // the other timers in this class.
    std::unique_ptr<Utilities::Timer> _checkSameLineTimer;
    // Minus infinity makes the time since the start infinite. With now at 5 and a window of 1, 5 -
    // (-inf) is far past 1, so a check that never started does not look like one still running.
    float _checkSameLineStartedTime = -std::numeric_limits<float>::infinity();
    std::unique_ptr<Utilities::Timer> _autoHiddenTimer;
    // The counts are floats, so a share such as 1 of 4 comes out as 0.25, where integer division
    // would give 0.
    float _currentNeighborPartsCount = 0.0f;
    float _currentNeighborBottomPartsCount = 0.0f;
    // A bottom count of zero cannot tell a part that never had bottom neighbours from one that
    // lost them all, so that fact needs a flag of its own.
    bool _hasNeighborBottomParts = false;
    std::unique_ptr<Utilities::Timer> _autoDestructTimerWhenEmptyNearestParts;
    std::string _defaultTagName = "Untagged";
    // Starts at the same 4.0 as AutoHiddenDurationWhenDestructed in the attributes; keep the two
    // defaults in step.
    float _autoHiddenDurationWhenDestructed = 4.0f;
    // Holds a copy of the record, not a pointer, so it stays valid after the call that supplied it
    // has returned. Empty means there is no record, which is different from a record with zero
    // damage.
    std::optional<DamageData> _cachedDamageData;
    engine::Ref<DestructibleVoxelMesh> _ownerDestructibleVoxelMesh;
    bool _defaultTriggered = false;
    std::shared_ptr<engine::Material> _materialInstance;
    std::unique_ptr<Utilities::Timer> _adsorptionIntervalTimer;
    // Shared so that a flight finishing inside its own step keeps the timer alive until it returns.
    std::shared_ptr<Utilities::Timer> _adsorptionMoveTimer;
    engine::Vector3 _initialLocalPosition;
    bool _isDummyParts = false;
    bool _enabledPhysics = false;
    engine::Ref<engine::TrailRenderer> _trailRenderer;
    engine::Ref<engine::Transform> _myTransform;
    engine::Vector3 _prevScale;
    engine::Vector3 _prevPos;
    engine::Quaternion _prevRot;
    bool _meshVisible = true;
    bool _useSelfCollider = false;
    engine::Ref<Utilities::PseudoPhysicsObject> _pseudoPhysicsObject;
    bool _pseudoPhysicsEnabled = true;
    Utilities::PseudoPhysicsParameters _pseudoPhysicsParameters;
};

} // namespace Game
