/*
 * Advances a spin angle that the caller owns and keeps between frames.
 */
#include "game/progression/SpinStep.h"

#include "engine/core/Quaternion.h"
#include "engine/time/Time.h"

namespace Game {

void SpinStep(engine::RectTransform* anchor, float rotationSpeed, float& currentRotation)
{
    // At speed 90 a frame of 0.02 s adds 1.8, with or without an anchor.
    currentRotation += engine::Time::DeltaTime() * rotationSpeed;
    if (anchor != nullptr) {
        anchor->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, currentRotation));
    }
}

} // namespace Game
