#pragma once

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/JointConnection.h"

namespace engine {

class PhysicsJoint;
class PhysicsScene;
class PhysicsWorld;
class Rigidbody;

// The base of the joint components. A joint ties the rigid body on its object to the
// connected body, or to the world when there is none. It takes part in the physics while its
// object is active and both bodies do; a connected body that is destroyed leaves it idle.
//
// Its frame sits at the anchor (a point in its object's space) with x along the axis and y
// along the secondary axis (made perpendicular). The frame's rotation relative to the
// connected body is captured when the joint first needs it, when it is activated again and
// when the connected body or an axis changes; that relative rotation is the joint's rest.
// With automatic configuration the connected anchor is captured with it: where the anchor
// is in the connected body's space (in the world without one).
//
// A joint breaks when the force or the torque it applies in a step exceeds breakForce or
// breakTorque (both infinite by default): after that step the behaviours on its object get
// OnJointBreak with the force, once, and the joint is destroyed at the end of the frame.
class Joint : public Component {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    ~Joint() override;

    Rigidbody* ConnectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody* body);
    const Vector3& Anchor() const { return anchor_; }
    void SetAnchor(const Vector3& anchor);
    const Vector3& ConnectedAnchor();
    void SetConnectedAnchor(const Vector3& connectedAnchor);
    bool AutoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool autoConfigure);
    const Vector3& Axis() const { return axis_; }
    void SetAxis(const Vector3& axis);
    float BreakForce() const { return breakForce_; }
    void SetBreakForce(float breakForce);
    float BreakTorque() const { return breakTorque_; }
    void SetBreakTorque(float breakTorque);
    // Whether the two bodies' colliders collide with each other (off by default).
    bool EnableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enableCollision);
    // What the joint applied to its body in the last step; the torque is about the anchor.
    Vector3 CurrentForce() const;
    Vector3 CurrentTorque() const;

    void Fields(FieldVisitor& v) override;

    // For the physics: before each step, makes, remakes or drops the physics side as the
    // bodies come and go.
    void SyncToPhysics();
    // After the step that broke it.
    void Break(float force);

protected:
    Joint() = default;

    virtual JointHandle CreatePhysical(PhysicsWorld& world, const JointConnection& connection) const = 0;
    // Gives the physics side the settings of the joint's kind.
    virtual void ApplySettings(PhysicsJoint& physical) const = 0;
    virtual Vector3 SecondaryFrameAxis() const { return Vector3::up; }
    // Whether the axes are given in world space rather than the object's.
    virtual bool AxesInWorldSpace() const { return false; }

    PhysicsJoint* Physical() const;
    // Call after a setting ApplySettings reads has changed.
    void SettingsChanged() const;
    template <class T>
    void ChangeSetting(T& setting, const T& value)
    {
        setting = value;
        SettingsChanged();
    }
    // Call after something the frame's rotation comes from has changed.
    void FrameChanged();

private:
    void Attached() override;
    void ActivityChanged() override;
    void RunDestroyHandlers() override;

    bool Wanted(const Rigidbody* body, const Rigidbody* connected) const;
    void Build(Rigidbody& body, Rigidbody* connected);
    void Drop();
    void EnsureCaptured();
    Vector3 AutomaticConnectedAnchor() const;
    // The frames in the bodies' unscaled pivot spaces.
    Pose Frame() const;
    Pose ConnectedFrame() const;
    void ApplyFrames() const;

    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_;
    Vector3 axis_ = Vector3::right;
    bool autoConfigureConnectedAnchor_ = true;
    Vector3 connectedAnchor_;
    float breakForce_ = kInfinity;
    float breakTorque_ = kInfinity;
    bool enableCollision_ = false;

    Ref<PhysicsScene> scene_;
    JointHandle handle_;
    bool captured_ = false;
    // The frame's rotation relative to its object, and relative to the connected body (or the world).
    Quaternion frameRotation_;
    Quaternion connectedFrameRotation_;
    bool broken_ = false;
};

} // namespace engine
