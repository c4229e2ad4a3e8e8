/*
 * Keeps the transform tree, its ownership and its poses consistent. Setters write local values,
 * stamp them from one clock shared by all transforms and mark the subtree dirty; the first world
 * read afterwards recomputes the matrix and rotation, ancestors first. World setters convert into
 * the parent's space and end in the local setters. SetParent moves the owning pointer from one
 * list to another and, if asked, solves for the local pose that keeps the world one.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <limits>

#include "engine/core/ProgrammingError.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

std::uint64_t& Clock()
{
    static std::uint64_t clock = 0;
    return clock;
}

std::uint64_t Tick()
{
    // Counts up before returning, so the first stamp is 1 and a reader that noted 0 sees every
    // transform as changed.
    return ++Clock();
}

std::uint64_t& ParentChangeCount()
{
    static std::uint64_t count = 0;
    return count;
}

} // namespace

// Both stamps share one tick; this relies on poseChangedAt_ being declared before scaleChangedAt_.
Transform::Transform() : poseChangedAt_(Tick()), scaleChangedAt_(poseChangedAt_) {}

// Defined here because destroying children_ needs the complete GameObject, which the header only
// declares.
Transform::~Transform() = default;

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    // Covers a root given a null parent too: nothing is stamped and the sibling order stays.
    if (parent == parent_) {
        return;
    }
    GameObject* object = GetGameObject();
    if (parent != nullptr && parent->IsChildOf(this)) {
        throw ProgrammingError("cannot move '" + object->Name() + "' under itself");
    }
    if (object->BeingDestroyed() || (parent != nullptr && parent->GetGameObject()->BeingDestroyed())) {
        throw ProgrammingError("cannot move '" + object->Name() + "' in or out of a tree being destroyed");
    }
    // Copied before anything moves, since both are derived through the old parent.
    const Matrix4x4 world = LocalToWorldMatrix();
    const Quaternion rotation = Rotation();
    Scene* scene = parent != nullptr ? parent->GetGameObject()->scene_ : object->scene_;
    // Detaching looks up the owning list through parent_ and scene_, so it must come before either
    // changes. Until AttachLast, self is the object's only owner.
    std::unique_ptr<GameObject> self = DetachFromOwner();
    if (scene != object->scene_) {
        // Has to precede AttachLast, which finds the list of roots through the object's scene.
        object->SetSceneOfSubtree(scene);
    }
    AttachLast(std::move(self), parent);
    if (worldPositionStays) {
        KeepWorldPose(world, rotation);
    }
    // KeepWorldPose writes the fields directly, without the setters' stamps and invalidation, so
    // both are done here, for either value of worldPositionStays.
    poseChangedAt_ = scaleChangedAt_ = Tick();
    InvalidateWorld();
    OnParentChanged();
    object->RefreshActivity();
}

Transform* Transform::GetChild(int index) const
{
    if (index < 0 || index >= ChildCount()) {
        throw ProgrammingError("child index " + std::to_string(index) + " is out of range for '" + Name() + "'");
    }
    return children_[static_cast<std::size_t>(index)]->GetTransform();
}

int Transform::GetSiblingIndex() const
{
    const Owners& siblings = Siblings();
    const GameObject* object = GetGameObject();
    // A linear search, as the index is stored nowhere.
    const auto found = std::find_if(siblings.begin(), siblings.end(),
                                    [object](const auto& each) { return each.get() == object; });
    return static_cast<int>(found - siblings.begin());
}

void Transform::SetSiblingIndex(int index)
{
    Owners& siblings = Siblings();
    const auto from = siblings.begin() + GetSiblingIndex();
    const auto to = siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    // Rotating shifts the siblings in between by one and keeps their order. In [A, B, C, D],
    // moving D to 1 gives [A, D, B, C], and moving A to 2 gives [B, C, A, D]. An equal index
    // changes nothing. Reordering touches neither the stamps nor the parent change count.
    if (to < from) {
        std::rotate(to, from, from + 1);
    } else {
        std::rotate(from, from + 1, to + 1);
    }
}

// The clamp brings this down to the last index.
void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

Transform* Transform::Find(std::string_view path) const
{
    const Transform* found = this;
    std::size_t start = 0;
    while (found != nullptr) {
        const std::size_t slash = path.find('/', start);
        // For "A/B" this looks up "A", then "B"; in the last step the length runs past the end and
        // substr cuts it short. Each level takes the first child of that name without trying later
        // ones. An empty path looks for a child with an empty name, not for this transform.
        found = found->FindChild(path.substr(start, slash - start));
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return const_cast<Transform*>(found);
}

bool Transform::IsChildOf(const Transform* parent) const
{
    // Starts at this transform itself, which lets SetParent refuse a move under itself with the
    // same test. A null parent gives false.
    for (const Transform* each = this; each != nullptr; each = each->parent_) {
        if (each == parent) {
            return true;
        }
    }
    return false;
}

void Transform::SetLocalPosition(const Vector3& position)
{
    localPosition_ = position;
    // Stamped even when the value is the same. Descendants are only marked dirty and keep their
    // own stamps, though their world pose moves too.
    poseChangedAt_ = Tick();
    InvalidateWorld();
}

void Transform::SetLocalRotation(const Quaternion& rotation)
{
    localRotation_ = rotation;
    poseChangedAt_ = Tick();
    InvalidateWorld();
}

void Transform::SetLocalScale(const Vector3& scale)
{
    localScale_ = scale;
    scaleChangedAt_ = Tick();
    InvalidateWorld();
}

std::uint64_t Transform::ChangeClock()
{
    return Clock();
}

std::uint64_t Transform::ParentChanges()
{
    return ParentChangeCount();
}

Vector3 Transform::Position() const
{
    const Vector4 translation = LocalToWorldMatrix().GetColumn(3);
    return {translation.x, translation.y, translation.z};
}

void Transform::SetPosition(const Vector3& position)
{
    SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const
{
    UpdateWorld();
    return rotation_;
}

void Transform::SetRotation(const Quaternion& rotation)
{
    // World rotation is the parent's times the local one, so the parent's inverse on the left
    // leaves the local part.
    SetLocalRotation(parent_ != nullptr ? Quaternion::Inverse(parent_->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation)
{
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::LossyScale() const
{
    // Without translation the world matrix is rotation times scale, so taking the rotation off the
    // left leaves the scale on the diagonal.
    const Matrix4x4 unrotated = Matrix4x4::Rotate(Quaternion::Inverse(Rotation())) * LocalToWorldMatrix();
    return {unrotated(0, 0), unrotated(1, 1), unrotated(2, 2)};
}

const Matrix4x4& Transform::LocalToWorldMatrix() const
{
    // The caller gets a reference to the cache, which a later update overwrites; copy it to keep a
    // value across changes.
    UpdateWorld();
    return localToWorld_;
}

// Inverted anew on every call, so code converting many points should hold on to the result.
Matrix4x4 Transform::WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

Vector3 Transform::TransformPoint(const Vector3& point) const
{
    return LocalToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformDirection(const Vector3& direction) const { return Rotation() * direction; }

Vector3 Transform::TransformVector(const Vector3& vector) const
{
    return LocalToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const
{
    return WorldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const
{
    return Quaternion::Inverse(Rotation()) * direction;
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const
{
    return WorldToLocalMatrix().MultiplyVector(vector);
}

void Transform::LookAt(const Vector3& point, const Vector3& worldUp)
{
    const Vector3 forward = point - Position();
    // A zero vector has no direction to look along.
    if (forward.SqrMagnitude() > 0.0f) {
        SetRotation(Quaternion::LookRotation(forward, worldUp));
    }
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.Position(), worldUp); }

void Transform::Rotate(const Vector3& eulers, Space relativeTo)
{
    const Quaternion turn = Quaternion::Euler(eulers);
    // A turn multiplied on the right is about the transform's own axes, on the left about the
    // world's; the world case goes through SetRotation to get back to local.
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo)
{
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

Vector3 Transform::Right() const { return Rotation() * Vector3::right; }

void Transform::SetRight(const Vector3& right) { SetRotation(Quaternion::FromToRotation(Vector3::right, right)); }

Vector3 Transform::Up() const { return Rotation() * Vector3::up; }

void Transform::SetUp(const Vector3& up) { SetRotation(Quaternion::FromToRotation(Vector3::up, up)); }

Vector3 Transform::Forward() const { return Rotation() * Vector3::forward; }

void Transform::SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward)); }

void Transform::InvalidateWorld()
{
    // Stopping here keeps repeated setter calls from walking the subtree again before the next
    // world read.
    if (worldDirty_) {
        return;
    }
    worldDirty_ = true;
    for (const auto& child : children_) {
        child->GetTransform()->InvalidateWorld();
    }
}

void Transform::UpdateWorld() const
{
    if (!worldDirty_) {
        return;
    }
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_ != nullptr) {
        // The parent must be clean before this transform is. A clean child below a dirty parent
        // would be skipped by the next InvalidateWorld on that parent and keep a stale matrix.
        parent_->UpdateWorld();
        localToWorld_ = parent_->localToWorld_ * local;
        // Carried as its own product, since the matrix mixes in scale and possibly skew.
        rotation_ = parent_->rotation_ * localRotation_;
    } else {
        localToWorld_ = local;
        rotation_ = localRotation_;
    }
    worldDirty_ = false;
}

// Under the current parent, sets the local pose that puts the transform at this world
// matrix and rotation; the scale is what remains of the matrix once the rotation is out.
void Transform::KeepWorldPose(const Matrix4x4& world, const Quaternion& rotation)
{
    // For an unrotated parent at (3, 0, 0) with scale 2 and an unrotated world pose at (5, 0, 0)
    // with scale 1, this gives position (1, 0, 0) and scale 0.5.
    const Matrix4x4 local = parent_ != nullptr ? parent_->WorldToLocalMatrix() * world : world;
    localPosition_ = {local(0, 3), local(1, 3), local(2, 3)};
    localRotation_ = parent_ != nullptr ? Quaternion::Inverse(parent_->Rotation()) * rotation : rotation;
    // Uses the local rotation set just above, so the order matters. Skew off the diagonal is
    // dropped.
    const Matrix4x4 scale = Matrix4x4::Rotate(Quaternion::Inverse(localRotation_)) * local;
    localScale_ = {scale(0, 0), scale(1, 1), scale(2, 2)};
}

Transform::Owners& Transform::Siblings() const
{
    return parent_ != nullptr ? parent_->children_ : GetGameObject()->scene_->roots_;
}

std::unique_ptr<GameObject> Transform::DetachFromOwner()
{
    Owners& siblings = Siblings();
    const auto found = siblings.begin() + GetSiblingIndex();
    // The pointer is moved out before its empty slot is erased. parent_ still names the old parent
    // until AttachLast.
    std::unique_ptr<GameObject> object = std::move(*found);
    siblings.erase(found);
    return object;
}

void Transform::AttachLast(std::unique_ptr<GameObject> object, Transform* parent)
{
    parent_ = parent;
    ++ParentChangeCount();
    // The list is chosen while object still holds the pointer, as the next line empties it.
    Owners& siblings = parent != nullptr ? parent->children_ : object->scene_->roots_;
    siblings.push_back(std::move(object));
}

Transform* Transform::FindChild(std::string_view name) const
{
    for (const auto& child : children_) {
        if (child->Name() == name) {
            return child->GetTransform();
        }
    }
    return nullptr;
}

} // namespace engine

// Registered so content files and references can name it; GameObject makes it.
PENMARROW_REGISTER_COMPONENT(engine::Transform);
