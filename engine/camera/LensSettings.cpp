/*
 * Interpolates each lens value on its own; t isn't clamped here, CameraState::Lerp does that
 * before calling.
 */
#include "engine/camera/LensSettings.h"

#include "engine/core/MathUtil.h"

namespace engine {

LensSettings LensSettings::Lerp(const LensSettings& a, const LensSettings& b, float t)
{
    return {engine::Lerp(a.FieldOfView, b.FieldOfView, t), engine::Lerp(a.NearClipPlane, b.NearClipPlane, t),
            engine::Lerp(a.FarClipPlane, b.FarClipPlane, t)};
}

} // namespace engine
