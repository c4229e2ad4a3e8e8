/*
 * Walks a subtree four times, measuring and then placing along the horizontal axis before doing
 * the same vertically. Measuring goes up from the leaves so that a parent can total its children;
 * placing goes down from the root so that a child's controller sees the size its parent gave it.
 * Both walks stop at a destroyed or inactive object, leaving out its whole subtree.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/CallbackScope.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/EnabledInterfaces.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutSelfController.h"

namespace engine {

namespace {

// Returns a copy, so a layout callback that adds, removes or reorders children does not shift the
// indexes of the walk.
std::vector<Transform*> Children(const Transform& transform)
{
    std::vector<Transform*> children;
    for (int i = 0; i < transform.ChildCount(); ++i) {
        children.push_back(transform.GetChild(i));
    }
    return children;
}

bool TakesPart(const Transform& transform)
{
    return !transform.IsDestroyed() && transform.GetGameObject()->ActiveInHierarchy();
}

void CalculateInputs(Transform& transform, void (ILayoutElement::*calculate)())
{
    if (!TakesPart(transform)) {
        return;
    }
    for (Transform* child : Children(transform)) {
        CalculateInputs(*child, calculate);
    }
    for (ILayoutElement* element : EnabledInterfaces<ILayoutElement>(*transform.GetGameObject())) {
        (element->*calculate)();
    }
}

void Control(Transform& transform, void (ILayoutController::*control)())
{
    if (!TakesPart(transform)) {
        return;
    }
    const std::vector<ILayoutController*> controllers =
        EnabledInterfaces<ILayoutController>(*transform.GetGameObject());
    // Two passes over one list: self controllers may change the object's own size, which the other
    // controllers then use to place its children.
    for (bool selfControllers : {true, false}) {
        for (ILayoutController* controller : controllers) {
            if ((dynamic_cast<ILayoutSelfController*>(controller) != nullptr) == selfControllers) {
                (controller->*control)();
            }
        }
    }
    for (Transform* child : Children(transform)) {
        Control(*child, control);
    }
}

} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot)
{
    const CallbackScope scope;
    CalculateInputs(layoutRoot, &ILayoutElement::CalculateLayoutInputHorizontal);
    Control(layoutRoot, &ILayoutController::SetLayoutHorizontal);
    // Vertical inputs wait until widths are set, because a height may depend on the width, as with
    // wrapped text.
    CalculateInputs(layoutRoot, &ILayoutElement::CalculateLayoutInputVertical);
    Control(layoutRoot, &ILayoutController::SetLayoutVertical);
}

} // namespace engine
