#pragma once

namespace engine {

// What a virtual camera asks of the real camera's lens.
struct LensSettings {
    // Vertical, in degrees.
    float FieldOfView = 60.0f;
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;

    static LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t);
};

} // namespace engine
