/*
 * Blends two camera states on their final poses, which folds the corrections of both sides into
 * the raw pose of the result.
 */
#include "engine/camera/CameraState.h"

#include "engine/core/MathUtil.h"

namespace engine {

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t)
{
    t = Clamp01(t);
    CameraState blended;
    blended.Lens = LensSettings::Lerp(a.Lens, b.Lens, t);
    blended.Aspect = b.Aspect;
    blended.RawPosition = Vector3::Lerp(a.FinalPosition(), b.FinalPosition(), t);
    blended.RawOrientation = Quaternion::Slerp(a.FinalOrientation(), b.FinalOrientation(), t);
    return blended;
}

} // namespace engine
