/*
 * Turns raw pointer input into press, move and release flags, positions and directions. In polling
 * mode ManualUpdate reads the first touch and then derives everything from it. In raycast mode the
 * pointer events and Raycast set the position, the events set the up and down state, and
 * ManualLateUpdate derives the flags and hands out recorded pointers. Both modes share the same
 * fields and the same UpdateFlags chain, which compares the current state with that of the
 * previous step.
 */
#include "game/behaviours/InputController/InputController.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerEventData.h"

namespace Game {

namespace {

// value / size into out, leaving out as it was when the size is 0 (a minimised window).
void DivideUnlessEmpty(float value, int size, float& out)
{
    if (size != 0) {
        out = value / static_cast<float>(size);
    }
}

bool IsReadAsDown(engine::TouchPhase phase)
{
    return phase != engine::TouchPhase::Canceled;
}

// Zero counts as positive, so this never returns 0.
float AxisSign(float value)
{
    return value >= 0.0f ? 1.0f : -1.0f;
}

} // namespace

void InputController::ManualUpdate()
{
    // Copied before ReadTouch overwrites it; otherwise every delta would be zero.
    const engine::Vector3 previousPosition = _inputPosition;
    ReadTouch();
    UpdateFlags(previousPosition);
}

void InputController::ReadTouch()
{
    // Up is the default, so no touch and a cancelled one both read as up, while the last position
    // is kept.
    _isUp = true;
    _isDown = false;
    if (engine::Input::TouchCount() == 0) {
        return;
    }
    // An Ended touch still reads as down: the release shows on the step after it.
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (IsReadAsDown(touch.phase)) {
        SetInputPosition({touch.position.x, touch.position.y, 0.0f});
        _isUp = false;
        _isDown = true;
    }
}

void InputController::UpdateFlags(const engine::Vector3& previousPosition)
{
    // The edges come first because the next two steps test _isPressed. Directions then use the
    // fresh delta, and the screen-normalized values use the results of both.
    UpdateEdges();
    UpdateDeltas(previousPosition);
    UpdateDirections();
    UpdateNormalizedDeltas();
}

void InputController::UpdateEdges()
{
    // Down states of no, yes, yes, no over four steps give pressed on the second, move on the
    // third and released on the fourth.
    _isPressed = !PrevIsDown && _isDown;
    // PrevIsUp starts false, so without _isUpdateOnce an idle first step would count as a release.
    _isReleased = _isUpdateOnce && !PrevIsUp && _isUp;
    _isMove = !_isPressed && _isDown;
    PrevIsDown = _isDown;
    PrevIsUp = _isUp;
    _isUpdateOnce = true;
}

void InputController::UpdateDeltas(const engine::Vector3& previousPosition)
{
    // The press step has no delta, so the jump from where the last touch ended is not taken for
    // movement.
    if (!_isDown || _isPressed) {
        _deltaInputPosition = engine::Vector3::zero;
        if (_isPressed) {
            _pressedPosition = _inputPosition;
        }
        return;
    }
    _beforeInputPosition = previousPosition;
    _deltaInputPosition = _inputPosition - previousPosition;
}

void InputController::UpdateDirections()
{
    if (!_isDown || _isPressed) {
        _diffPressedInputPosition = engine::Vector3::zero;
        _direction = engine::Vector3::zero;
        _inputForwardAxis = 0.0f;
        _inputRightAxis = 0.0f;
        return;
    }
    // Measured from the press point, not the last step: an offset of (30, -40) gives direction
    // (0.6, -0.8), so the right axis is 1 and the forward axis -1.
    _diffPressedInputPosition = _inputPosition - _pressedPosition;
    _direction = _diffPressedInputPosition.Normalized();
    _deltaDirection = _deltaInputPosition.Normalized();
    _inputForwardAxis = AxisSign(_direction.y);
    _inputRightAxis = AxisSign(_direction.x);
}

void InputController::UpdateNormalizedDeltas()
{
    const engine::DeviceInfo& device = engine::DeviceInfo::Current();
    // A move of 54 pixels on a screen 1080 wide gives 0.05.
    DivideUnlessEmpty(_deltaInputPosition.x, device.ScreenWidth(), _deltaInputPositionNormalizedScreen.x);
    DivideUnlessEmpty(_deltaInputPosition.y, device.ScreenHeight(), _deltaInputPositionNormalizedScreen.y);
    _deltaInputPositionNormalizedScreen.z = 0.0f;
    DivideUnlessEmpty(_diffPressedInputPosition.x, device.ScreenWidth(), _diffPressedInputPositionNormalizedScreen.x);
    DivideUnlessEmpty(_diffPressedInputPosition.y, device.ScreenHeight(),
                      _diffPressedInputPositionNormalizedScreen.y);
    _diffPressedInputPositionNormalizedScreen.z = 0.0f;
}

void InputController::SetInputPosition(const engine::Vector3& position)
{
    const engine::DeviceInfo& device = engine::DeviceInfo::Current();
    _inputPosition = position;
    // On a width of 1080, x = 270 becomes 0.25 here and -0.5 in the centred form, which runs from
    // -1 to 1 across the screen.
    DivideUnlessEmpty(position.x, device.ScreenWidth(), _normalizedInputPosition.x);
    DivideUnlessEmpty(position.y, device.ScreenHeight(), _normalizedInputPosition.y);
    _normalizedInputPosition.z = position.z;
    // An axis not divided keeps its normalized value, and so its centroid value too.
    _normalizedCentroidInputPosition = {_normalizedInputPosition.x * 2.0f - 1.0f,
                                        _normalizedInputPosition.y * 2.0f - 1.0f, position.z};
}

std::vector<PointerInfo> InputController::ManualLateUpdate()
{
    UpdateFlags(_inputPosition);
    const float frame = static_cast<float>(engine::Time::FrameCount());
    std::vector<PointerInfo> earlier;
    for (const PointerInfo& info : _pointerInfos) {
        if (info.Frame < frame) {
            earlier.push_back(info.Clone());
        }
    }
    if (_useRaycast) {
        // Erased only after copying, so each record is returned once; those of the current frame
        // wait for a later call.
        std::erase_if(_pointerInfos, [frame](const PointerInfo& info) { return info.Frame < frame; });
    }
    return earlier;
}

// Sets only the position and the up and down state; the edge flags change when ManualLateUpdate
// next runs.
void InputController::OnPointerDown(const engine::PointerEventData& eventData)
{
    SetInputPosition({eventData.position.x, eventData.position.y, 0.0f});
    _isUp = false;
    _isDown = true;
}

void InputController::OnPointerUp(const engine::PointerEventData& eventData)
{
    _isUp = true;
    _isDown = false;
    SetInputPosition({eventData.position.x, eventData.position.y, 0.0f});
}

void InputController::Raycast(engine::PointerEventData& eventData,
                              std::vector<engine::RaycastResult>& resultAppendList)
{
    if (!_useRaycast) {
        return;
    }
    const engine::DeviceInfo& device = engine::DeviceInfo::Current();
    const engine::Vector2 position = eventData.position;
    // The upper bounds are exclusive: a width of 1080 accepts x from 0 to just under 1080, and a
    // zero size accepts nothing.
    const bool onScreen = position.x >= 0.0f && position.x < static_cast<float>(device.ScreenWidth()) &&
                          position.y >= 0.0f && position.y < static_cast<float>(device.ScreenHeight());
    engine::Camera* camera = _attachedCamera.Get();
    if (!onScreen || camera == nullptr) {
        return;
    }
    const engine::Transform* cameraTransform = camera->GetTransform();
    engine::RaycastResult result;
    result.gameObject = _receiver;
    result.module = this;
    result.distance = _distanceFromCamera;
    // Taken before the push, so it equals this result's place in the list.
    result.index = static_cast<int>(resultAppendList.size());
    // The point lies straight ahead of the camera, wherever the pointer is on screen.
    result.worldPosition = cameraTransform->Position() + cameraTransform->Forward() * _distanceFromCamera;
    result.worldNormal = -cameraTransform->Forward();
    result.screenPosition = position;
    resultAppendList.push_back(result);
    SetInputPosition({position.x, position.y, 0.0f});
    _pointerInfos.emplace_back(static_cast<float>(eventData.pointerId), static_cast<float>(engine::Time::FrameCount()),
                               position);
}

void InputController::Fields(engine::FieldVisitor& v)
{
    v.Field("_receiver", _receiver);
    v.Field("_distanceFromCamera", _distanceFromCamera);
    v.Field("_attachedCamera", _attachedCamera);
    v.Field("PrevIsDown", PrevIsDown);
    v.Field("PrevIsUp", PrevIsUp);
    v.Field("_useRaycast", _useRaycast);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::InputController);
