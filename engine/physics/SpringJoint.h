/*
 * Declares the spring joint component as a thin layer over one settings struct. Getters read that
 * struct directly, while setters go through the base class so that a change can be passed on to a
 * physical joint. The base supplies the connection, and the two protected overrides supply the
 * spring's part: creating the physical joint and applying settings to one that exists.
 */
#pragma once

#include "engine/physics/Joint.h"
#include "engine/physics/SpringJointSettings.h"

namespace engine {

// Keeps the distance between its anchors from its minimum to its maximum distance with a
// spring and damper (see SpringJointSettings).
class SpringJoint : public Joint {
public:
    float Spring() const { return settings_.spring; }
    void SetSpring(float spring);
    float Damper() const { return settings_.damper; }
    void SetDamper(float damper);
    float MinDistance() const { return settings_.minDistance; }
    void SetMinDistance(float minDistance);
    float MaxDistance() const { return settings_.maxDistance; }
    void SetMaxDistance(float maxDistance);
    float Tolerance() const { return settings_.tolerance; }
    void SetTolerance(float tolerance);
    float MassScale() const { return settings_.massScale; }
    void SetMassScale(float massScale);
    float ConnectedMassScale() const { return settings_.connectedMassScale; }
    void SetConnectedMassScale(float connectedMassScale);

    void Fields(FieldVisitor& v) override;

protected:
    JointHandle CreatePhysical(PhysicsWorld& world, const JointConnection& connection) const override;
    void ApplySettings(PhysicsJoint& physical) const override;

private:
    SpringJointSettings settings_;
};

} // namespace engine
