/*
 * Ties an object's transform and settings to a body in its scene's physics world. Activity changes
 * create and destroy that body, while the settings stay in the members and are handed over again
 * on each join. Code here reaches the body through Physical(), which first passes on settings that
 * Fields may have written. Around a step, SyncToPhysics carries outside transform writes into the
 * body and SyncFromPhysics carries the step's motion back; both compare change counters before
 * poses, and both note what they wrote so that neither takes the other's write for news.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

namespace {

bool SamePose(const Pose& a, const Pose& b)
{
    return a.position.Equals(b.position) && a.rotation.Equals(b.rotation);
}

} // namespace

Rigidbody::~Rigidbody()
{
    // Usually RunDestroyHandlers has left already; with the handle unset, a second Leave just
    // clears the members again.
    Leave();
}

void Rigidbody::Attached()
{
    transform_ = GetTransform();
    // Join needs scene_ and transform_, so both are set before UpdateParticipation. Registration
    // happens even when the object is inactive and gets no body yet.
    scene_ = &PhysicsScene::For(GetGameObject()->GetScene());
    scene_->Register(*this);
    UpdateParticipation();
}

void Rigidbody::ActivityChanged()
{
    UpdateParticipation();
}

void Rigidbody::RunDestroyHandlers()
{
    Leave();
}

void Rigidbody::UpdateParticipation()
{
    // Acts on a difference between wanted and present, so repeated notices do nothing. The
    // destruction test keeps a late activity notice from making a new body after
    // RunDestroyHandlers has left.
    bool wanted = GetGameObject()->ActiveInHierarchy() && !BeingDestroyed();
    if (wanted && !handle_.IsSet()) {
        Join();
    } else if (!wanted && handle_.IsSet()) {
        Leave();
    }
}

void Rigidbody::Join()
{
    PhysicsScene* scene = scene_.Get();
    if (scene == nullptr) {
        return;
    }
    // Fills transformSeen_, the pose the body is created at, and marks earlier transform writes as
    // seen, so the first SyncToPhysics doesn't teleport the body for them.
    NoteTransformSeen();
    handle_ = scene->World().CreateBody(transformSeen_);
    physical_ = scene->World().Body(handle_);
    PhysicsBody& body = *physical_;
    body.SetOwner(this);
    body.SetLayer(GetGameObject()->Layer());
    layerChangesSeen_ = GameObject::LayerChanges();
    ApplySettings(body);
    // Comes after the settings, so whatever pose writes the set-up made count as synced and not as
    // motion of a step.
    NoteBodySynced(body);
    scene->BodiesChanged();
}

void Rigidbody::Leave()
{
    PhysicsScene* scene = scene_.Get();
    // If the scene is gone its world and the body went with it, so there is nothing to destroy and
    // the stale handle and pointer are just dropped.
    if (!handle_.IsSet() || scene == nullptr) {
        handle_ = {};
        physical_ = nullptr;
        return;
    }
    scene->World().DestroyBody(handle_);
    handle_ = {};
    physical_ = nullptr;
    scene->BodiesChanged();
}

PhysicsBody* Rigidbody::Physical() const
{
    // The body lives as long as its world, which goes with the scene.
    if (physical_ == nullptr || !scene_.IsAlive()) {
        return nullptr;
    }
    CatchUp(*physical_);
    return physical_;
}

void Rigidbody::ApplySettings(PhysicsBody& body) const
{
    body.SetMass(mass_);
    body.SetDrag(drag_);
    body.SetAngularDrag(angularDrag_);
    body.SetUseGravity(useGravity_);
    body.SetKinematic(isKinematic_);
    body.SetConstraints(constraints_);
    body.SetDetectionMode(detectionMode_);
    // Left alone while unset, so the body goes on taking its centre from the colliders.
    if (centerOfMass_) {
        body.SetCenterOfMass(*centerOfMass_);
    }
    // The baseline for CatchUp: a later visit by Fields hands over just what differs from this.
    given_ = CurrentSettings();
}

Pose Rigidbody::TransformPose() const
{
    return {transform_->Position(), transform_->Rotation()};
}

bool Rigidbody::TransformWritten() const
{
    // The world pose depends on the ancestors too, and a parent's scale can shift a child's
    // position, so the whole chain is checked. With transformSeenAt_ at 40, a parent written at 41
    // counts as new, and a write stamped 40 doesn't.
    for (const Transform* transform = transform_; transform != nullptr; transform = transform->Parent()) {
        if (transform->PoseChangedAt() > transformSeenAt_ || transform->ScaleChangedAt() > transformSeenAt_) {
            return true;
        }
    }
    return false;
}

void Rigidbody::NoteTransformSeen()
{
    transformSeen_ = TransformPose();
    transformSeenAt_ = Transform::ChangeClock();
}

void Rigidbody::SyncToPhysics()
{
    PhysicsBody* body = Physical();
    if (body == nullptr) {
        return;
    }
    // The counter is shared by the game objects, so a change on another one merely costs a
    // repeated SetLayer with the same layer.
    if (layerChangesSeen_ != GameObject::LayerChanges()) {
        body->SetLayer(GetGameObject()->Layer());
        layerChangesSeen_ = GameObject::LayerChanges();
    }
    if (TransformWritten()) {
        Pose pose = TransformPose();
        // A write that leaves the pose as it was, such as a move there and back, must not teleport
        // the body. It is still noted below, so the next step doesn't examine it again.
        if (!SamePose(pose, transformSeen_)) {
            body->SetPose(pose);
        }
        NoteTransformSeen();
    }
    // Follows the possible SetPose above, so SyncFromPhysics doesn't mistake that teleport for the
    // step's motion.
    if (body->PoseWrites() != bodySyncedWrites_) {
        NoteBodySynced(*body);
    }
}

void Rigidbody::NoteBodySynced(const PhysicsBody& body)
{
    bodySynced_ = body.GetPose();
    bodySyncedWrites_ = body.PoseWrites();
}

void Rigidbody::SyncFromPhysics()
{
    PhysicsBody* body = Physical();
    if (body == nullptr) {
        return;
    }
    // A dynamic body also puts back a transform that writing its parent body displaced; a
    // kinematic one follows its transform wherever its parents take it.
    bool displaced = !isKinematic_ && TransformWritten() && !SamePose(TransformPose(), transformSeen_);
    if (body->PoseWrites() == bodySyncedWrites_ && !displaced) {
        return;
    }
    Pose pose = body->GetPose();
    // A pose write needn't change the pose; a body that stayed put leaves its transform untouched.
    // For example, PoseWrites going from 7 to 8 with an equal pose ends here.
    if (SamePose(pose, bodySynced_) && !displaced) {
        return;
    }
    transform_->SetPositionAndRotation(pose.position, pose.rotation);
    // Without this the next SyncToPhysics would read our own write as one by other code. The
    // body's side is left to that call, which sees the new PoseWrites and renews bodySynced_.
    NoteTransformSeen();
}

void Rigidbody::TeleportTo(const Pose& pose)
{
    // Writes both sides and notes both, so neither sync repeats the move. Without a body the
    // transform alone moves, and a later Join starts from there.
    GetTransform()->SetPositionAndRotation(pose.position, pose.rotation);
    NoteTransformSeen();
    if (PhysicsBody* body = Physical()) {
        body->SetPose(pose);
        NoteBodySynced(*body);
    }
}

void Rigidbody::SetMass(float mass)
{
    mass_ = mass;
    if (PhysicsBody* body = Physical()) {
        body->SetMass(mass);
        // The body may keep a different mass than it was given, so its value is read back for
        // Mass() to report. Without a body the given mass stands until Join.
        mass_ = body->Mass();
    }
}

void Rigidbody::SetDrag(float drag)
{
    // Stored first, body or not: as with the other settings, Join hands over the stored value when
    // the object becomes active.
    drag_ = drag;
    if (PhysicsBody* body = Physical()) {
        body->SetDrag(drag);
    }
}

void Rigidbody::SetAngularDrag(float angularDrag)
{
    angularDrag_ = angularDrag;
    if (PhysicsBody* body = Physical()) {
        body->SetAngularDrag(angularDrag);
    }
}

void Rigidbody::SetUseGravity(bool useGravity)
{
    useGravity_ = useGravity;
    if (PhysicsBody* body = Physical()) {
        body->SetUseGravity(useGravity);
    }
}

void Rigidbody::SetIsKinematic(bool isKinematic)
{
    isKinematic_ = isKinematic;
    if (PhysicsBody* body = Physical()) {
        body->SetKinematic(isKinematic);
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints)
{
    constraints_ = constraints;
    if (PhysicsBody* body = Physical()) {
        body->SetConstraints(constraints);
    }
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode)
{
    detectionMode_ = mode;
    if (PhysicsBody* body = Physical()) {
        body->SetDetectionMode(mode);
    }
}

Vector3 Rigidbody::Velocity() const
{
    PhysicsBody* body = Physical();
    return body != nullptr ? body->Velocity() : Vector3::zero;
}

void Rigidbody::SetVelocity(const Vector3& velocity)
{
    // Motion has no member to wait in: without a body, velocities, moves and forces are dropped,
    // and the velocities read as zero.
    if (PhysicsBody* body = Physical()) {
        body->SetVelocity(velocity);
    }
}

Vector3 Rigidbody::AngularVelocity() const
{
    PhysicsBody* body = Physical();
    return body != nullptr ? body->AngularVelocity() : Vector3::zero;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity)
{
    if (PhysicsBody* body = Physical()) {
        body->SetAngularVelocity(angularVelocity);
    }
}

Vector3 Rigidbody::CenterOfMass() const
{
    PhysicsBody* body = Physical();
    return body != nullptr ? body->CenterOfMass() : centerOfMass_.value_or(Vector3::zero);
}

void Rigidbody::SetCenterOfMass(const Vector3& centerOfMass)
{
    centerOfMass_ = centerOfMass;
    if (PhysicsBody* body = Physical()) {
        body->SetCenterOfMass(centerOfMass);
    }
}

Vector3 Rigidbody::WorldCenterOfMass() const
{
    PhysicsBody* body = Physical();
    return body != nullptr ? body->WorldCenterOfMass() : GetTransform()->TransformPoint(CenterOfMass());
}

Vector3 Rigidbody::Position() const
{
    PhysicsBody* body = Physical();
    return body != nullptr ? body->GetPose().position : GetTransform()->Position();
}

void Rigidbody::SetPosition(const Vector3& position)
{
    PhysicsBody* body = Physical();
    // Starts from the body's pose, which can be ahead of the transform between syncs, so setting
    // the position doesn't bring back an older rotation.
    Pose pose = body != nullptr ? body->GetPose() : TransformPose();
    pose.position = position;
    TeleportTo(pose);
}

Quaternion Rigidbody::Rotation() const
{
    PhysicsBody* body = Physical();
    return body != nullptr ? body->GetPose().rotation : GetTransform()->Rotation();
}

void Rigidbody::SetRotation(const Quaternion& rotation)
{
    PhysicsBody* body = Physical();
    Pose pose = body != nullptr ? body->GetPose() : TransformPose();
    pose.rotation = rotation;
    TeleportTo(pose);
}

void Rigidbody::MovePosition(const Vector3& position)
{
    if (PhysicsBody* body = Physical()) {
        body->MovePosition(position);
    }
}

void Rigidbody::MoveRotation(const Quaternion& rotation)
{
    if (PhysicsBody* body = Physical()) {
        body->MoveRotation(rotation);
    }
}

void Rigidbody::Sleep()
{
    if (PhysicsBody* body = Physical()) {
        body->Sleep();
    }
}

void Rigidbody::WakeUp()
{
    if (PhysicsBody* body = Physical()) {
        body->WakeUp();
    }
}

bool Rigidbody::IsSleeping() const
{
    PhysicsBody* body = Physical();
    return body != nullptr && body->IsSleeping();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode)
{
    if (PhysicsBody* body = Physical()) {
        body->AddForce(force, mode);
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode)
{
    if (PhysicsBody* body = Physical()) {
        body->AddTorque(torque, mode);
    }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode)
{
    if (PhysicsBody* body = Physical()) {
        body->AddForceAtPosition(force, position, mode);
    }
}

void Rigidbody::AddExplosionForce(float power, const Vector3& center, float radius, float upwardsModifier,
                                  ForceMode mode)
{
    if (PhysicsBody* body = Physical()) {
        body->AddExplosionForce(power, center, radius, upwardsModifier, mode);
    }
}

void Rigidbody::Fields(FieldVisitor& v)
{
    // Raised on every visit, since a visitor that reads can't be told from one that writes;
    // CatchUp sorts that out by comparing values.
    fieldsVisited_ = true;
    v.Field("mass", mass_);
    v.Field("drag", drag_);
    v.Field("angularDrag", angularDrag_);
    v.Field("useGravity", useGravity_);
    v.Field("isKinematic", isKinematic_);
    v.Field("constraints", constraints_);
    v.Field("collisionDetectionMode", detectionMode_);
}

Rigidbody::Settings Rigidbody::CurrentSettings() const
{
    // Filled by position, so the order must match Settings; swapped floats would compile without
    // complaint.
    return {mass_, drag_, angularDrag_, useGravity_, isKinematic_, constraints_, detectionMode_};
}

void Rigidbody::CatchUp(PhysicsBody& body) const
{
    // The setters hand their changes on themselves; handing them again changes nothing.
    if (!fieldsVisited_) {
        return;
    }
    fieldsVisited_ = false;
    // The old values are copied before given_ is renewed, as the comparisons below need them. If a
    // clone wrote mass 5 over 1 and left the rest equal, just SetMass(5) reaches the body.
    const Settings given = given_;
    given_ = CurrentSettings();
    if (mass_ != given.mass) {
        body.SetMass(mass_);
    }
    if (drag_ != given.drag) {
        body.SetDrag(drag_);
    }
    if (angularDrag_ != given.angularDrag) {
        body.SetAngularDrag(angularDrag_);
    }
    if (useGravity_ != given.useGravity) {
        body.SetUseGravity(useGravity_);
    }
    if (isKinematic_ != given.isKinematic) {
        body.SetKinematic(isKinematic_);
    }
    if (constraints_ != given.constraints) {
        body.SetConstraints(constraints_);
    }
    if (detectionMode_ != given.detectionMode) {
        body.SetDetectionMode(detectionMode_);
    }
}

} // namespace engine

PENMARROW_REGISTER_COMPONENT(engine::Rigidbody);
