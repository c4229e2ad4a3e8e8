/*
 * Joins a fighter's skinned mesh, joint controller, animator and view shaker into one body.
 * Initialize merges the arguments into the stored settings, starts the members and subscribes to
 * their events. After that, ManualUpdate and ManualFixedUpdate drive them in a fixed order. Events
 * run both ways: a destroyed bone breaks its joint, and a broken joint destroys its bone's parts,
 * in both cases just for bones with chaining enabled. Each member is optional and is skipped when
 * missing.
 */
#include "game/voxel/DestructibleVoxelRagdoll.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/utilities/LoggerProxy.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollController.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"
#include "game/voxel/DestructibleVoxelBone.h"
#include "game/voxel/DestructibleVoxelSkinnedMesh.h"

namespace Game {

namespace {

// std::to_string prints six decimals, so (0.5, 1, 0) reads "(0.500000, 1.000000, 0.000000)".
std::string Describe(const engine::Vector3& v)
{
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

} // namespace

Game::DestructibleVoxelSkinnedMesh* DestructibleVoxelRagdoll::DestructibleVoxelSkinnedMesh() const
{
    return _destructibleVoxelSkinnedMesh.Get();
}

ActiveRagdoll::ActiveRagdollController* DestructibleVoxelRagdoll::ActiveRagdollController() const
{
    return _activeRagdollController.Get();
}

// Builds a new list on each call and keeps the controller's order. A joint that is gone stays in
// it as null, so callers must check each entry.
std::vector<ActiveRagdoll::ActiveRagdollJoint*> DestructibleVoxelRagdoll::ActiveRagdollJoints() const
{
    std::vector<ActiveRagdoll::ActiveRagdollJoint*> joints;
    if (const ActiveRagdoll::ActiveRagdollController* controller = _activeRagdollController.Get()) {
        for (const engine::Ref<ActiveRagdoll::ActiveRagdollJoint>& joint : controller->ActiveRagdollJoints()) {
            joints.push_back(joint.Get());
        }
    }
    return joints;
}

engine::Vector3 DestructibleVoxelRagdoll::HeadPosition() const
{
    // Zero stands for a missing head, and a caller cannot tell it from a head that really is at
    // the origin.
    return _headRigidbody.IsAlive() ? _headRigidbody->Position() : engine::Vector3::zero;
}

engine::Vector3 DestructibleVoxelRagdoll::SpinePosition() const
{
    return _spineRigidbody.IsAlive() ? _spineRigidbody->Position() : engine::Vector3::zero;
}

void DestructibleVoxelRagdoll::Prepare()
{
    // The accessor of the same name hides the type inside this class, so the type needs its Game::
    // prefix in these methods.
    if (Game::DestructibleVoxelSkinnedMesh* body = _destructibleVoxelSkinnedMesh.Get()) {
        body->Prepare();
    }
}

// The settings must be complete before the mesh receives them, so the physics parent and the
// arguments are written first.
void DestructibleVoxelRagdoll::Initialize(const DestructibleVoxelRagdollArgs& args)
{
    _destructibleVoxelSkinnedMeshAttributes.PhysicsParent = PhysicsRoot::ResolveTransform();
    ApplyArgs(args);
    Game::DestructibleVoxelSkinnedMesh* body = _destructibleVoxelSkinnedMesh.Get();
    if (body != nullptr) {
        // Passes the addresses of this object's own members, so the settings have to live at least
        // as long as the mesh uses them.
        body->Initialize(&_destructibleVoxelSkinnedMeshAttributes, &_destructibleVoxelBoneAttributes,
                         &_destructibleVoxelPartsAttributes);
    }
    // Comes after the mesh is initialized, so anything the mesh raises during its own set-up does
    // not reach the handlers here.
    Subscribe();
    if (engine::Animator* animator = _animator.Get()) {
        // A random value for each body keeps several of them from being handed the same offset in
        // the walk cycle.
        animator->SetFloat("MovingCycleOffset", engine::Random::Value());
    }
    if (ActiveRagdoll::ActiveRagdollController* controller = _activeRagdollController.Get()) {
        controller->Initialize();
        // Reads the setting that ApplyArgs has just written, so the joints and the bones follow
        // the same chaining rule.
        controller->SetBreakChildrenJointsEnabled(_destructibleVoxelSkinnedMeshAttributes.ChainDestructibleChildBonesEnabled);
    }
    if (Utilities::ObjectShakeAnimation* shaker = _bodyViewShaker.Get()) {
        // The pointer leads into args, or is null without shake settings, so it is good only as
        // long as the caller's args exist.
        shaker->Initialize(args.ObjectShakeAnimationArgs ? &*args.ObjectShakeAnimationArgs : nullptr);
    }
    // Takes x alone and so assumes a body scaled evenly on all axes. A later change of scale does
    // not reach the shake.
    _initialLossyScale = GetTransform()->LossyScale().x;
}

// Calling this twice compounds the multiplier: a rate of 1.5 with a multiplier of 2 becomes 3,
// then 6. The other values are plain assignments and can be repeated without such an effect.
void DestructibleVoxelRagdoll::ApplyArgs(const DestructibleVoxelRagdollArgs& args)
{
    DestructibleVoxelSkinnedMeshAttributes& body = _destructibleVoxelSkinnedMeshAttributes;
    // In place, as the level's multiplier is meant to be applied once.
    body.ReinforcementRate *= args.ReinforcementRateMultiplier;
    if (args.BoneSettings) {
        body.BoneSettings = *args.BoneSettings;
    } else {
        Utilities::LoggerProxy::LogWarning("[DestructibleVoxelRagdoll.Initialize] no bone settings; the bones keep "
                                           "the template's");
    }
    body.ChainDestructibleChildBonesEnabled = args.ChainDestructibleChildBonesEnabled;
    body.ChainDestructibleSiblingsPartsEnabled = args.ChainDestructibleSiblingsPartsEnabled;
    body.ChainDestructibleSiblingsPartsThreshold = args.ChainDestructibleSiblingsPartsThreshold;
    // Null means keep the particle already set, so absent arguments do not erase it. The parts
    // material below follows the same rule.
    if (args.DestructibleVoxelParticle != nullptr) {
        body.Particle = args.DestructibleVoxelParticle;
    }
    body.ParticleOptimizeEnabled = args.VoxelParticleOptimizeEnabled;

    DestructibleVoxelPartsAttributes& parts = _destructibleVoxelPartsAttributes;
    if (args.DestructibleVoxelPartsMaterial != nullptr) {
        parts.Material = args.DestructibleVoxelPartsMaterial;
    }
    // These three are overwritten without a check, so the arguments always win over the stored
    // values.
    parts.UseSelfCollider = args.UsePartsCollider;
    parts.PseudoPhysicsEnabled = args.PseudoPhysicsEnabled;
    parts.PseudoPhysicsParameters = args.PseudoPhysicsParameters;
}

void DestructibleVoxelRagdoll::Subscribe()
{
    if (Game::DestructibleVoxelSkinnedMesh* body = _destructibleVoxelSkinnedMesh.Get()) {
        body->OnDead.Subscribe(this, &DestructibleVoxelRagdoll::OnDeadMeshHandler);
        body->OnDestructedBone.Subscribe(this, &DestructibleVoxelRagdoll::OnDestructedBoneHandler);
    }
    if (ActiveRagdoll::ActiveRagdollController* controller = _activeRagdollController.Get()) {
        controller->OnBreakJointForced.Subscribe(this, &DestructibleVoxelRagdoll::OnBreakJointForcedHandler);
        controller->SetOwnerDestructibleVoxelRagdoll(this);
        controller->OnBrokenJoint.Subscribe(this, &DestructibleVoxelRagdoll::OnBrokenJointHandler);
    }
}

void DestructibleVoxelRagdoll::SetTargetCamera(engine::Camera* camera)
{
    if (Utilities::ObjectShakeAnimation* shaker = _bodyViewShaker.Get()) {
        shaker->SetTargetCamera(camera);
    }
}

void DestructibleVoxelRagdoll::ManualUpdate()
{
    Game::DestructibleVoxelSkinnedMesh* body = _destructibleVoxelSkinnedMesh.Get();
    // The flag is not cleared here, so Dead is called again on each update while it stays set; the
    // mesh's Dead has to accept repeated calls.
    if (_needsDead && body != nullptr) {
        body->Dead();
    }
    Utilities::ObjectShakeAnimation* shaker = _bodyViewShaker.Get();
    if (shaker != nullptr) {
        // Runs before the offset is read below, so the mesh gets this update's shake and not the
        // previous one.
        shaker->ManualUpdate();
    }
    if (ActiveRagdoll::ActiveRagdollController* controller = _activeRagdollController.Get()) {
        controller->ManualUpdate();
    }
    if (body != nullptr) {
        body->ManualUpdate();
        // Drawn from the next frame on: this frame's bind poses are already set.
        body->SetViewOffset(GetBodyShakeViewOffset(1.0f));
    }
}

void DestructibleVoxelRagdoll::ManualFixedUpdate()
{
    if (ActiveRagdoll::ActiveRagdollController* controller = _activeRagdollController.Get()) {
        // The joints are stepped before the mesh, so the mesh's step sees what the controller has
        // just done.
        controller->ManualFixedUpdate();
    }
    if (Game::DestructibleVoxelSkinnedMesh* body = _destructibleVoxelSkinnedMesh.Get()) {
        body->ManualFixedUpdate();
    }
}

void DestructibleVoxelRagdoll::SetNeedsDead(bool immediately)
{
    // Set in both cases. Without immediately, death waits for the next ManualUpdate, which keeps
    // it out of the middle of the caller's work.
    _needsDead = true;
    if (immediately) {
        Dead();
    }
}

void DestructibleVoxelRagdoll::Dead()
{
    if (Game::DestructibleVoxelSkinnedMesh* body = _destructibleVoxelSkinnedMesh.Get()) {
        body->Dead();
    }
}

void DestructibleVoxelRagdoll::ShakeBodyView(Utilities::ObjectShakeAnimation::ShakeType shakeType,
                                             const engine::Vector3& shakeDir, float bodyScale)
{
    Utilities::LoggerProxy::Log("[DestructibleVoxelRagdoll.ShakeBodyView] shakeType: " +
                                std::to_string(static_cast<int>(shakeType)) + ", shakeDir: " + Describe(shakeDir) +
                                ", bodyScale: " + std::to_string(bodyScale));
    using ShakeType = Utilities::ObjectShakeAnimation::ShakeType;
    // Weak and Strong are the two kinds that move the body; any other is logged above and then
    // dropped.
    if (shakeType != ShakeType::Weak && shakeType != ShakeType::Strong) {
        return;
    }
    if (Utilities::ObjectShakeAnimation* shaker = _bodyViewShaker.Get()) {
        shaker->BeginShake(shakeType, shakeDir, bodyScale);
    }
}

engine::Vector3 DestructibleVoxelRagdoll::GetBodyShakeViewOffset(float /*scale*/) const
{
    const Utilities::ObjectShakeAnimation* shaker = _bodyViewShaker.Get();
    // Scales the shake to the body's size: an offset of 0.1 on a body of scale 2 becomes 0.2. The
    // parameter has no influence on the result.
    return shaker != nullptr ? shaker->CurrentOffset() * _initialLossyScale : engine::Vector3::zero;
}

void DestructibleVoxelRagdoll::UpdateReceiveDamageShockView(const engine::Color& color, float rate)
{
    if (Game::DestructibleVoxelSkinnedMesh* body = _destructibleVoxelSkinnedMesh.Get()) {
        body->UpdateReceiveDamageShockView(color, rate);
    }
}

// The joints are released and the animator is stopped before the event is passed on, so listeners
// meet a body that is no longer animated.
void DestructibleVoxelRagdoll::OnDeadMeshHandler(DestructibleVoxelMesh* body)
{
    Utilities::LoggerProxy::Log("[DetructibleVoxelRagdoll.OnDeadMeshHandler]");
    if (ActiveRagdoll::ActiveRagdollController* controller = _activeRagdollController.Get()) {
        controller->BreakAllJoint();
    }
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetEnabled(false);
    }
    OnDeadMesh.Raise(body);
}

// A bone without chaining keeps its joint and its remaining parts. Otherwise the joint is looked
// up by the bone's name, so the two names must match.
void DestructibleVoxelRagdoll::OnDestructedBoneHandler(DestructibleVoxelBone* bone)
{
    if (!bone->EnabledChainDestructibleChildren()) {
        return;
    }
    if (ActiveRagdoll::ActiveRagdollController* controller = _activeRagdollController.Get()) {
        controller->BreakJoint(bone->Name());
    }
    // Null says that no hit record belongs to this destruction: it follows from the chain, not
    // from a blow of its own.
    bone->DestructAllParts(nullptr);
}

// Expects the bone component on the joint's own object. Null covers both a joint without a bone
// and a bone with chaining off, so the handlers need one test. The joint itself must not be null.
DestructibleVoxelBone* DestructibleVoxelRagdoll::ChainBoneOf(const ActiveRagdoll::ActiveRagdollJoint* joint)
{
    auto* bone = joint->GetGameObject()->GetComponent<DestructibleVoxelBone>();
    return bone != nullptr && bone->EnabledChainDestructibleChildren() ? bone : nullptr;
}

void DestructibleVoxelRagdoll::OnBrokenJointHandler(ActiveRagdoll::ActiveRagdollJoint* joint)
{
    if (DestructibleVoxelBone* bone = ChainBoneOf(joint)) {
        Utilities::LoggerProxy::Log(
            "[DestructibleVoxelRagdoll.OnBrokenJointHandler] needs chain destruction destruct all parts!! - bone: " +
            bone->Name());
        bone->DestructAllParts(nullptr);
    }
}

// The strength of the break is ignored: a forced break destroys the parts of a chaining bone
// however weak it was.
void DestructibleVoxelRagdoll::OnBreakJointForcedHandler(ActiveRagdoll::ActiveRagdollJoint* joint, float /*force*/)
{
    if (DestructibleVoxelBone* bone = ChainBoneOf(joint)) {
        bone->DestructAllParts(nullptr);
    }
}

// Covers the linked components and the three groups of settings. The death flag and the recorded
// scale are runtime state and are left out.
void DestructibleVoxelRagdoll::Fields(engine::FieldVisitor& v)
{
    v.Field("_animator", _animator);
    v.Field("_destructibleVoxelSkinnedMesh", _destructibleVoxelSkinnedMesh);
    v.Field("_activeRagdollController", _activeRagdollController);
    v.Field("_bodyViewShaker", _bodyViewShaker);
    v.Field("_headRigidbody", _headRigidbody);
    v.Field("_spineRigidbody", _spineRigidbody);
    v.Field("_rightHandRigidbody", _rightHandRigidbody);
    v.Field("_upperBodyRigidbody", _upperBodyRigidbody);
    v.Field("_destructibleVoxelSkinnedMeshAttributes", _destructibleVoxelSkinnedMeshAttributes);
    v.Field("_destructibleVoxelBoneAttributes", _destructibleVoxelBoneAttributes);
    v.Field("_destructibleVoxelPartsAttributes", _destructibleVoxelPartsAttributes);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::DestructibleVoxelRagdoll);
