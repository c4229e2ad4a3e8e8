/*
 * Keeps a joint component and its physics counterpart in step. SyncToPhysics compares what the
 * component wants with the joint that exists, then keeps, drops or builds it. Setters store their
 * value and hand it to a live physics joint if there is one; a change to the frame's rotation
 * instead drops that joint, to be built anew at the next sync. The frames depend on rotations
 * captured by EnsureCaptured, which therefore runs before they are read.
 */
#include "engine/physics/Joint.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/GuardedCall.h"
#include "engine/physics/PhysicsJoint.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// x along axis, y along secondary made perpendicular to it, z completing them.
Quaternion FrameBasis(const Vector3& axis, const Vector3& secondary)
{
    Vector3 right = axis.Normalized();
    // The cross product is perpendicular to both inputs, so up becomes secondary without its part
    // along right. Axis (1, 0, 0) with secondary (0, 1, 0) gives forward (0, 0, 1) and up (0, 1,
    // 0). The two inputs must not be parallel, since their cross product would then be zero and
    // give no direction.
    Vector3 forward = Vector3::Cross(right, secondary).Normalized();
    Vector3 up = Vector3::Cross(forward, right).Normalized();
    return Quaternion::LookRotation(forward, up);
}

BodyHandle HandleOf(const Rigidbody* body)
{
    return body != nullptr ? body->Handle() : BodyHandle{};
}

} // namespace

Joint::~Joint()
{
    Drop();
}

void Joint::Attached()
{
    scene_ = &PhysicsScene::For(GetGameObject()->GetScene());
    scene_->Register(*this);
}

void Joint::ActivityChanged()
{
    if (!GetGameObject()->ActiveInHierarchy() || BeingDestroyed()) {
        Drop();
        captured_ = false;
    }
}

void Joint::RunDestroyHandlers()
{
    Drop();
}

// Null while no physics joint exists or once the scene is gone. Setters can then skip the physics
// side, because Build passes the stored values on later.
PhysicsJoint* Joint::Physical() const
{
    PhysicsScene* scene = scene_.Get();
    return scene != nullptr ? scene->World().Joint(handle_) : nullptr;
}

void Joint::SetConnectedBody(Rigidbody* body)
{
    connectedBody_ = body;
    FrameChanged();
}

void Joint::SetAnchor(const Vector3& anchor)
{
    // ApplyFrames reads the captured rotations, so they must exist by then. Moving the anchor
    // changes positions only and leaves the rest rotation as captured.
    EnsureCaptured();
    anchor_ = anchor;
    if (autoConfigureConnectedAnchor_) {
        connectedAnchor_ = AutomaticConnectedAnchor();
    }
    ApplyFrames();
}

const Vector3& Joint::ConnectedAnchor()
{
    EnsureCaptured();
    return connectedAnchor_;
}

void Joint::SetConnectedAnchor(const Vector3& connectedAnchor)
{
    // Capturing after the assignment could overwrite the given anchor, as a first capture computes
    // its own when automatic configuration is on.
    EnsureCaptured();
    connectedAnchor_ = connectedAnchor;
    ApplyFrames();
}

void Joint::SetAutoConfigureConnectedAnchor(bool autoConfigure)
{
    // Switched off, it keeps the anchor it configured.
    EnsureCaptured();
    // Only a switch from off to on computes the anchor again; setting it on twice does not move
    // it.
    if (autoConfigure && !autoConfigureConnectedAnchor_) {
        connectedAnchor_ = AutomaticConnectedAnchor();
    }
    autoConfigureConnectedAnchor_ = autoConfigure;
    ApplyFrames();
}

void Joint::SetAxis(const Vector3& axis)
{
    axis_ = axis;
    FrameChanged();
}

void Joint::SetBreakForce(float breakForce)
{
    breakForce_ = breakForce;
    if (PhysicsJoint* physical = Physical()) {
        physical->SetBreakForce(breakForce);
    }
}

void Joint::SetBreakTorque(float breakTorque)
{
    breakTorque_ = breakTorque;
    if (PhysicsJoint* physical = Physical()) {
        physical->SetBreakTorque(breakTorque);
    }
}

void Joint::SetEnableCollision(bool enableCollision)
{
    enableCollision_ = enableCollision;
    if (PhysicsJoint* physical = Physical()) {
        physical->SetCollisionEnabled(enableCollision);
    }
}

Vector3 Joint::CurrentForce() const
{
    PhysicsJoint* physical = Physical();
    return physical != nullptr ? physical->CurrentForce() : Vector3::zero;
}

Vector3 Joint::CurrentTorque() const
{
    PhysicsJoint* physical = Physical();
    return physical != nullptr ? physical->CurrentTorque() : Vector3::zero;
}

