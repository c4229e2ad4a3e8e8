/*
 * Makes the fixed joint's physics side as a configurable joint with every axis locked, leaving the
 * captured frames to define the held pose.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/ConfigurableJointSettings.h"
#include "engine/physics/PhysicsWorld.h"

PENMARROW_REGISTER_COMPONENT(engine::FixedJoint);

namespace engine {

JointHandle FixedJoint::CreatePhysical(PhysicsWorld& world, const JointConnection& connection) const
{
    return world.CreateConfigurableJoint(connection, ConfigurableJointSettings::Fixed());
}

} // namespace engine
