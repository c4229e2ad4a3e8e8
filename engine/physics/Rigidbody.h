#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/CollisionDetectionMode.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/Pose.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

class PhysicsBody;
class PhysicsScene;

// Puts its object under the physics while the object is active. Its settings outlast
// deactivation; its motion does not. See PhysicsBody for how drag, forces and moves act.
// Defaults: mass 1, drag 0, angular drag 0.05, gravity on, not kinematic, discrete detection.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float Mass() const { return mass_; }
    void SetMass(float mass);
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool isKinematic);
    RigidbodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    CollisionDetectionMode GetCollisionDetectionMode() const { return detectionMode_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);
    // Relative to the object; follows the solid colliders until set.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(const Vector3& centerOfMass);
    Vector3 WorldCenterOfMass() const;

    // The body's pose. Setting it teleports the body and its transform.
    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    // Reached at the end of the next step; a kinematic body pushes what is in its way.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    void AddExplosionForce(float power, const Vector3& center, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // For the physics.
    PhysicsBody* Physical() const;
    BodyHandle Handle() const { return handle_; }
    // Before a step: a transform moved by other code teleports the body; the layer follows.
    void SyncToPhysics();
    // After a step: a body the step moved moves its transform.
    void SyncFromPhysics();

    void Fields(FieldVisitor& v) override;

private:
    void Attached() override;
    void ActivityChanged() override;
    void RunDestroyHandlers() override;

    void UpdateParticipation();
    void Join();
    void Leave();
    void ApplySettings(PhysicsBody& body) const;
    // Hands the body the settings that changed since it last got them.
    void CatchUp(PhysicsBody& body) const;
    Pose TransformPose() const;
    // Whether a transform from here up was written since the physics last read or wrote it.
    bool TransformWritten() const;
    void NoteTransformSeen();
    void NoteBodySynced(const PhysicsBody& body);
    void TeleportTo(const Pose& pose);

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    CollisionDetectionMode detectionMode_ = CollisionDetectionMode::Discrete;
    std::optional<Vector3> centerOfMass_;

    // Its object's transform (fixed for life), kept: each step reads it.
    Transform* transform_ = nullptr;
    Ref<PhysicsScene> scene_;
    BodyHandle handle_;
    // The body handle_ names, while it does.
    PhysicsBody* physical_ = nullptr;
    // The transform's pose as the physics last saw or wrote it (and the transform clock then),
    // and the body's pose after the last sync into the physics (and its PoseWrites then).
    Pose transformSeen_;
    std::uint64_t transformSeenAt_ = 0;
    // GameObject::LayerChanges() when the layer was last handed on.
    std::uint64_t layerChangesSeen_ = 0;
    Pose bodySynced_;
    std::uint64_t bodySyncedWrites_ = 0;

    // The settings as the body last got them. Templates and clones write the members
    // straight, after the body was made, so Physical() catches the body up before any use.
    struct Settings {
        float mass;
        float drag;
        float angularDrag;
        bool useGravity;
        bool isKinematic;
        RigidbodyConstraints constraints;
        CollisionDetectionMode detectionMode;
    };
    Settings CurrentSettings() const;
    mutable Settings given_{};
    // Whether Fields may have written the members since the last catch-up.
    mutable bool fieldsVisited_ = true;
};

} // namespace engine
