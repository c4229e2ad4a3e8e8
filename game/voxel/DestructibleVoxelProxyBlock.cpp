/*
 * Switches a block between bound and loose, and gives it a push when it breaks. Initialize holds
 * the body still, and Break frees it, moves it under a new parent and, if enabled, applies one
 * impulse. The direction comes from the camera, from the hit or from random ranges, in that order
 * of preference. Once broken, a block ignores both further breaks and view offsets.
 */
#include "game/voxel/DestructibleVoxelProxyBlock.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/utilities/Vector3Utilities.h"

namespace Game {

namespace {

// Where a broken block flies when there is no camera to fly to.
const engine::Vector3 kNoCameraDirection(0.0f, 0.8944272f, -0.4472136f);

engine::Vector3 UnitDirection(const engine::Vector3& from, const engine::Vector3& to)
{
    // Lengths under 1e-5 give zero, so two points that coincide cause no division by almost
    // nothing. Otherwise a delta of (0, 3, 4) has length 5 and gives (0, 0.6, 0.8).
    const engine::Vector3 delta = to - from;
    const float length = delta.Magnitude();
    return length < 1e-5f ? engine::Vector3::zero : delta / length;
}

} // namespace

void DestructibleVoxelProxyBlock::Initialize(bool receiveDamageShockViewEnabled)
{
    _receiveDamageShockViewEnabled = receiveDamageShockViewEnabled;
    SetPhysics(false);
}

// The three switches go together: loose means gravity, a dynamic body and a solid collider, and
// bound means the opposite. The body and the collider are each skipped when missing.
void DestructibleVoxelProxyBlock::SetPhysics(bool on)
{
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetUseGravity(on);
        body->SetIsKinematic(!on);
    }
    if (engine::Collider* collider = _collider.Get()) {
        collider->SetIsTrigger(!on);
    }
}

void DestructibleVoxelProxyBlock::Break(const DamageData* damageData, engine::Transform* newParent)
{
    // Nothing in this class clears the flag, so a block breaks once and a later hit adds no second
    // impulse.
    if (_isBroken) {
        return;
    }
    // Must come before the impulse, because a kinematic body does not respond to forces.
    SetPhysics(true);
    GetTransform()->SetParent(newParent, true);
    _isBroken = true;
    // With the push disabled the block is still released and simply falls under gravity.
    if (_breakForceEnabled) {
        AddBreakImpulse(damageData);
    }
}

void DestructibleVoxelProxyBlock::AddBreakImpulse(const DamageData* damageData)
{
    engine::Rigidbody* body = _rigidbody.Get();
    if (body == nullptr) {
        return;
    }
    // Flying to the camera wins even when there is a hit record; the record then just bends the
    // direction toward its causer.
    if (_flyToCameraWhenBrokenEnabled) {
        const engine::Vector3 direction = FlyToCameraDirection(damageData);
        body->AddForce(direction * engine::Random::Range(_flyToCameraForceRandomMin, _flyToCameraForceRandomMax),
                       engine::ForceMode::Impulse);
        // The torque uses the flight direction as its axis, so the block spins around its own
        // path.
        body->AddTorque(direction * engine::Random::Range(_flyToCameraTorqueRandomMin, _flyToCameraTorqueRandomMax),
                        engine::ForceMode::Impulse);
    } else if (damageData != nullptr) {
        // An impulse changes velocity by force over mass: a Force of length 10 on a mass of 2 adds
        // a speed of 5.
        body->AddForce(damageData->Force, engine::ForceMode::Impulse);
    } else {
        // Without a record, direction and strength are drawn separately. The direction is
        // normalized first, so the strength range alone sets the size of the push.
        const engine::Vector3 forceDirection =
            Utilities::Vector3Utilities::RandomRange(_dummyBreakForceDirRandomMin, _dummyBreakForceDirRandomMax)
                .Normalized();
        body->AddForce(forceDirection * engine::Random::Range(_dummyBreakForceRandomMin, _dummyBreakForceRandomMax),
                       engine::ForceMode::Impulse);
        const engine::Vector3 torqueDirection =
            Utilities::Vector3Utilities::RandomRange(_dummyTorqueDirRandomMin, _dummyTorqueDirRandomMax).Normalized();
        body->AddTorque(torqueDirection * engine::Random::Range(_dummyTorqueRandomMin, _dummyTorqueRandomMax),
                        engine::ForceMode::Impulse);
    }
}

engine::Vector3 DestructibleVoxelProxyBlock::FlyToCameraDirection(const DamageData* damageData) const
{
    const engine::Vector3 position = GetTransform()->Position();
    const engine::Camera* camera = engine::Camera::main();
    engine::Vector3 direction =
        camera != nullptr ? UnitDirection(position, camera->GetTransform()->Position()) : kNoCameraDirection;
    const engine::GameObject* causer = damageData != nullptr ? damageData->CauserGameObject.Get() : nullptr;
    if (causer != nullptr) {
        const engine::Vector3 toCauser = UnitDirection(position, causer->GetTransform()->Position());
        // Takes the midpoint of the two directions and restores its length: (0, 1, 0) and (1, 0,
        // 0) give (0.5, 0.5, 0), then about (0.707, 0.707, 0).
        direction = (direction + (toCauser - direction) * 0.5f).Normalized();
    }
    return direction;
}

void DestructibleVoxelProxyBlock::SetViewOffset(const engine::Vector3& offset)
{
    engine::Transform* anchor = _viewAnchor.Get();
    if (anchor != nullptr && !_isBroken) {
        // Each call replaces the position and does not add to it. A zero offset puts the anchor at
        // its parent's origin, so the anchor's rest position has to be there.
        anchor->SetLocalPosition(anchor->WorldToLocalMatrix().MultiplyVector(offset));
    }
}

void DestructibleVoxelProxyBlock::Fields(engine::FieldVisitor& v)
{
    v.Field("_rigidbody", _rigidbody);
    v.Field("_collider", _collider);
    v.Field("_viewAnchor", _viewAnchor);
    v.Field("_dummyBreakForceRandomMin", _dummyBreakForceRandomMin);
    v.Field("_dummyBreakForceRandomMax", _dummyBreakForceRandomMax);
    v.Field("_dummyBreakForceDirRandomMin", _dummyBreakForceDirRandomMin);
    v.Field("_dummyBreakForceDirRandomMax", _dummyBreakForceDirRandomMax);
    v.Field("_dummyTorqueRandomMin", _dummyTorqueRandomMin);
    v.Field("_dummyTorqueRandomMax", _dummyTorqueRandomMax);
    v.Field("_dummyTorqueDirRandomMin", _dummyTorqueDirRandomMin);
    v.Field("_dummyTorqueDirRandomMax", _dummyTorqueDirRandomMax);
    v.Field("_flyToCameraForceRandomMin", _flyToCameraForceRandomMin);
    v.Field("_flyToCameraForceRandomMax", _flyToCameraForceRandomMax);
    v.Field("_flyToCameraTorqueRandomMin", _flyToCameraTorqueRandomMin);
    v.Field("_flyToCameraTorqueRandomMax", _flyToCameraTorqueRandomMax);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::DestructibleVoxelProxyBlock);
