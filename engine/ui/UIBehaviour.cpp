/*
 * Connects a component to its RectTransform's size changes while it is enabled and passes them to
 * a virtual hook. On a plain Transform both OnEnable and OnDisable do nothing.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/core/RectTransform.h"

namespace engine {

RectTransform* UIBehaviour::GetRectTransform() const { return dynamic_cast<RectTransform*>(GetTransform()); }

void UIBehaviour::OnEnable()
{
    if (RectTransform* rect = GetRectTransform()) {
        rect->DimensionsChanged().Subscribe(this, &UIBehaviour::DimensionsChanged);
    }
}

void UIBehaviour::OnDisable()
{
    if (RectTransform* rect = GetRectTransform()) {
        rect->DimensionsChanged().Unsubscribe(this, &UIBehaviour::DimensionsChanged);
    }
}

// A fixed subscription target; the virtual call reaches the derived class's override.
void UIBehaviour::DimensionsChanged() { OnRectTransformDimensionsChange(); }

} // namespace engine
