/*
 * Combines the settings of the groups around an object and tells the components below when
 * interaction may have changed. GroupAlpha and GroupsAllowInteraction walk up the tree at each
 * call, so they reflect the current state. Changes of interactable, of ignoring parents and of the
 * enabled state send a notification; changes of alpha and raycast blocking do not, so users of
 * those must read them again.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/CallbackScope.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(engine::CanvasGroup);

namespace engine {

void CanvasGroup::Fields(FieldVisitor& v)
{
    v.Field("alpha", alpha_);
    v.Field("interactable", interactable_);
    v.Field("blocksRaycasts", blocksRaycasts_);
    v.Field("ignoreParentGroups", ignoreParentGroups_);
}

namespace {

// Calls visit with each enabled group at and above the object, nearest first, until one
// that ignores its parents has been visited.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit)
{
    for (const Transform* each = object.GetTransform(); each != nullptr; each = each->Parent()) {
        for (const CanvasGroup* group : each->GetComponents<CanvasGroup>()) {
            if (!group->IsActiveAndEnabled()) {
                continue;
            }
            // The group is visited before its flag is looked at, so its own settings count. With
            // alphas of 0.5, then 0.8 on a group that ignores its parents, then 0.1 above, the
            // product is 0.4.
            visit(*group);
            if (group->IgnoreParentGroups()) {
                return;
            }
        }
    }
}

} // namespace

void CanvasGroup::SetInteractable(bool interactable)
{
    // An equal value returns early and spares the walk over everything below.
    if (interactable_ != interactable) {
        interactable_ = interactable;
        NotifyChanged();
    }
}

void CanvasGroup::SetIgnoreParentGroups(bool ignoreParentGroups)
{
    if (ignoreParentGroups_ != ignoreParentGroups) {
        ignoreParentGroups_ = ignoreParentGroups;
        NotifyChanged();
    }
}

bool CanvasGroup::IsRaycastLocationValid(const Vector2&, const Camera*) const { return blocksRaycasts_; }

float CanvasGroup::GroupAlpha(const GameObject& object)
{
    float alpha = 1.0f;
    ForEachGroup(object, [&alpha](const CanvasGroup& group) { alpha *= group.Alpha(); });
    return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& object)
{
    bool allowed = true;
    // Once one group refuses, no group further up can allow it again.
    ForEachGroup(object, [&allowed](const CanvasGroup& group) { allowed = allowed && group.Interactable(); });
    return allowed;
}

void CanvasGroup::OnEnable()
{
    UIBehaviour::OnEnable();
    NotifyChanged();
}

void CanvasGroup::OnDisable()
{
    UIBehaviour::OnDisable();
    NotifyChanged();
}

void CanvasGroup::NotifyChanged() const
{
    const CallbackScope scope;
    for (UIBehaviour* each : GetComponentsInChildren<UIBehaviour>()) {
        // Tested right before each call, so a component that an earlier callback switched off is
        // passed over.
        if (each->IsActiveAndEnabled()) {
            each->OnCanvasGroupChanged();
        }
    }
}

} // namespace engine
