/*
 * Copies ten settings out of a spring joint into plain members and writes them back to a joint on
 * request. Cache the settings first and apply them afterwards, because applying writes whatever
 * the members hold at that moment. The joint itself is not remembered, so the values may go to a
 * different joint from the one they were read from. The members are also offered as fields.
 */
#include "game/behaviours/ScriptJointCache.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/SpringJoint.h"

namespace Game {

// Overwrites the earlier copy completely; only the last joint cached counts. Call it before
// changing the joint, or the changed values become the defaults.
void ScriptJointCache::CacheSpringJointDefaultSettings(const engine::SpringJoint& springJoint)
{
    _defaultSpringValue = springJoint.Spring();
    _defaultSpringDamper = springJoint.Damper();
    _defaultSpringBreakForce = springJoint.BreakForce();
    _defaultSpringBreakTorque = springJoint.BreakTorque();
    _defaultSpringEnableCollision = springJoint.EnableCollision();
    _defaultSpringMinDistance = springJoint.MinDistance();
    _defaultSpringMaxDistance = springJoint.MaxDistance();
    _defaultSpringMassScale = springJoint.MassScale();
    _defaultSpringConnectedMassScale = springJoint.ConnectedMassScale();
    _defaultSpringTolerance = springJoint.Tolerance();
}

// Mirrors the caching method setting for setting: a setting added to one must be added to the
// other and to Fields. The copy is left unchanged, so it can be applied repeatedly.
void ScriptJointCache::ApplyDefaultSpringJointSettings(engine::SpringJoint& springJoint) const
{
    springJoint.SetSpring(_defaultSpringValue);
    springJoint.SetDamper(_defaultSpringDamper);
    springJoint.SetBreakForce(_defaultSpringBreakForce);
    springJoint.SetBreakTorque(_defaultSpringBreakTorque);
    springJoint.SetEnableCollision(_defaultSpringEnableCollision);
    springJoint.SetMinDistance(_defaultSpringMinDistance);
    springJoint.SetMaxDistance(_defaultSpringMaxDistance);
    springJoint.SetMassScale(_defaultSpringMassScale);
    springJoint.SetConnectedMassScale(_defaultSpringConnectedMassScale);
    springJoint.SetTolerance(_defaultSpringTolerance);
}

void ScriptJointCache::Fields(engine::FieldVisitor& v)
{
    v.Field("_defaultSpringValue", _defaultSpringValue);
    v.Field("_defaultSpringDamper", _defaultSpringDamper);
    v.Field("_defaultSpringBreakForce", _defaultSpringBreakForce);
    v.Field("_defaultSpringBreakTorque", _defaultSpringBreakTorque);
    v.Field("_defaultSpringEnableCollision", _defaultSpringEnableCollision);
    v.Field("_defaultSpringMinDistance", _defaultSpringMinDistance);
    v.Field("_defaultSpringMaxDistance", _defaultSpringMaxDistance);
    v.Field("_defaultSpringMassScale", _defaultSpringMassScale);
    v.Field("_defaultSpringConnectedMassScale", _defaultSpringConnectedMassScale);
    v.Field("_defaultSpringTolerance", _defaultSpringTolerance);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::ScriptJointCache);
