#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "game/behaviours/ObjectShakeAnimation.h"
#include "game/voxel/DestructibleVoxelBoneAttributes.h"
#include "game/voxel/DestructibleVoxelPartsAttributes.h"
#include "game/voxel/DestructibleVoxelRagdollArgs.h"
#include "game/voxel/DestructibleVoxelSkinnedMeshAttributes.h"

namespace engine {
class Camera;
}

namespace ActiveRagdoll {
class ActiveRagdollController;
class ActiveRagdollJoint;
} // namespace ActiveRagdoll

namespace Game {

class DestructibleVoxelBone;
class DestructibleVoxelMesh;
class DestructibleVoxelSkinnedMesh;

// A fighter's voxel ragdoll: couples its skinned body with the active ragdoll, the skeleton
// animator and the body-view shaker, steps them in a fixed order, and on death breaks every
// joint, stops the animator and tells the fighter.
class DestructibleVoxelRagdoll : public engine::Behaviour {
public:
    // Once, when the body dies, after the joints broke.
    engine::Event<DestructibleVoxelMesh*> OnDeadMesh;

    void Prepare();
    void Initialize(const DestructibleVoxelRagdollArgs& args);
    void SetTargetCamera(engine::Camera* camera);
    void ManualUpdate();
    void ManualFixedUpdate();
    // The death waits for the next frame step unless immediately.
    void SetNeedsDead(bool immediately);
    void Dead();
    // Only the weak and strong kinds shake.
    void ShakeBodyView(Utilities::ObjectShakeAnimation::ShakeType shakeType, const engine::Vector3& shakeDir,
                       float bodyScale);
    // The argument is not used.
    engine::Vector3 GetBodyShakeViewOffset(float scale) const;
    void UpdateReceiveDamageShockView(const engine::Color& color, float rate);

    engine::Animator* Animator() const { return _animator.Get(); }
    Game::DestructibleVoxelSkinnedMesh* DestructibleVoxelSkinnedMesh() const;
    ActiveRagdoll::ActiveRagdollController* ActiveRagdollController() const;
    std::vector<ActiveRagdoll::ActiveRagdollJoint*> ActiveRagdollJoints() const;
    Utilities::ObjectShakeAnimation* BodyViewShaker() const { return _bodyViewShaker.Get(); }
    engine::Vector3 HeadPosition() const;
    engine::Rigidbody* SpineRigidbody() const { return _spineRigidbody.Get(); }
    engine::Vector3 SpinePosition() const;
    engine::Rigidbody* RightHandRigidbody() const { return _rightHandRigidbody.Get(); }
    engine::Rigidbody* UpperBodyRigidbody() const { return _upperBodyRigidbody.Get(); }
    const DestructibleVoxelSkinnedMeshAttributes& SkinnedMeshAttributes() const
    {
        return _destructibleVoxelSkinnedMeshAttributes;
    }
    const DestructibleVoxelPartsAttributes& PartsAttributes() const { return _destructibleVoxelPartsAttributes; }
    bool NeedsDead() const { return _needsDead; }
    float InitialLossyScale() const { return _initialLossyScale; }

    void Fields(engine::FieldVisitor& v) override;

private:
    void ApplyArgs(const DestructibleVoxelRagdollArgs& args);
    void Subscribe();
    void OnDeadMeshHandler(DestructibleVoxelMesh* body);
    void OnDestructedBoneHandler(DestructibleVoxelBone* bone);
    void OnBrokenJointHandler(ActiveRagdoll::ActiveRagdollJoint* joint);
    void OnBreakJointForcedHandler(ActiveRagdoll::ActiveRagdollJoint* joint, float force);
    // The voxel bone on the joint's object when chain destruction may take it.
    static DestructibleVoxelBone* ChainBoneOf(const ActiveRagdoll::ActiveRagdollJoint* joint);

    engine::Ref<engine::Animator> _animator;
    engine::Ref<Game::DestructibleVoxelSkinnedMesh> _destructibleVoxelSkinnedMesh;
    engine::Ref<ActiveRagdoll::ActiveRagdollController> _activeRagdollController;
    engine::Ref<Utilities::ObjectShakeAnimation> _bodyViewShaker;
    engine::Ref<engine::Rigidbody> _headRigidbody;
    engine::Ref<engine::Rigidbody> _spineRigidbody;
    engine::Ref<engine::Rigidbody> _rightHandRigidbody;
    engine::Ref<engine::Rigidbody> _upperBodyRigidbody;
    DestructibleVoxelSkinnedMeshAttributes _destructibleVoxelSkinnedMeshAttributes;
    DestructibleVoxelBoneAttributes _destructibleVoxelBoneAttributes;
    DestructibleVoxelPartsAttributes _destructibleVoxelPartsAttributes;
    bool _needsDead = false;
    float _initialLossyScale = 1.0f;
};

} // namespace Game
