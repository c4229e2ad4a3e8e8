/*
 * Computes pixels per canvas unit on request and stores no result; Canvas asks at each fit and
 * keeps the answer in its own scaleFactor.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"

PENMARROW_REGISTER_COMPONENT(engine::CanvasScaler);

namespace engine {

void CanvasScaler::Fields(FieldVisitor& v)
{
    v.Field("uiScaleMode", uiScaleMode);
    v.Field("scaleFactor", scaleFactor);
    v.Field("referenceResolution", referenceResolution);
    v.Field("matchWidthOrHeight", matchWidthOrHeight);
}

float CanvasScaler::ScaleFactorFor(const Vector2& pixels) const
{
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        return scaleFactor;
    }
    if (pixels.x <= 0.0f || pixels.y <= 0.0f || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    // Logs let doubling and halving cancel out. For a reference of 1080 by 1920 and a screen of
    // 2160 by 960 they are 1 and -1, so a match of 0.5 gives a scale of 1.
    const float logWidth = std::log2(pixels.x / referenceResolution.x);
    const float logHeight = std::log2(pixels.y / referenceResolution.y);
    return std::exp2(Lerp(logWidth, logHeight, matchWidthOrHeight));
}

} // namespace engine
