#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"

namespace Utilities {

// Debug first-person look and walk: pointer movement turns this object (yaw) and the
// camera object (pitch, clamped); the movement axes walk this object along the camera's
// forward and right.
class FPSController : public engine::Behaviour {
public:
    float x = 0.0f;
    float z = 0.0f;
    // Distance per physics step at full axis input.
    float speed = 0.1f;
    engine::Ref<engine::GameObject> cam;
    engine::Quaternion cameraRot;
    engine::Quaternion characterRot;
    // Degrees of pitch per unit of vertical pointer movement.
    float Xsensityvity = 3.0f;
    // Degrees of yaw per unit of horizontal pointer movement.
    float Ysensityvity = 3.0f;
    bool cursorLock = true;
    float minX = -90.0f;
    float maxX = 90.0f;

    // The rotation scaled to w = 1 with its pitch clamped to [minX, maxX]; not normalised.
    engine::Quaternion ClampRotation(engine::Quaternion q) const;
    // Escape unlocks the cursor, holding the primary button locks it; otherwise it follows cursorLock.
    void UpdateCursorLock();

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
};

} // namespace Utilities
