#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;
class Canvas;

// Something drawn on a canvas, and the unit that pointer hits land on. It is drawn in color
// times its tint; controls set the tint for their states.
class Graphic : public UIBehaviour {
public:
    Color color = Color::white;
    // Off: hits pass through it.
    bool raycastTarget = true;

    void Fields(FieldVisitor& v) override;

    const Color& Tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }

    // The nearest active and enabled canvas at or above it.
    Canvas* GetCanvas() const;

    // Whether a hit at the point may land on it: it is active and enabled, and every raycast
    // filter from its object up to the first canvas that overrides sorting lets the hit
    // through (canvas groups above one that ignores its parents have no say).
    virtual bool Raycast(const Vector2& screenPoint, const Camera* eventCamera) const;

private:
    Color tint_ = Color::white;
};

} // namespace engine
