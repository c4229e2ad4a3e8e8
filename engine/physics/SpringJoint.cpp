/*
 * Forwards a spring joint's settings to the physics world. Each setter names one member of
 * settings_ and leaves the change to the base's ChangeSetting. CreatePhysical and ApplySettings
 * pass the whole struct, so a new setting needs no change in either.
 */
#include "engine/physics/SpringJoint.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsSpringJoint.h"
#include "engine/physics/PhysicsWorld.h"

PENMARROW_REGISTER_COMPONENT(engine::SpringJoint);

namespace engine {

void SpringJoint::SetSpring(float spring)
{
    ChangeSetting(settings_.spring, spring);
}

void SpringJoint::SetDamper(float damper)
{
    ChangeSetting(settings_.damper, damper);
}

void SpringJoint::SetMinDistance(float minDistance)
{
    ChangeSetting(settings_.minDistance, minDistance);
}

void SpringJoint::SetMaxDistance(float maxDistance)
{
    ChangeSetting(settings_.maxDistance, maxDistance);
}

void SpringJoint::SetTolerance(float tolerance)
{
    ChangeSetting(settings_.tolerance, tolerance);
}

void SpringJoint::SetMassScale(float massScale)
{
    ChangeSetting(settings_.massScale, massScale);
}

void SpringJoint::SetConnectedMassScale(float connectedMassScale)
{
    ChangeSetting(settings_.connectedMassScale, connectedMassScale);
}

void SpringJoint::Fields(FieldVisitor& v)
{
    // The base's fields are visited first, then the settings in the order the struct lists them.
    Joint::Fields(v);
    settings_.Fields(v);
}

JointHandle SpringJoint::CreatePhysical(PhysicsWorld& world, const JointConnection& connection) const
{
    return world.CreateSpringJoint(connection, settings_);
}

void SpringJoint::ApplySettings(PhysicsJoint& physical) const
{
    // The cast is unchecked: physical must be a PhysicsSpringJoint, the kind CreatePhysical asks
    // the world for.
    static_cast<PhysicsSpringJoint&>(physical).SetSettings(settings_);
}

} // namespace engine
