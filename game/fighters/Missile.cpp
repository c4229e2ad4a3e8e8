/*
 * Drives a projectile from fuse to removal through flags that its owner polls. Initialize
 * subscribes to the trigger relay and starts the fuse; contacts count only after the fuse has run
 * out. An explosion just raises a request, the owner answers with StartDestroyTimer, and once that
 * delay ends ManualFixedUpdate reports that the missile can be destroyed. The missile never
 * destroys itself, so an owner that stops stepping it leaves it in the scene.
 */
#include "game/fighters/Missile.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "game/behaviours/CollisionEvents/CollisionEventHandlersBroadcast.h"
#include "game/behaviours/ParticleController.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/fighters/CharacterBase.h"
#include "game/fighters/CharacterUtilities.h"
#include "game/fighters/GimmickBase.h"
#include "game/utilities/LayerUtilities.h"
#include "game/utilities/LoggerProxy.h"
#include "game/voxel/DestructibleVoxelParts.h"
#include "game/voxel/LayerManager.h"

namespace Game {

Missile::Missile() = default;
Missile::~Missile() = default;

void Missile::Initialize()
{
    if (CollisionEventHandlersBroadcast* relay = _collisionEventHandlersBroadcast.Get()) {
        relay->OnTriggerEnterHandler.Subscribe(this, &Missile::OnTriggerEnterHandler);
    }
    _fuseTimer = std::make_unique<Utilities::Timer>(_fuseDelay);
    _fuseTimer->Start();
}

void Missile::ManualFixedUpdate()
{
    // Once live, the fuse stays live, and its timer is no longer stepped.
    if (!_isFuseActive && _fuseTimer != nullptr && _fuseTimer->ManualUpdate()) {
        _isFuseActive = true;
    }
    if (_needsDestroyTimer != nullptr && _needsDestroyTimer->ManualUpdate()) {
        _needsDestroy = true;
    }
}

// Sets the transform and the body together, because GetPosition reads the body first and would
// otherwise return the old place.
void Missile::SetPosition(const engine::Vector3& point)
{
    GetTransform()->SetPosition(point);
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetPosition(point);
    }
}

void Missile::Launch(const engine::Vector3& force)
{
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        // An impulse changes velocity by force divided by mass at once: 10 on a body of mass 2
        // adds 5 units per second.
        body->AddForce(force, engine::ForceMode::Impulse);
    }
}

// The existing timer also makes the trigger handler ignore further contacts.
// NeedsStartDestroyTimer stays true afterwards, so the owner should check IsStartedDestroyTimer as
// well; each extra call begins the delay anew.
void Missile::StartDestroyTimer()
{
    _needsDestroyTimer = std::make_unique<Utilities::Timer>(_autoDestroyDurationWhenExploded);
    _needsDestroyTimer->Start();
}

engine::Vector3 Missile::GetPosition() const
{
    const engine::Rigidbody* body = _rigidbody.Get();
    return body != nullptr ? body->Position() : GetTransform()->Position();
}

void Missile::OnTriggerEnterHandler(engine::Collider* other, engine::Collider* own)
{
    if (!_isFuseActive || IsStartedDestroyTimer() || other == nullptr) {
        return;
    }
    Utilities::LoggerProxy::Log("[Missile.OnTriggerEnterHandler] other: " + other->Name() + ", self: " +
                                (own != nullptr ? own->Name() : std::string()));
    engine::GameObject* otherObject = other->GetGameObject();
    DestructibleVoxelParts* parts = nullptr;
    GimmickBase* gimmick = nullptr;
    // Voxel parts are tested first and end the chain even when nothing happens: parts of a dead
    // fighter, or of none, do not fall through to the gimmick or layer tests, so the missile
    // carries on.
    if (DestructibleVoxelParts::TryGetComponentWithTag(otherObject, _voxelPartsTagName, parts)) {
        const CharacterBase* fighter = CharacterUtilities::GetCharacterBaseByVoxelParts(parts);
        if (fighter != nullptr && !fighter->IsDead()) {
            HitAndExplode(other, own);
        }
    } else if (GimmickBase::TryGetComponent(otherObject, gimmick)) {
        HitAndExplode(other, own);
    } else if (Utilities::LayerUtilities::IsLayerInLayerMask(otherObject->Layer(), LayerManager::NameToMask("Default"))) {
        Explode();
    }
}

void Missile::HitAndExplode(engine::Collider* other, engine::Collider* own)
{
    // Subscribers are told before the explosion, so they see the missile before this hit asks for
    // its destroy timer.
    OnHit.Raise(this, other, own);
    Explode();
}

void Missile::Explode()
{
    if (_explosionParticleController.IsAlive()) {
        Utilities::ParticleController* particle =
            engine::Instantiate(*_explosionParticleController, PhysicsRoot::ResolveTransform());
        particle->GetTransform()->SetLocalPosition(engine::Vector3::zero);
        particle->GetTransform()->SetLocalRotation(engine::Quaternion::identity);
        // The world position comes after the local reset, which would otherwise leave the effect
        // at the root's origin.
        particle->GetTransform()->SetPosition(GetPosition());
        particle->SetAutoDestroyOnStop();
        particle->Play();
    }
    _needsStartDestroyTimer = true;
}

void Missile::OnDestroy()
{
    if (CollisionEventHandlersBroadcast* relay = _collisionEventHandlersBroadcast.Get()) {
        // Mirrors the subscription in Initialize, so the relay does not call into a destroyed
        // missile.
        relay->OnTriggerEnterHandler.Unsubscribe(this, &Missile::OnTriggerEnterHandler);
    }
}

void Missile::Fields(engine::FieldVisitor& v)
{
    v.Field("_trailRenderer", _trailRenderer);
    v.Field("_explosionParticleController", _explosionParticleController);
    v.Field("_collisionEventHandlersBroadcast", _collisionEventHandlersBroadcast);
    v.Field("_rigidbody", _rigidbody);
    v.Field("_viewObject", _viewObject);
    v.Field("_damageValue", _damageValue);
    v.Field("_autoDestroyDurationWhenExploded", _autoDestroyDurationWhenExploded);
    v.Field("_impactForce", _impactForce);
    v.Field("_fuseDelay", _fuseDelay);
    v.Field("_voxelPartsTagName", _voxelPartsTagName);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::Missile);
