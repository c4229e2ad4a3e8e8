#pragma once

#include "engine/camera/CameraState.h"

namespace engine {

// An ease in and out from a fixed state toward a moving one over a duration.
class CameraBlend {
public:
    // duration above 0.
    CameraBlend(const CameraState& from, float duration);

    // Negative deltas count as none.
    void Advance(float deltaTime);
    bool IsComplete() const { return elapsed_ >= duration_; }
    // The state shown now: to itself once complete.
    CameraState Blend(const CameraState& to) const;

private:
    CameraState from_;
    float duration_;
    float elapsed_ = 0.0f;
};

} // namespace engine
