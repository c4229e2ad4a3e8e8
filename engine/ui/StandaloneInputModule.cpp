/*
 * Turns polled touch and mouse state into events on the objects under each pointer. Each frame's
 * Process first updates the selected object, then handles direct touches, and falls back to the
 * mouse only when there were none. Both routes share Press and Release, which keep the state of a
 * gesture in the pointer's event data: Press records the targets, and Release reads them and
 * clears them. Movement and dragging are handled between those two by the base class.
 */
#include "engine/ui/StandaloneInputModule.h"

#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

PENMARROW_REGISTER_COMPONENT(engine::StandaloneInputModule);

namespace engine {

namespace {

// Presses on the same target closer together than this count up as one multiple click.
constexpr float kMultipleClickSeconds = 0.3f;

} // namespace

void StandaloneInputModule::UpdateModule()
{
    // The old position is kept so ShouldActivateModule can detect movement between two updates.
    lastMousePosition_ = mousePosition_;
    mousePosition_ = Input::MousePosition();
}

bool StandaloneInputModule::ShouldActivateModule()
{
    if (!PointerInputModule::ShouldActivateModule()) {
        return false;
    }
    bool pressed = false;
    for (int button = 0; button < InputSystem::kMouseButtonCount; ++button) {
        pressed = pressed || Input::GetMouseButtonDown(button);
    }
    return pressed || Input::TouchCount() > 0 || (mousePosition_ - lastMousePosition_).SqrMagnitude() > 0.0f;
}

void StandaloneInputModule::ActivateModule()
{
    // Making both positions equal discards movement from before activation.
    mousePosition_ = lastMousePosition_ = Input::MousePosition();
    EventSystem* eventSystem = GetEventSystem();
    if (eventSystem == nullptr) {
        return;
    }
    GameObject* toSelect = eventSystem->CurrentSelectedGameObject();
    if (toSelect == nullptr) {
        toSelect = eventSystem->firstSelectedGameObject.Get();
    }
    eventSystem->SetSelectedGameObject(toSelect, &GetBaseEventData());
}

void StandaloneInputModule::DeactivateModule() { ClearSelection(); }

void StandaloneInputModule::Process()
{
    SendUpdateEventToSelectedObject();
    if (!ProcessTouchEvents() && Input::MousePresent()) {
        ProcessMouseEvent();
    }
}

bool StandaloneInputModule::SendUpdateEventToSelectedObject()
{
    const EventSystem* eventSystem = GetEventSystem();
    GameObject* selected = eventSystem != nullptr ? eventSystem->CurrentSelectedGameObject() : nullptr;
    if (selected == nullptr) {
        return false;
    }
    BaseEventData& data = GetBaseEventData();
    ExecuteEvents::Execute(selected, data, ExecuteEvents::updateSelectedHandler);
    return data.Used();
}

bool StandaloneInputModule::ProcessTouchEvents()
{
    bool any = false;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        // Indirect touches do not count, so the mouse is still processed when they are the only
        // ones.
        if (touch.type == TouchType::Indirect) {
            continue;
        }
        any = true;
        bool pressed = false;
        bool released = false;
        PointerEventData& pointer = GetTouchPointerEventData(touch, pressed, released);
        ProcessTouchPress(pointer, pressed, released);
        if (released) {
            // Done last, since the press and release handling still uses this data; a lifted
            // finger gets no move or drag.
            RemovePointerData(pointer);
        } else {
            ProcessMove(pointer);
            ProcessDrag(pointer);
        }
    }
    return any;
}

void StandaloneInputModule::ProcessTouchPress(PointerEventData& pointer, bool pressed, bool released)
{
    GameObject* over = pointer.pointerCurrentRaycast.gameObject.Get();
    // Both flags may be set in one frame, so a quick tap runs Press and then Release.
    if (pressed) {
        Press(pointer, over, true);
    }
    if (released) {
        Release(pointer, over);
        // A lifted finger leaves whatever it was over.
        ExecuteEvents::ExecuteHierarchy(pointer.pointerEnter.Get(), pointer, ExecuteEvents::pointerExitHandler);
        pointer.pointerEnter = nullptr;
    }
}

