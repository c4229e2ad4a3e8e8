#pragma once

#include <limits>

#include "engine/core/Vector3.h"
#include "engine/physics/JointConnection.h"

namespace engine {

class Object;
class PhysicsBody;
class PhysicsWorld;

// A joint of a PhysicsWorld between a body and another body or the world. It measures the
// force and torque it applies to its body each step and breaks when either exceeds its
// threshold. While collision is not enabled, the two bodies' solid colliders do not touch.
class PhysicsJoint {
public:
    static constexpr float kUnbreakable = std::numeric_limits<float>::infinity();

    PhysicsJoint(PhysicsWorld& world, JointHandle handle, const JointConnection& connection);
    virtual ~PhysicsJoint();
    PhysicsJoint(const PhysicsJoint&) = delete;
    PhysicsJoint& operator=(const PhysicsJoint&) = delete;

    JointHandle Handle() const { return handle_; }
    Object* Owner() const { return owner_; }
    void SetOwner(Object* owner) { owner_ = owner; }
    const JointConnection& Connection() const { return connection_; }
    bool Connects(BodyHandle body) const { return connection_.body == body || connection_.connectedBody == body; }
    // Moves the frames on the same bodies.
    void SetFrames(const Pose& frame, const Pose& connectedFrame);

    float BreakForce() const { return breakForce_; }
    void SetBreakForce(float breakForce) { breakForce_ = breakForce; }
    float BreakTorque() const { return breakTorque_; }
    void SetBreakTorque(float breakTorque) { breakTorque_ = breakTorque; }
    bool CollisionEnabled() const { return !collisionIgnored_; }
    void SetCollisionEnabled(bool enabled);

    // What the joint applied to its body in the last step; the torque is about the joint's frame.
    const Vector3& CurrentForce() const { return force_; }
    const Vector3& CurrentTorque() const { return torque_; }

    // For the world: before Bullet's step, and after it (true when the joint must break).
    void PrepareStep(float step);
    bool FinishStep(float step);

protected:
    PhysicsBody& Body() const;
    // Null when connected to the world.
    PhysicsBody* ConnectedBody() const;
    Pose WorldFrame() const;
    Pose ConnectedWorldFrame() const;
    // The frames as Bullet takes them: relative to each body's centre of mass (the connected
    // one in the world when there is no connected body).
    Pose CenterOfMassFrame() const;
    Pose ConnectedCenterOfMassFrame() const;

    // The frames changed, or a body's centre of mass moved under them.
    virtual void ApplyFrames() = 0;
    // Before Bullet's step: what the joint does by itself (drives, springs).
    virtual void Act(float step) = 0;
    // The force on the body and the torque about its centre of mass in the last step.
    virtual void Measure(float step, Vector3& force, Vector3& torque) const = 0;

private:
    bool CentersOfMassMoved();

    PhysicsWorld& world_;
    JointHandle handle_;
    Object* owner_ = nullptr;
    JointConnection connection_;
    Vector3 centerOfMass_;
    Vector3 connectedCenterOfMass_;

    float breakForce_ = kUnbreakable;
    float breakTorque_ = kUnbreakable;
    bool collisionIgnored_ = false;
    Vector3 force_;
    Vector3 torque_;
};

} // namespace engine
