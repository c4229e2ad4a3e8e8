/*
 * Keeps its own copies of both local rotations: Start reads them, Update turns them by the pointer
 * and writes them back, and FixedUpdate does the walking. Rotations set on the transforms from
 * elsewhere after Start are therefore overwritten.
 */
#include "game/utilities/FPSController.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace Utilities {

using engine::Input;
using engine::Quaternion;

Quaternion FPSController::ClampRotation(Quaternion q) const
{
    // For a pure pitch, dividing by w leaves tan(pitch / 2) in x.
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1.0f;
    // With the default limits, a pitch of 120 degrees has x = 1.732, is clamped to 90 and gets x =
    // 1.
    const float pitch = engine::Clamp(2.0f * engine::kRad2Deg * std::atan(q.x), minX, maxX);
    q.x = std::tan(0.5f * engine::kDeg2Rad * pitch);
    return q;
}

void FPSController::UpdateCursorLock()
{
    // Tested first, so Escape wins over a button held in the same frame.
    if (Input::GetKeyDown(engine::KeyCode::Escape)) {
        cursorLock = false;
    } else if (Input::GetMouseButton(0)) {
        cursorLock = true;
    }
    Input::SetCursorLockMode(cursorLock ? engine::CursorLockMode::Locked : engine::CursorLockMode::None);
}

void FPSController::Start()
{
    cameraRot = cam->GetTransform()->LocalRotation();
    characterRot = GetTransform()->LocalRotation();
}

void FPSController::Update()
{
    const float mx = Input::GetAxis("Mouse X") * Ysensityvity;
    const float my = Input::GetAxis("Mouse Y") * Xsensityvity;
    cameraRot *= Quaternion::Euler(-my, 0.0f, 0.0f);
    characterRot *= Quaternion::Euler(0.0f, mx, 0.0f);
    // Stored clamped, so movement past the limit does not pile up and turning back responds at
    // once.
    cameraRot = ClampRotation(cameraRot);
    // The clamped rotation is scaled to w = 1; a transform holds unit rotations.
    cam->GetTransform()->SetLocalRotation(cameraRot.Normalized());
    GetTransform()->SetLocalRotation(characterRot);
}

void FPSController::FixedUpdate()
{
    x = Input::GetAxisRaw("Horizontal") * speed;
    z = Input::GetAxisRaw("Vertical") * speed;
    const engine::Transform* camera = cam->GetTransform();
    // The camera's forward includes its pitch, so walking while looking up or down also changes
    // the height.
    GetTransform()->SetPosition(GetTransform()->Position() + camera->Right() * x + camera->Forward() * z);
}

} // namespace Utilities
