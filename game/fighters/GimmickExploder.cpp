/*
 * Turns the loss of a gimmick's last hit points into a delayed blast. StartExplosionTimer arms a
 * countdown that ManualFixedUpdate advances, and its completion calls Explode, which hides the
 * body, plays the effect, runs the hooks and then applies damage and impulses through Blast. A
 * second timer, advanced in ManualUpdate, fades in the view of the blast area. A null timer means
 * that its countdown or fade is not running, and _isExploded keeps the blast from happening twice.
 */
#include "game/fighters/GimmickExploder.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/behaviours/ParticleController.h"
#include "game/fighters/CharacterBase.h"
#include "game/fighters/CharacterUtilities.h"
#include "game/fighters/GimmickHookBase.h"
#include "game/utilities/LoggerProxy.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"
#include "game/voxel/DestructibleVoxelParts.h"

namespace Game {

namespace {

constexpr const char* ALPHA_RATE = "_AlphaRate";
// Blast divides by the radius, so a sphere scaled to zero must still give a positive one.
constexpr float kMinimumBlastRadius = 0.001f;

} // namespace

void GimmickExploder::Awake()
{
    engine::MeshRenderer* area = _explosionVisibleAreaMeshRenderer.Get();
    if (area == nullptr) {
        return;
    }
    if (!_explosionVisibleAreaEnabled) {
        area->SetEnabled(false);
        return;
    }
    // The material is cached only on this path, so with the area missing or turned off
    // SetExplosionVisibleAreaAlphaRate finds null and does nothing. The rate starts at 0 until the
    // fader's curve takes over.
    _cachedExplosionVisibleAreaMeshRendererMaterial = area->GetMaterial();
    area->SetEnabled(true);
    SetExplosionVisibleAreaAlphaRate(0.0f);
}

void GimmickExploder::Initialize(const std::shared_ptr<ReinforcementDataScriptableObject>& reinforcement)
{
    GimmickBase::Initialize(reinforcement);
    // Hooks build their executor lists in Initialize, so without this call they would have nothing
    // to run when Explode reaches them.
    for (const engine::Ref<GimmickHookBase>& hook : _explosionGimmickHooks) {
        if (hook.IsAlive()) {
            hook->Initialize(reinforcement);
        }
    }
}

void GimmickExploder::OnHitPointZero()
{
    Utilities::LoggerProxy::Log("[GimmickExploder.OnHitPointZero]");
    if (_autoBreakWhenHitPointZero) {
        Break();
    }
    StartExplosionTimer();
}

// Calling this again before the blast replaces the timers, so the wait and the fade start over;
// after the blast it does nothing.
void GimmickExploder::StartExplosionTimer()
{
    if (_isExploded) {
        return;
    }
    _explosionTimer = std::make_unique<Utilities::Timer>(_explosionWaitInterval);
    _explosionTimer->SetAccMode(true);
    _explosionTimer->Start();
    if (_explosionVisibleAreaEnabled) {
        _explosionVisibleAreaFaderTimer = std::make_unique<Utilities::Timer>(_explosionVisibleAreaFaderDuration);
        _explosionVisibleAreaFaderTimer->SetAccMode(true);
        _explosionVisibleAreaFaderTimer->Start();
    }
}

void GimmickExploder::ManualFixedUpdate()
{
    GimmickBase::ManualFixedUpdate();
    if (_explosionTimer != nullptr && _explosionTimer->ManualFixedUpdate()) {
        // The timer is dropped before Explode, which can return early, for example with no
        // collider set; a completed timer left in place would be polled again on the next step.
        // Dropping the fader keeps ManualUpdate from writing the area's alpha after the blast.
        StopExplosionTimer();
        StopExplosionVisibleAreaFaderTimer();
        Explode();
    }
}

void GimmickExploder::ManualUpdate()
{
    GimmickBase::ManualUpdate();
    if (_explosionVisibleAreaFaderTimer == nullptr) {
        return;
    }
    // One physics step a frame, so the area fades in while time stands still.
    const bool completed = _explosionVisibleAreaFaderTimer->ManualFixedUpdate();
    // The rate is read before a completed timer is dropped, so the frame that ends the fade still
    // writes its final alpha, which then stays on the material.
    SetExplosionVisibleAreaAlphaRate(
        _explosionVisibleAreaFaderAnimationCurve.Evaluate(_explosionVisibleAreaFaderTimer->Rate()));
    if (completed) {
        StopExplosionVisibleAreaFaderTimer();
    }
}

void GimmickExploder::SetExplosionVisibleAreaAlphaRate(float rate) const
{
    if (_cachedExplosionVisibleAreaMeshRendererMaterial != nullptr) {
        _cachedExplosionVisibleAreaMeshRendererMaterial->SetFloat(ALPHA_RATE, rate);
    }
}

void GimmickExploder::Explode()
{
    if (_isExploded || _isBroken) {
        return;
    }
    // A missing collider ends the call before Break and before _isExploded is set, so a later
    // countdown can try again.
    if (!_explosionCollider.IsAlive()) {
        engine::Log::Error("[GimmickExploder.Explode] " + Name() + ": _explosionCollider is not set");
        return;
    }
    Utilities::LoggerProxy::Log("[GimmickExploder.Explode]");
    Break();
    _isExploded = true;
    if (engine::MeshRenderer* area = _explosionVisibleAreaMeshRenderer.Get()) {
        area->SetEnabled(false);
    }
    HideBody();
    PlayExplosionParticle();
    for (auto hook = _explosionGimmickHooks.rbegin(); hook != _explosionGimmickHooks.rend(); ++hook) {
        if (hook->IsAlive()) {
            (*hook)->Execute();
        }
    }
    Blast();
}

// Disables only the listed components and does not deactivate the object itself, whose transform
// becomes the parent of the explosion effect.
void GimmickExploder::HideBody() const
{
    for (auto collider = _physicsColliders.rbegin(); collider != _physicsColliders.rend(); ++collider) {
        if (collider->IsAlive()) {
            (*collider)->SetEnabled(false);
        }
    }
    for (auto renderer = _viewMeshRenderers.rbegin(); renderer != _viewMeshRenderers.rend(); ++renderer) {
        if (renderer->IsAlive()) {
            (*renderer)->SetEnabled(false);
        }
    }
}

void GimmickExploder::PlayExplosionParticle() const
{
    if (!_explosionParticleControllerPrefab.IsAlive()) {
        return;
    }
    engine::Transform* own = GetTransform();
    Utilities::ParticleController* particle = engine::Instantiate(*_explosionParticleControllerPrefab, own->Position(),
                                                                  engine::Quaternion::identity, own);
    // The effect is a child of this transform, so zeroing its local pose replaces the world
    // rotation given to Instantiate and makes it take on the gimmick's own rotation.
    particle->GetTransform()->SetLocalPosition(engine::Vector3::zero);
    particle->GetTransform()->SetLocalRotation(engine::Quaternion::identity);
    // Set before Play because no pointer to the effect is kept for removing it later.
    particle->SetAutoDestroyOnStop();
    particle->Play(particle->GetTransform()->Position());
}

// Explode must have tested _explosionCollider first, as it is dereferenced here without a check.
// An object with tagged voxel parts takes only the damage branch, so the parts of a dead fighter
// get neither damage nor impulse.
void GimmickExploder::Blast() const
{
    const engine::SphereCollider* sphere = _explosionCollider.Get();
    // Only the x scale counts, so the sphere is taken as uniformly scaled: a radius of 2 at scale
    // 1.5 reaches 3 units.
    const float radius =
        std::max(sphere->Radius() * sphere->GetTransform()->LossyScale().x, kMinimumBlastRadius);
    const engine::Vector3 center = sphere->GetTransform()->Position();
    // Held as references: a part's damage may destroy colliders further down the list.
    std::vector<engine::Ref<engine::Collider>> hits;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(center, radius)) {
        hits.emplace_back(collider);
    }
    const double damage = CalcDamage(_explosionDamage);
    for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit) {
        const engine::Collider* collider = hit->Get();
        if (collider == nullptr) {
            continue;
        }
        DestructibleVoxelParts* parts = nullptr;
        ActiveRagdoll::ActiveRagdollJoint* joint = nullptr;
        if (DestructibleVoxelParts::TryGetComponentWithTag(collider->GetGameObject(),
                                                           DestructibleVoxelParts::DEFAULT_TAG_NAME, parts)) {
            const CharacterBase* fighter = CharacterUtilities::GetCharacterBaseByVoxelParts(parts);
            if (fighter != nullptr && !fighter->IsDead()) {
                const float distance = engine::Vector3::Distance(parts->GetTransform()->Position(), center);
                // Damage falls off linearly with the distance to the part's origin, not to its
                // collider. With radius 3 and damage 10, a part 1.5 away takes 5, and one whose
                // origin is 3 or more away takes 0 even though its collider overlaps. Two
                // colliders on one object apply it twice.
                parts->ApplyDamage(damage * (1.0 - engine::Clamp01(distance / radius)));
            }
        } else if (ActiveRagdoll::ActiveRagdollJoint::TryGetComponent(collider->GetGameObject(), joint)) {
            joint->AddExplosionForce(_explosionForce, center, radius, 0.0f, engine::ForceMode::Impulse);
        }
    }
}

void GimmickExploder::Fields(engine::FieldVisitor& v)
{
    // The timers, the cached material and _isExploded are left out, being runtime state built up
    // by Awake and the countdown.
    GimmickBase::Fields(v);
    v.Field("_explosionParticleControllerPrefab", _explosionParticleControllerPrefab);
    v.Field("_physicsColliders", _physicsColliders);
    v.Field("_viewMeshRenderers", _viewMeshRenderers);
    v.Field("_explosionCollider", _explosionCollider);
    v.Field("_explosionWaitInterval", _explosionWaitInterval);
    v.Field("_explosionForce", _explosionForce);
    v.Field("_explosionDamage", _explosionDamage);
    v.Field("_explosionVisibleAreaMeshRenderer", _explosionVisibleAreaMeshRenderer);
    v.Field("_explosionVisibleAreaEnabled", _explosionVisibleAreaEnabled);
    v.Field("_explosionVisibleAreaFaderDuration", _explosionVisibleAreaFaderDuration);
    v.Field("_explosionVisibleAreaFaderAnimationCurve", _explosionVisibleAreaFaderAnimationCurve);
    v.Field("_explosionGimmickHooks", _explosionGimmickHooks);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::GimmickExploder);
