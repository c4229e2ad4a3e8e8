#pragma once

#include "engine/camera/LensSettings.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

// A camera pose and lens as it goes through a virtual camera's pipeline. The stages place
// the raw pose; corrections (such as shakes) go on top of it and never feed back into the
// next frame's raw pose.
struct CameraState {
    LensSettings Lens;
    // Width over height of the real camera's view.
    float Aspect = 1.0f;
    Vector3 RawPosition;
    Quaternion RawOrientation;
    Vector3 PositionCorrection;
    Quaternion OrientationCorrection;

    Vector3 FinalPosition() const { return RawPosition + PositionCorrection; }
    Quaternion FinalOrientation() const { return RawOrientation * OrientationCorrection; }

    // The final poses and the lenses interpolated (t clamped to 0..1); the result carries
    // no corrections of its own.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

} // namespace engine
