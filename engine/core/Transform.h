#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Space.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;
class Scene;

// Places its GameObject in the parent-child tree and in space. A Transform owns its
// children's GameObjects, in order. The pose is kept local (relative to the parent); world
// values are derived, the world matrix cached until the transform or an ancestor changes.
class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    Transform* Parent() const { return parent_; }
    // A null parent makes it a root of its scene. With worldPositionStays the world pose is
    // kept (scale as nearly as the new parent allows), otherwise the local one. Moving under
    // itself or a descendant, or in or out of a subtree being destroyed, is a programming error.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;

    // The index among its parent's children, or among the scene's roots.
    int GetSiblingIndex() const;
    // Clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // A direct child by name, or a path of child names separated by '/'; inactive children
    // count. Null when there is none.
    Transform* Find(std::string_view path) const;
    // True for this transform itself and for every descendant of parent.
    bool IsChildOf(const Transform* parent) const;

    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation);
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale);

    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    // The world scale read off the world matrix; exact unless a parent's non-uniform scale
    // meets a rotation (then the matrix has skew that no scale holds).
    Vector3 LossyScale() const;

    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;

    // Points get the whole pose; directions only the rotation; vectors rotation and scale.
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    // Turns forward toward the point (no change when it is at the position), up toward worldUp.
    void LookAt(const Vector3& point, const Vector3& worldUp = Vector3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up);
    // Euler angles (degrees, z then x then y) about the own or the world axes.
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);

    // The world directions of the local +x, +y and +z. Setting one turns the transform by
    // the shortest arc (forward: a look rotation with the world up).
    Vector3 Right() const;
    void SetRight(const Vector3& right);
    Vector3 Up() const;
    void SetUp(const Vector3& up);
    Vector3 Forward() const;
    void SetForward(const Vector3& forward);

    // For code that keeps what it last read from transforms (the physics): every write of the
    // local position or rotation stamps PoseChangedAt, of the local scale ScaleChangedAt, a new
    // parent both, each with a fresh tick of one clock that only grows. A reader that noted
    // ChangeClock() when it read knows a transform unchanged since while both are at most that.
    std::uint64_t PoseChangedAt() const { return poseChangedAt_; }
    std::uint64_t ScaleChangedAt() const { return scaleChangedAt_; }
    static std::uint64_t ChangeClock();
    // Counts every transform given a parent (or none), on creation too: code that keeps what
    // it derived from the shape of the tree knows it still holds while this stands.
    static std::uint64_t ParentChanges();

protected:
    // Called by SetParent once the new parent and pose are in place.
    virtual void OnParentChanged() {}

private:
    friend class GameObject;

    using Owners = std::vector<std::unique_ptr<GameObject>>;

    // The list that owns this transform's GameObject: the parent's children or the scene's roots.
    Owners& Siblings() const;
    std::unique_ptr<GameObject> DetachFromOwner();
    void AttachLast(std::unique_ptr<GameObject> object, Transform* parent);
    Transform* FindChild(std::string_view name) const;

    // Dirty implies every descendant is dirty too, so invalidation can stop at a dirty one.
    void InvalidateWorld();
    void UpdateWorld() const;
    void KeepWorldPose(const Matrix4x4& world, const Quaternion& rotation);

    Transform* parent_ = nullptr;
    Owners children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one;
    mutable bool worldDirty_ = true;
    mutable Matrix4x4 localToWorld_;
    mutable Quaternion rotation_;
    std::uint64_t poseChangedAt_;
    std::uint64_t scaleChangedAt_;
};

} // namespace engine
