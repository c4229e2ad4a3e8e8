/*
 * Eases from a stored start state toward a target passed in afresh on each call, by the share of
 * the duration that has elapsed.
 */
#include "engine/camera/CameraBlend.h"

#include <algorithm>

#include "engine/core/MathUtil.h"

namespace engine {

CameraBlend::CameraBlend(const CameraState& from, float duration) : from_(from), duration_(duration) {}

void CameraBlend::Advance(float deltaTime)
{
    elapsed_ += std::max(deltaTime, 0.0f);
}

CameraState CameraBlend::Blend(const CameraState& to) const
{
    if (IsComplete()) {
        return to;
    }
    return CameraState::Lerp(from_, to, SmoothStep(0.0f, 1.0f, elapsed_ / duration_));
}

} // namespace engine
