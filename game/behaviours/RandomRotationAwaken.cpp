/*
 * Rolls a rotation once in Awake and writes it to a target transform. The starting angles come
 * from this object, not from the target, so a constrained axis puts this object's angle on the
 * target. With x and z constrained and own angles of (10, 20, 30), the target gets 10, a drawn y,
 * and 30.
 */
#include "game/behaviours/RandomRotationAwaken.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

namespace {

// A constrained axis takes no number from the generator, so the flags also decide how many draws
// are used up.
float Draw(float angle, bool constrained, float min, float max)
{
    return constrained ? angle : engine::Random::Range(min, max);
}

} // namespace

void RandomRotationAwaken::Awake()
{
    engine::Transform* target = _targetTransform.Get();
    if (target == nullptr) {
        Utilities::LoggerProxy::LogError("[RandomRotationAwaken.Awake] " + Name() + ": _targetTransform is not set");
        return;
    }
    engine::Vector3 euler = GetTransform()->Rotation().EulerAngles();
    // One statement per axis fixes the order of the draws; as arguments of a single call their
    // order would be unspecified.
    euler.x = Draw(euler.x, _constraintX, _rangeMinXDegree, _rangeMaxXDegree);
    euler.y = Draw(euler.y, _constraintY, _rangeMinYDegree, _rangeMaxYDegree);
    euler.z = Draw(euler.z, _constraintZ, _rangeMinZDegree, _rangeMaxZDegree);
    target->SetRotation(engine::Quaternion::Euler(euler));
}

void RandomRotationAwaken::Fields(engine::FieldVisitor& v)
{
    v.Field("_targetTransform", _targetTransform);
    v.Field("_rangeMinXDegree", _rangeMinXDegree);
    v.Field("_rangeMaxXDegree", _rangeMaxXDegree);
    v.Field("_rangeMinYDegree", _rangeMinYDegree);
    v.Field("_rangeMaxYDegree", _rangeMaxYDegree);
    v.Field("_rangeMinZDegree", _rangeMinZDegree);
    v.Field("_rangeMaxZDegree", _rangeMaxZDegree);
    v.Field("_constraintX", _constraintX);
    v.Field("_constraintY", _constraintY);
    v.Field("_constraintZ", _constraintZ);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::RandomRotationAwaken);
