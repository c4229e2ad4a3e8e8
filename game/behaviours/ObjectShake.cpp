/*
 * Offsets a target from its starting local position by an amount that fades with the stored shock.
 * BeginShake sets the shock and direction, the owner's calls to ManualUpdate displace the target
 * and shrink the shock, and StopShake puts the target back once the shock is nearly gone.
 */
#include "game/behaviours/ObjectShake.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/behaviours/ShakeDirection.h"
#include "game/utilities/LoggerProxy.h"

namespace Utilities {

namespace {
constexpr float kRestShock = 0.001f;
}

void ObjectShake::Awake()
{
    if (engine::Transform* target = _targetTransform.Get()) {
        // Each offset is added to this one reading, not to the current position, so repeated steps
        // do not drift.
        _originLocalPosition = target->LocalPosition();
    } else {
        LoggerProxy::LogError("[ObjectShake.Awake] " + Name() + ": _targetTransform is not set");
    }
}

void ObjectShake::BeginShake(float shockValue, const engine::Vector3& shockDir)
{
    _shockBaseDir = shockDir;
    _prevShockBaseDir = shockDir;
    _isShaking = true;
    _shock = shockValue > 0.0f ? shockValue : _defaultShock;
}

void ObjectShake::ManualUpdate()
{
    engine::Transform* target = _targetTransform.Get();
    if (target == nullptr) {
        return;
    }
    if (_isShaking) {
        const engine::Vector3 direction =
            ShakeDirection(_prevShockBaseDir, _shockBaseDirFactorRandomMin, _shockBaseDirFactorRandomMax);
        // For positive factors the amount levels off towards 1 as shocks grow; a factor of 1 and a
        // shock of 0.2 give about 0.18.
        const float displacement = 1.0f - std::exp(-_shockFactor * _shock);
        target->SetLocalPosition(_originLocalPosition + displacement * direction);
        _prevShockBaseDir = -_shockBaseDir;
        _shock *= 1.0f - engine::Time::DeltaTime() * _recoverySpeed;
    }
    // A frame with DeltaTime * _recoverySpeed above 1 turns the shock negative, hence the absolute
    // value. The test also holds at rest, so each idle call rewrites the starting position.
    if (std::abs(_shock) < kRestShock) {
        StopShake();
    }
}

void ObjectShake::StopShake()
{
    _shock = 0.0f;
    _isShaking = false;
    _shockBaseDir = engine::Vector3::zero;
    _prevShockBaseDir = engine::Vector3::zero;
    if (engine::Transform* target = _targetTransform.Get()) {
        target->SetLocalPosition(_originLocalPosition);
    }
}

void ObjectShake::Fields(engine::FieldVisitor& v)
{
    v.Field("_targetTransform", _targetTransform);
    v.Field("_shockFactor", _shockFactor);
    v.Field("_recoverySpeed", _recoverySpeed);
    v.Field("_defaultShock", _defaultShock);
    v.Field("_shockBaseDirFactorRandomMin", _shockBaseDirFactorRandomMin);
    v.Field("_shockBaseDirFactorRandomMax", _shockBaseDirFactorRandomMax);
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::ObjectShake);
