/*
 * Plays a one-time opening when the box's hit points run out. The damage overload notes who struck
 * and then hands over to the plain one, which starts the lid timer and the optional particle. From
 * then on ManualUpdate turns the lid along a curve until the timer completes. The existence of the
 * timer marks a running animation, while _isOpened stays set for good, so the box cannot open
 * twice.
 */
#include "game/fighters/GimmickTreasureBox.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Instantiate.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/behaviours/ParticleController.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/fighters/CharacterBase.h"
#include "game/utilities/GameObjectUtilities.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

void GimmickTreasureBox::Initialize(const std::shared_ptr<ReinforcementDataScriptableObject>& reinforcement)
{
    GimmickBase::Initialize(reinforcement);
    if (const engine::Transform* lid = _lidTransform.Get()) {
        // The closed pose is captured here because the animation blends from it; Initialize must
        // therefore run while the lid is still shut.
        _lidInitialRotation = lid->LocalRotation().EulerAngles();
    } else {
        Utilities::LoggerProxy::LogError("[GimmickTreasureBox.Initialize] _lidTransform is null on " + Name());
    }
    if (!_bodyTransform.IsAlive()) {
        Utilities::LoggerProxy::LogError("[GimmickTreasureBox.Initialize] _bodyTransform is null on " + Name());
    }
}

// Looks for the attacker on the causer or its parents. Without a causer or a CharacterBase the
// earlier record is left as it was, and the box opens all the same.
void GimmickTreasureBox::OnHitPointZero(const DamageData& damageData)
{
    Utilities::LoggerProxy::Log("[GimmickTreasureBox.OnHitPointZero] " + Name() + " with DamageData");
    CharacterBase* attacker = nullptr;
    if (const engine::GameObject* causer = damageData.CauserGameObject.Get();
        causer != nullptr && Utilities::GameObjectUtilities::TryGetComponentInParent(causer, attacker, true)) {
        _lastAttackerTransform = attacker->GetTransform();
        Utilities::LoggerProxy::Log("[GimmickTreasureBox.OnHitPointZero] Attacker recorded: " + attacker->Name());
    }
    // Called last, so the attacker is already recorded when the opening starts.
    OnHitPointZero();
}

void GimmickTreasureBox::OnHitPointZero()
{
    Utilities::LoggerProxy::Log("[GimmickTreasureBox.OnHitPointZero] " + Name());
    GimmickBase::OnHitPointZero();
    if (!_isOpened) {
        StartOpenAnimationInternal();
    }
}

void GimmickTreasureBox::StartOpenAnimationInternal()
{
    if (_isOpened) {
        return;
    }
    // Set at the start of the animation, not its end, so further hits while the lid is moving do
    // not restart it.
    _isOpened = true;
    _lidOpenTimer = std::make_unique<Utilities::Timer>(_lidOpenDuration);
    _lidOpenTimer->SetAccMode(true);
    _lidOpenTimer->Start();
    if (_openParticleEnabled) {
        PlayOpenParticle();
    }
}

void GimmickTreasureBox::PlayOpenParticle() const
{
    if (!_openParticleControllerPrefab.IsAlive()) {
        return;
    }
    const engine::Vector3 position = CalculateParticleSpawnPosition();
    Utilities::ParticleController* particle =
        engine::Instantiate(*_openParticleControllerPrefab, position, engine::Quaternion::identity);
    engine::Transform* transform = particle->GetTransform();
    // Parented to the physics root instead of the box, so the effect is not tied to the box's own
    // transform. The local pose is then reset, which is why the spawn position is passed on again
    // to Play.
    transform->SetParent(PhysicsRoot::ResolveTransform(), false);
    transform->SetLocalPosition(engine::Vector3::zero);
    transform->SetLocalRotation(engine::Quaternion::identity);
    transform->SetLocalScale(engine::Vector3(_openParticleScale, _openParticleScale, _openParticleScale));
    particle->SetAutoDestroyOnStop();
    particle->Play(position);
}

// The offset is added back to the body position it was measured from, so the result is the
// target's position apart from rounding. If the target or the body is missing, the box's own
// position serves instead.
engine::Vector3 GimmickTreasureBox::CalculateParticleSpawnPosition() const
{
    const engine::Transform* target = _particleSpawnTarget.Get();
    const engine::Rigidbody* body = _mainRigidbody.Get();
    if (target == nullptr || body == nullptr) {
        return GetTransform()->Position();
    }
    const engine::Vector3 offset = target->Position() - body->Position();
    return body->Position() + offset;
}

void GimmickTreasureBox::ManualUpdate()
{
    GimmickBase::ManualUpdate();
    if (_lidOpenTimer == nullptr) {
        return;
    }
    // The timer is stepped before its rate is read, and the lid is posed before a completed timer
    // is released, so the last frame still gets its final pose.
    const bool completed = _lidOpenTimer->ManualUpdate();
    if (engine::Transform* lid = _lidTransform.Get()) {
        const float k = engine::Clamp01(_lidOpenAnimationCurve.Evaluate(_lidOpenTimer->Rate()));
        // Blends the Euler angles per component: from (0, 0, 0) to (-90, 0, 0) with k = 0.5 the
        // lid stands at (-45, 0, 0). The curve's value is clamped, so an overshooting curve cannot
        // turn the lid past either end.
        lid->SetLocalRotation(engine::Quaternion::Euler(_lidInitialRotation + k * (_lidOpenRotation - _lidInitialRotation)));
    }
    if (completed) {
        _lidOpenTimer.reset();
        OnTreasureBoxOpened();
    }
}

void GimmickTreasureBox::OnTreasureBoxOpened() const
{
    Utilities::LoggerProxy::Log("[GimmickTreasureBox.OnTreasureBoxOpened] " + Name());
}

void GimmickTreasureBox::Fields(engine::FieldVisitor& v)
{
    GimmickBase::Fields(v);
    v.Field("_lidTransform", _lidTransform);
    v.Field("_bodyTransform", _bodyTransform);
    v.Field("_lidOpenRotation", _lidOpenRotation);
    v.Field("_lidOpenDuration", _lidOpenDuration);
    v.Field("_lidOpenAnimationCurve", _lidOpenAnimationCurve);
    v.Field("_openParticleEnabled", _openParticleEnabled);
    v.Field("_openParticleControllerPrefab", _openParticleControllerPrefab);
    v.Field("_openParticleScale", _openParticleScale);
    v.Field("_particleSpawnTarget", _particleSpawnTarget);
    v.Field("_coinSpawnAmount", _coinSpawnAmount);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::GimmickTreasureBox);
