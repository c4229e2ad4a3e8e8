#pragma once

#include "engine/core/EnumNames.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Sets the scale factor of the root canvas on its object: a constant one, or one that
// scales the reference resolution to the screen, matching its width (0), its height (1) or,
// in between, a mix of the two taken in log space.
class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;

    void Fields(FieldVisitor& v) override;

    // For a canvas covering these pixels; 1 while either side, or the reference, is empty.
    float ScaleFactorFor(const Vector2& pixels) const;
};

template <>
struct EnumNames<CanvasScaler::ScaleMode> {
    static constexpr EnumName<CanvasScaler::ScaleMode> table[] = {
        {CanvasScaler::ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}};
};

} // namespace engine
