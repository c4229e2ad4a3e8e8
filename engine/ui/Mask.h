#pragma once

#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

// Shows what lies below its object only where the graphic on its object is drawn (its shape,
// through the stencil buffer: pixels of that graphic with any alpha), and lets only hits
// inside its rectangle through. With showMaskGraphic off the graphic itself is not seen.
// Masks nest: the inner one shows only inside the outer one.
class Mask : public UIBehaviour, public ICanvasRaycastFilter {
public:
    bool showMaskGraphic = true;

    void Fields(FieldVisitor& v) override;

    // Active and enabled, with an active and enabled graphic to take its shape from.
    bool MaskEnabled() const;
    Graphic* GetGraphic() const;

    bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const override;
};

} // namespace engine
