#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseRaycaster.h"
#include "game/behaviours/InputController/PointerInfo.h"

namespace engine {
class PointerEventData;
}

namespace Game {

// The game's one source of pointer input. Polling mode: the owner calls ManualUpdate once a
// frame and the first touch becomes edge flags and derived positions. Raycast mode: as a UI
// raycaster it reports every on-screen pointer as a hit on _receiver, records it, and the
// owner forwards the pointer events and calls ManualLateUpdate. Screen sizes are read at
// each computation; a zero width or height leaves the values divided by it as they were.
class InputController : public engine::BaseRaycaster {
public:
    bool PrevIsDown = false;
    bool PrevIsUp = false;

    void Initialize(bool useRaycast) { _useRaycast = useRaycast; }
    bool NeedsUpdate() const { return !_useRaycast; }
    bool UseRaycast() const { return _useRaycast; }

    // One polling step; allocates nothing.
    void ManualUpdate();
    // One raycast-mode step: copies of the pointers recorded before this frame.
    std::vector<PointerInfo> ManualLateUpdate();
    void OnPointerDown(const engine::PointerEventData& eventData);
    void OnPointerUp(const engine::PointerEventData& eventData);
    void SetEventCamera(engine::Camera* camera) { _attachedCamera = camera; }
    void ClearAllPointerInfos() { _pointerInfos.clear(); }

    void Raycast(engine::PointerEventData& eventData, std::vector<engine::RaycastResult>& resultAppendList) override;
    engine::Camera* EventCamera() const override { return _attachedCamera.Get(); }

    bool IsPressed() const { return _isPressed; }
    bool IsDown() const { return _isDown; }
    bool IsMove() const { return _isMove; }
    bool IsReleased() const { return _isReleased; }
    bool IsUp() const { return _isUp; }
    const engine::Vector3& PressedPosition() const { return _pressedPosition; }
    const engine::Vector3& BeforeInputPosition() const { return _beforeInputPosition; }
    const engine::Vector3& InputPosition() const { return _inputPosition; }
    const engine::Vector3& DeltaInputPosition() const { return _deltaInputPosition; }
    const engine::Vector3& DeltaInputPositionNormalizedScreen() const { return _deltaInputPositionNormalizedScreen; }
    const engine::Vector3& NormalizedInputPosition() const { return _normalizedInputPosition; }
    const engine::Vector3& NormalizedCentroidInputPosition() const { return _normalizedCentroidInputPosition; }
    const engine::Vector3& DiffPressedInputPosition() const { return _diffPressedInputPosition; }
    const engine::Vector3& DiffPressedInputPositionNormalizedScreen() const
    {
        return _diffPressedInputPositionNormalizedScreen;
    }
    const engine::Vector3& Direction() const { return _direction; }
    const engine::Vector3& DeltaDirection() const { return _deltaDirection; }
    float InputForwardAxis() const { return _inputForwardAxis; }
    float InputRightAxis() const { return _inputRightAxis; }

    void Fields(engine::FieldVisitor& v) override;

private:
    void ReadTouch();
    void UpdateFlags(const engine::Vector3& previousPosition);
    void UpdateEdges();
    void UpdateDeltas(const engine::Vector3& previousPosition);
    void UpdateDirections();
    void UpdateNormalizedDeltas();
    void SetInputPosition(const engine::Vector3& position);

    engine::Ref<engine::GameObject> _receiver;
    float _distanceFromCamera = 1000.0f;
    engine::Ref<engine::Camera> _attachedCamera;
    bool _isPressed = false;
    bool _isDown = false;
    bool _isMove = false;
    bool _isReleased = false;
    bool _isUp = false;
    engine::Vector3 _pressedPosition;
    engine::Vector3 _beforeInputPosition;
    engine::Vector3 _inputPosition;
    engine::Vector3 _deltaInputPosition;
    engine::Vector3 _deltaInputPositionNormalizedScreen;
    engine::Vector3 _normalizedInputPosition{0.5f, 0.5f, 0.5f};
    engine::Vector3 _normalizedCentroidInputPosition;
    engine::Vector3 _diffPressedInputPosition;
    engine::Vector3 _diffPressedInputPositionNormalizedScreen;
    engine::Vector3 _direction;
    engine::Vector3 _deltaDirection;
    float _inputForwardAxis = 0.0f;
    float _inputRightAxis = 0.0f;
    bool _isUpdateOnce = false;
    bool _useRaycast = false;
    std::vector<PointerInfo> _pointerInfos;
};

} // namespace Game