void Joint::Fields(FieldVisitor& v)
{
    v.Field("connectedBody", connectedBody_);
    v.Field("anchor", anchor_);
    v.Field("axis", axis_);
    v.Field("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor_);
    v.Field("connectedAnchor", connectedAnchor_);
    v.Field("breakForce", breakForce_);
    v.Field("breakTorque", breakTorque_);
    v.Field("enableCollision", enableCollision_);
}

void Joint::SettingsChanged() const
{
    if (PhysicsJoint* physical = Physical()) {
        ApplySettings(*physical);
    }
}

void Joint::FrameChanged()
{
    // The joint is not adjusted in place; the next SyncToPhysics builds one with the new frames.
    // Capturing right here makes the rest the pose at the time of the change, not at the next
    // step.
    Drop();
    captured_ = false;
    EnsureCaptured();
}

void Joint::EnsureCaptured()
{
    if (captured_) {
        return;
    }
    Quaternion rotation = GetTransform()->Rotation();
    Quaternion basis = FrameBasis(axis_, SecondaryFrameAxis());
    // Axes given in world space are brought into the object's space by undoing its rotation, so
    // that in both cases rotation * frameRotation_ is the frame in world space.
    frameRotation_ = AxesInWorldSpace() ? Quaternion::Inverse(rotation) * basis : basis;
    Quaternion world = rotation * frameRotation_;
    Rigidbody* connected = connectedBody_.Get();
    // Chosen so that the connected rotation times this equals the same world rotation: at the
    // moment of capture the two frames are aligned.
    connectedFrameRotation_ =
        connected != nullptr ? Quaternion::Inverse(connected->GetTransform()->Rotation()) * world : world;
    if (autoConfigureConnectedAnchor_) {
        connectedAnchor_ = AutomaticConnectedAnchor();
    }
    captured_ = true;
}

Vector3 Joint::AutomaticConnectedAnchor() const
{
    Vector3 anchor = GetTransform()->TransformPoint(anchor_);
    Rigidbody* connected = connectedBody_.Get();
    return connected != nullptr ? connected->GetTransform()->InverseTransformPoint(anchor) : anchor;
}

Pose Joint::Frame() const
{
    // The frame's space has no scale, so the scale goes into the position: anchor (0, 1, 0) on an
    // object scaled (1, 2, 1) becomes (0, 2, 0).
    return {Vector3::Scale(GetTransform()->LossyScale(), anchor_), frameRotation_};
}

Pose Joint::ConnectedFrame() const
{
    Rigidbody* connected = connectedBody_.Get();
    Vector3 position = connected != nullptr
                           ? Vector3::Scale(connected->GetTransform()->LossyScale(), connectedAnchor_)
                           : connectedAnchor_;
    return {position, connectedFrameRotation_};
}

void Joint::ApplyFrames() const
{
    if (PhysicsJoint* physical = Physical()) {
        physical->SetFrames(Frame(), ConnectedFrame());
    }
}

bool Joint::Wanted(const Rigidbody* body, const Rigidbody* connected) const
{
    // IsSet is asked apart from the pointer because a connected body that was set and is now gone
    // also reads as null. Without this the joint would tie its body to the world instead of
    // staying idle.
    bool connectedReady = !connectedBody_.IsSet() || (connected != nullptr && connected->Physical() != nullptr);
    return !broken_ && GetGameObject()->ActiveInHierarchy() && !BeingDestroyed() && body != nullptr &&
           body->Physical() != nullptr && connectedReady && connected != body;
}

void Joint::SyncToPhysics()
{
    Rigidbody* body = GetComponent<Rigidbody>();
    Rigidbody* connected = connectedBody_.Get();
    bool wanted = Wanted(body, connected);
    if (PhysicsJoint* physical = Physical()) {
        const JointConnection& joined = physical->Connection();
        // An existing joint is kept only while it ties the same two body handles; otherwise it is
        // dropped and, if still wanted, built again below.
        if (wanted && joined.body == HandleOf(body) && joined.connectedBody == HandleOf(connected)) {
            return;
        }
        Drop();
    }
    if (wanted) {
        Build(*body, connected);
    }
}

void Joint::Build(Rigidbody& body, Rigidbody* connected)
{
    EnsureCaptured();
    JointConnection connection{body.Handle(), HandleOf(connected), Frame(), ConnectedFrame()};
    handle_ = CreatePhysical(scene_->World(), connection);
    // Physical looks the joint up through handle_, so the handle must be stored first.
    PhysicsJoint& physical = *Physical();
    physical.SetOwner(this);
    physical.SetBreakForce(breakForce_);
    physical.SetBreakTorque(breakTorque_);
    physical.SetCollisionEnabled(enableCollision_);
}

void Joint::Drop()
{
    // Runs from deactivation, the destroy handlers and the destructor alike; clearing the handle
    // makes a repeated call do nothing.
    PhysicsScene* scene = scene_.Get();
    if (handle_.IsSet() && scene != nullptr) {
        scene->World().DestroyJoint(handle_);
    }
    handle_ = {};
}

void Joint::Break(float force)
{
    if (broken_) {
        return;
    }
    // Set before the handlers run, so a nested Break returns at once and Wanted refuses to build
    // the joint again while it awaits destruction.
    broken_ = true;
    handle_ = {};
    for (Behaviour* behaviour : GetGameObject()->GetComponents<Behaviour>()) {
        // A handler called earlier in this loop may have destroyed a behaviour further on in the
        // list.
        if (!behaviour->IsDestroyed()) {
            GuardedCall([&] { behaviour->OnJointBreak(force); });
        }
    }
    Destroy(this);
}

} // namespace engine
