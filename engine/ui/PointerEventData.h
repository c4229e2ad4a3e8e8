#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;
class GameObject;

// The record of one pointer (a touch, or a mouse button), kept by the input module from frame
// to frame, and the data of the pointer events it sends. Positions are screen pixels from the
// bottom-left; objects are held as references, so a destroyed one reads as null.
class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left, Right, Middle };

    explicit PointerEventData(EventSystem* eventSystem);

    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vector2 position;
    // The movement since the previous frame.
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    bool dragging = false;
    int clickCount = 0;
    // The real time since start of the last press.
    float clickTime = 0.0f;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // What the pointer is over, the object first pressed, and what receives its drag.
    Ref<GameObject> pointerEnter;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    // The objects it has entered, nearest first.
    std::vector<Ref<GameObject>> hovered;

    // What received the press (or would receive the click); setting another one keeps the
    // previous one as lastPress.
    GameObject* PointerPress() const { return pointerPress_.Get(); }
    void SetPointerPress(GameObject* pressed);
    GameObject* LastPress() const { return lastPress_.Get(); }

    // The event cameras of the current and of the press raycasts.
    Camera* EnterEventCamera() const;
    Camera* PressEventCamera() const;

    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0.0f; }

private:
    Ref<GameObject> pointerPress_;
    Ref<GameObject> lastPress_;
};

} // namespace engine
