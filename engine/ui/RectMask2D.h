#pragma once

#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Shows what lies at and below its object only inside its rectangle (clipped by a scissor
// box, the bounding box of the rectangle on the screen), and lets only hits inside it
// through. Nested ones clip to the overlap.
class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const override;
};

} // namespace engine