void StandaloneInputModule::ProcessMouseEvent()
{
    const MouseState mouse = GetMousePointerEventData();
    const MouseButtonEventData& left = mouse.Button(PointerEventData::InputButton::Left);
    ProcessMousePress(left);
    // Hovering and scrolling go through the left button's data alone, so they are handled once per
    // frame; the other buttons add just presses and drags.
    ProcessMove(*left.buttonData);
    ProcessDrag(*left.buttonData);
    for (auto button : {PointerEventData::InputButton::Right, PointerEventData::InputButton::Middle}) {
        ProcessMousePress(mouse.Button(button));
        ProcessDrag(*mouse.Button(button).buttonData);
    }
    PointerEventData& pointer = *left.buttonData;
    if (!Approximately(pointer.scrollDelta.SqrMagnitude(), 0.0f)) {
        GameObject* handler =
            ExecuteEvents::GetEventHandler<IScrollHandler>(pointer.pointerCurrentRaycast.gameObject.Get());
        ExecuteEvents::ExecuteHierarchy(handler, pointer, ExecuteEvents::scrollHandler);
    }
}

void StandaloneInputModule::ProcessMousePress(const MouseButtonEventData& button)
{
    PointerEventData& pointer = *button.buttonData;
    GameObject* over = pointer.pointerCurrentRaycast.gameObject.Get();
    if (button.PressedThisFrame()) {
        Press(pointer, over, false);
    }
    if (button.ReleasedThisFrame()) {
        Release(pointer, over);
        // What the pointer came over while pressing elsewhere gets its enter now.
        if (over != pointer.pointerEnter.Get()) {
            // Going through null first leaves the old target before entering the new one.
            HandlePointerExitAndEnter(pointer, nullptr);
            HandlePointerExitAndEnter(pointer, over);
        }
    }
}

void StandaloneInputModule::Press(PointerEventData& pointer, GameObject* over, bool enterFirst)
{
    pointer.eligibleForClick = true;
    pointer.delta = Vector2::zero;
    pointer.dragging = false;
    pointer.useDragThreshold = true;
    pointer.pressPosition = pointer.position;
    pointer.pointerPressRaycast = pointer.pointerCurrentRaycast;
    // The selection is dealt with before the down event, so a control that selects itself on being
    // pressed keeps its selection.
    DeselectIfSelectionChanged(over, pointer);
    if (enterFirst && pointer.pointerEnter.Get() != over) {
        HandlePointerExitAndEnter(pointer, over);
    }

    // The down event goes up the hierarchy to a handler. If nothing takes it, the click handler
    // becomes the press target, so an object that handles just clicks can still be clicked.
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy(over, pointer, ExecuteEvents::pointerDownHandler);
    if (pressed == nullptr) {
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    }
    const float now = Time::RealTimeSinceStart();
    // This must precede the updates of the press target and click time below, as it compares
    // against the previous press. Presses on one target at 1.0, 1.2 and 1.6 seconds count 1, 2 and
    // 1, since the last gap of 0.4 is too long.
    if (pressed != nullptr && pressed == pointer.LastPress()) {
        pointer.clickCount = now - pointer.clickTime < kMultipleClickSeconds ? pointer.clickCount + 1 : 1;
    } else {
        pointer.clickCount = 1;
    }
    pointer.SetPointerPress(pressed);
    pointer.rawPointerPress = over;
    pointer.clickTime = now;

    // The drag target is looked up separately and may differ from the press target, as when a
    // button sits inside a draggable parent. It hears of the possible drag now, before any
    // movement, and can still change useDragThreshold.
    pointer.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    ExecuteEvents::Execute(pointer.pointerDrag.Get(), pointer, ExecuteEvents::initializePotentialDrag);
}

void StandaloneInputModule::Release(PointerEventData& pointer, GameObject* over)
{
    ExecuteEvents::Execute(pointer.PointerPress(), pointer, ExecuteEvents::pointerUpHandler);
    // A click needs the handler found under the release point to be the one that was pressed, so
    // sliding off a button before letting go cancels it.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    const bool dragging = pointer.pointerDrag.IsAlive() && pointer.dragging;
    if (pointer.PointerPress() != nullptr && pointer.PointerPress() == clickHandler && pointer.eligibleForClick) {
        ExecuteEvents::Execute(pointer.PointerPress(), pointer, ExecuteEvents::pointerClickHandler);
    } else if (dragging) {
        ExecuteEvents::ExecuteHierarchy(over, pointer, ExecuteEvents::dropHandler);
    }
    pointer.eligibleForClick = false;
    pointer.SetPointerPress(nullptr);
    pointer.rawPointerPress = nullptr;
    // End drag comes after the click or drop and after the press state is cleared, but before the
    // drag target is, since it is sent to that target.
    if (dragging) {
        ExecuteEvents::Execute(pointer.pointerDrag.Get(), pointer, ExecuteEvents::endDragHandler);
    }
    pointer.dragging = false;
    pointer.pointerDrag = nullptr;
}

} // namespace engine
