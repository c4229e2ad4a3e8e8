/*
 * Keeps a collider component and its physics-side counterpart in step. Attached() joins the
 * scene's world and creates the counterpart, which is afterwards reached through a handle, and
 * Leave() destroys it. Changes to the flags and the shape are pushed at once, whereas moves, layer
 * changes and values written through Fields() wait for SyncToPhysics(). That sync compares the
 * transform clock, the layer count and the scene's body set with what it last saw, and returns
 * early when nothing differs.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// A riding collider's pose relative to its body is recomputed from world poses every step;
// rounding must not count as a move (which would rebuild the body's mass properties).
constexpr float kPoseTolerance = 1e-5f;

bool Near(const Vector3& a, const Vector3& b)
{
    return std::fabs(a.x - b.x) <= kPoseTolerance && std::fabs(a.y - b.y) <= kPoseTolerance &&
           std::fabs(a.z - b.z) <= kPoseTolerance;
}

bool Near(const Pose& a, const Pose& b)
{
    const Quaternion& p = a.rotation;
    const Quaternion& q = b.rotation;
    // A quaternion and its negation are the same rotation, so q is flipped when the dot product is
    // negative. Without this, (0, 0, 0, 1) and (0, 0, 0, -1) would count as a move.
    float sign = Quaternion::Dot(p, q) < 0.0f ? -1.0f : 1.0f;
    return Near(a.position, b.position) && Near(Vector3(p.x, p.y, p.z), Vector3(q.x, q.y, q.z) * sign) &&
           std::fabs(p.w - q.w * sign) <= kPoseTolerance;
}

// Used for static colliders, whose world pose is read straight from the transform, so
// kPoseTolerance is not applied.
bool Same(const Pose& a, const Pose& b)
{
    return a.position.Equals(b.position) && a.rotation.Equals(b.rotation);
}

Pose WorldPose(const Transform& transform)
{
    return {transform.Position(), transform.Rotation()};
}

} // namespace

Collider::~Collider()
{
    Leave();
}

void Collider::Attached()
{
    transform_ = GetTransform();
    scene_ = &PhysicsScene::For(GetGameObject()->GetScene());
    scene_->Register(*this);
    Join();
}

void Collider::ActivityChanged()
{
    UpdateParticipation();
}

void Collider::RunDestroyHandlers()
{
    Leave();
}

void Collider::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    UpdateParticipation();
}

void Collider::SetIsTrigger(bool isTrigger)
{
    isTrigger_ = isTrigger;
    // Without a physics side the flag is just stored; Join() passes it on when it creates one.
    if (PhysicsCollider* physical = Physical()) {
        physical->SetTrigger(isTrigger);
    }
}

Bounds Collider::GetBounds() const
{
    PhysicsCollider* physical = Participating();
    return physical != nullptr ? physical->WorldBounds() : Bounds(GetTransform()->Position(), Vector3::zero);
}

Vector3 Collider::ClosestPoint(const Vector3& position) const
{
    PhysicsCollider* physical = Participating();
    return physical != nullptr ? physical->ClosestPoint(position) : position;
}

void Collider::GeometryChanged()
{
    if (PhysicsCollider* physical = Physical()) {
        physical->SetGeometry(Geometry());
    }
}

PhysicsCollider* Collider::Physical() const
{
    PhysicsScene* scene = scene_.Get();
    return scene != nullptr ? scene->World().Collider(handle_) : nullptr;
}

PhysicsCollider* Collider::Participating() const
{
    PhysicsCollider* physical = Physical();
    return physical != nullptr && physical->IsEnabled() ? physical : nullptr;
}

void Collider::UpdateParticipation()
{
    PhysicsCollider* physical = Physical();
    if (physical == nullptr) {
        return;
    }
    // Enabling comes before the sync because SyncToPhysics() leaves early for a counterpart that
    // is not enabled.
    physical->SetEnabled(WantsToTakePart());
    SyncToPhysics();
}

void Collider::Join()
{
    PhysicsScene* scene = scene_.Get();
    if (scene == nullptr) {
        return;
    }
    Transform& transform = *GetTransform();
    pose_ = WorldPose(transform);
    scale_ = transform.LossyScale();
    handle_ = scene->World().CreateCollider(Geometry(), pose_, scale_);
    PhysicsCollider& physical = *Physical();
    physical.SetOwner(this);
    physical.SetLayer(GetGameObject()->Layer());
    layerChangesSeen_ = GameObject::LayerChanges();
    physical.SetTrigger(isTrigger_);
    // Zero means never synced: both HierarchyChanged() and Unmoved() then report a change, so the
    // next sync of a participating collider looks for its body and attaches it.
    syncedAt_ = 0;
    UpdateParticipation();
}

void Collider::Leave()
{
    PhysicsScene* scene = scene_.Get();
    if (handle_.IsSet() && scene != nullptr) {
        scene->World().DestroyCollider(handle_);
    }
    // RunDestroyHandlers() and the destructor both end up here; the cleared handle keeps the
    // second call from destroying the counterpart again.
    handle_ = {};
    body_ = nullptr;
    listeners_.Recheck();
    syncedAt_ = 0;
}

Rigidbody* Collider::FindBody() const
{
    for (Transform* transform = GetTransform(); transform != nullptr; transform = transform->Parent()) {
        Rigidbody* body = transform->GetGameObject()->GetComponent<Rigidbody>();
        // A body without a physics side is passed over and the search goes on to the parents.
        if (body != nullptr && body->Physical() != nullptr) {
            return body;
        }
    }
    return nullptr;
}

bool Collider::HierarchyChanged() const
{
    if (syncedAt_ == 0 || bodiesVersion_ != scene_->BodiesVersion()) {
        return true;
    }
    for (const Transform* transform = GetTransform(); transform != nullptr; transform = transform->Parent()) {
        if (transform->ScaleChangedAt() > syncedAt_) {
            return true;
        }
    }
    return false;
}

bool Collider::Unmoved() const
{
    if (syncedAt_ == 0 || bodiesVersion_ != scene_->BodiesVersion()) {
        return false;
    }
    std::size_t depth = 0;
    for (const Transform* transform = transform_; transform != nullptr; transform = transform->Parent()) {
        // Scale counts all the way up, but a pose only below the body. With the body two levels up
        // placedBy_ is 2, so moves at depths 0 and 1 count and the body's own motion at depth 2
        // does not.
        if (transform->ScaleChangedAt() > syncedAt_ || (depth < placedBy_ && transform->PoseChangedAt() > syncedAt_)) {
            return false;
        }
        ++depth;
    }
    return true;
}

void Collider::RememberHierarchy()
{
    const Rigidbody* body = body_.Get();
    const Transform* placer = body != nullptr ? body->GetTransform() : nullptr;
    std::size_t depth = 0;
    // Without a body placer is null and the loop runs to the root, so a static collider notices a
    // move of any ancestor.
    for (const Transform* transform = GetTransform(); transform != placer && transform != nullptr;
         transform = transform->Parent()) {
        ++depth;
    }
    placedBy_ = depth;
    syncedAt_ = Transform::ChangeClock();
    bodiesVersion_ = scene_->BodiesVersion();
}

void Collider::SyncToPhysics()
{
    // Must come first: values written through Fields() may switch the collider on or off, which
    // decides whether the rest of the sync runs.
    CatchUp();
    if (layerChangesSeen_ == GameObject::LayerChanges() && Unmoved()) {
        return;
    }
    PhysicsCollider* physical = Participating();
    // Nothing is remembered while the collider takes no part, so moves and layer changes made
    // meanwhile are still seen at the first sync after it is enabled again.
    if (physical == nullptr) {
        return;
    }
    physical->SetLayer(GetGameObject()->Layer());
    layerChangesSeen_ = GameObject::LayerChanges();
    // A layer change alone also gets this far; the attachment work is then skipped.
    if (!Unmoved()) {
        SyncAttachment(*physical);
        RememberHierarchy();
    }
}

void Collider::SyncAttachment(PhysicsCollider& physical)
{
    if (HierarchyChanged()) {
        body_ = FindBody();
        listeners_.Recheck();
        physical.SetSilentAt(0);
    }
    Transform& transform = *GetTransform();
    Vector3 scale = transform.LossyScale();
    // The comparison is with the scale last handed over, so slow drift adds up until it passes the
    // tolerance and is sent.
    if (!Near(scale, scale_)) {
        scale_ = scale;
        physical.SetScale(scale);
    }
    Pose world = WorldPose(transform);
    Rigidbody* body = body_.Get();
    if (body != nullptr && body->Physical() != nullptr) {
        // The collider's pose in the body's frame. With no rotation, a body at x = 10 and a
        // collider at x = 12 give x = 2, and it stays 2 while both move together.
        Pose relative = WorldPose(*body->GetTransform()).Inverse() * world;
        if (physical.AttachedBody() != body->Handle()) {
            physical.AttachToBody(body->Handle(), relative);
            pose_ = relative;
        } else if (!Near(relative, pose_)) {
            physical.SetPose(relative);
            pose_ = relative;
        }
        return;
    }
    // It was riding on a body until now, and pose_ is still relative to that body, so the world
    // pose is given without comparing the two.
    if (physical.AttachedBody().IsSet()) {
        physical.MakeStatic(world);
        pose_ = world;
    } else if (!Same(world, pose_)) {
        physical.SetPose(world);
        pose_ = world;
    }
}

void Collider::Fields(FieldVisitor& v)
{
    // Set on every visit, since a visitor that only reads cannot be told from one that writes;
    // CatchUp() then compares and applies.
    fieldsVisited_ = true;
    v.Field("enabled", enabled_);
    v.Field("isTrigger", isTrigger_);
}

bool Collider::GeometryDiffers(const ColliderGeometry& given) const
{
    const ColliderGeometry wanted = Geometry();
    const auto same = [](const Vector3& a, const Vector3& b) { return a.Equals(b); };
    return wanted.kind != given.kind || !same(wanted.center, given.center) || !same(wanted.size, given.size) ||
           wanted.radius != given.radius || wanted.height != given.height || wanted.direction != given.direction ||
           !std::ranges::equal(wanted.points, given.points, same);
}

void Collider::CatchUp()
{
    if (!fieldsVisited_) {
        return;
    }
    PhysicsCollider* physical = Physical();
    if (physical == nullptr) {
        // The flag stays set here, so the values are still applied once there is a physics side.
        return;
    }
    fieldsVisited_ = false;
    physical->SetEnabled(WantsToTakePart());
    physical->SetTrigger(isTrigger_);
    // A visit that left the shape alone must not replace the geometry.
    if (GeometryDiffers(physical->Geometry())) {
        physical->SetGeometry(Geometry());
    }
}

bool Collider::WantsToTakePart() const
{
    return enabled_ && GetGameObject()->ActiveInHierarchy() && !BeingDestroyed();
}

} // namespace engine
