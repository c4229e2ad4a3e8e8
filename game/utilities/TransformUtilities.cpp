/*
 * Places, rescales and searches engine transforms, with no state of its own. Each method passes
 * its transform through RequireNotNull before using it.
 */
#include "game/utilities/TransformUtilities.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "game/utilities/RequireNotNull.h"

namespace Utilities {

using engine::Transform;
using engine::Vector3;

void TransformUtilities::AddLocalIdentity(Transform* target, Transform* parent)
{
    RequireNotNull(target, "AddLocalIdentity: the target");
    // Parenting comes first because the pose set below is meant relative to the new parent.
    target->SetParent(parent);
    target->SetLocalPosition(Vector3::zero);
    target->SetLocalRotation(engine::Quaternion::identity);
    target->SetLocalScale(Vector3::one);
}

void TransformUtilities::AddLocalPosition(Transform* target, const Vector3& offset)
{
    RequireNotNull(target, "AddLocalPosition: the target");
    target->SetLocalPosition(target->LocalPosition() + offset);
}

void TransformUtilities::SetLossyScale(Transform* target, const Vector3& scale)
{
    RequireNotNull(target, "SetLossyScale: the target");
    const Vector3 local = target->LocalScale();
    const Vector3 world = target->LossyScale();
    // World divided by local is the scale the ancestors contribute. A local 2 seen as world 6
    // means a factor of 3, so a wanted 12 gives 2 / 6 * 12 = 4.
    target->SetLocalScale(
        {local.x / world.x * scale.x, local.y / world.y * scale.y, local.z / world.z * scale.z});
}

Transform* TransformUtilities::RecursiveFindChild(const Transform* parent, std::string_view childName)
{
    RequireNotNull(parent, "RecursiveFindChild: the parent");
    for (int i = 0; i < parent->ChildCount(); ++i) {
        Transform* child = parent->GetChild(i);
        if (child->Name() == childName) {
            return child;
        }
        // The whole subtree is searched before the next sibling, so a deep match under an earlier
        // child wins over a later direct child.
        if (Transform* found = RecursiveFindChild(child, childName)) {
            return found;
        }
    }
    return nullptr;
}

Transform* TransformUtilities::RecursiveFindChildWithSelf(Transform* parent, std::string_view childName)
{
    RequireNotNull(parent, "RecursiveFindChildWithSelf: the parent");
    return parent->Name() == childName ? parent : RecursiveFindChild(parent, childName);
}

} // namespace Utilities
