/*
 * Feeds touches and the mouse into the UI's event handlers. UpdateModule samples the mouse
 * position, ShouldActivateModule looks for movement or a press in it, and Process then sends the
 * frame's events, trying touches before the mouse. Both kinds of pointer share Press and Release,
 * which keep the pressed object, click count and drag target in the pointer's own PointerEventData
 * between frames. inputPointerEvent remembers which pointer acted last, so that a drag can be
 * ended when the window loses focus.
 */
#include "game/hypercasual/MultiPointerInputModule.h"

#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

PENMARROW_REGISTER_COMPONENT(Vornik::HyperCasual::MultiPointerInputModule);

namespace Vornik::HyperCasual {

using engine::ExecuteEvents;
using engine::GameObject;
using engine::Input;
using engine::PointerEventData;

namespace {

// Presses on the same target closer together than this count up as one multiple click.
constexpr float kMultipleClickSeconds = 0.3f;

} // namespace

bool MultiPointerInputModule::ShouldIgnoreEventsOnNoFocus()
{
    return engine::DeviceInfo::Current().IsDesktopPlatform();
}

bool MultiPointerInputModule::OutOfFocus() const
{
    // The event system's own focus state is preferred, and the application's is used only when
    // there is no event system. Off desktop the result is false whatever the focus.
    const engine::EventSystem* eventSystem = GetEventSystem();
    const bool focused = eventSystem != nullptr ? eventSystem->IsFocused() : Input::IsApplicationFocused();
    return !focused && ShouldIgnoreEventsOnNoFocus();
}

bool MultiPointerInputModule::AnyDirectTouch()
{
    for (int i = 0; i < Input::TouchCount(); ++i) {
        if (Input::GetTouch(i).type != engine::TouchType::Indirect) {
            return true;
        }
    }
    return false;
}

void MultiPointerInputModule::UpdateModule()
{
    // While input is accepted the old position moves down before the new one is read, so their
    // difference is the movement between two updates.
    if (!OutOfFocus()) {
        lastMousePosition = mousePosition;
        mousePosition = Input::MousePosition();
        return;
    }
    PointerEventData* pointer = inputPointerEvent ? GetLastPointerEventData(*inputPointerEvent) : nullptr;
    // Focus was lost in the middle of a drag. Process sends nothing from now on, so the release is
    // made here, over whatever the pointer last hit, and the dragged object still gets its end
    // drag.
    if (pointer != nullptr && pointer->pointerDrag.IsAlive() && pointer->dragging) {
        ReleaseMouse(*pointer, pointer->pointerCurrentRaycast.gameObject.Get());
    }
    // Forgetting the id keeps later updates without focus from releasing the same pointer again.
    inputPointerEvent.reset();
}

bool MultiPointerInputModule::IsModuleSupported()
{
    return Input::MousePresent() || engine::DeviceInfo::Current().TouchSupported();
}

bool MultiPointerInputModule::ShouldActivateModule()
{
    if (!PointerInputModule::ShouldActivateModule()) {
        return false;
    }
    return (mousePosition - lastMousePosition).SqrMagnitude() > 0.0f || Input::GetMouseButtonDown(0) ||
           AnyDirectTouch();
}

void MultiPointerInputModule::ActivateModule()
{
    if (OutOfFocus()) {
        return;
    }
    PointerInputModule::ActivateModule();
    // Equal positions make the movement zero, so a stale position from before activation does not
    // count as mouse motion.
    mousePosition = lastMousePosition = Input::MousePosition();
    engine::EventSystem* eventSystem = GetEventSystem();
    if (eventSystem == nullptr) {
        return;
    }
    // An existing selection is kept; the event system's first selected object is only the
    // fallback.
    GameObject* toSelect = eventSystem->CurrentSelectedGameObject();
    if (toSelect == nullptr) {
        toSelect = eventSystem->firstSelectedGameObject.Get();
    }
    eventSystem->SetSelectedGameObject(toSelect, &GetBaseEventData());
}

void MultiPointerInputModule::DeactivateModule()
{
    PointerInputModule::DeactivateModule();
    ClearSelection();
}

void MultiPointerInputModule::Process()
{
    if (OutOfFocus()) {
        return;
    }
    SendUpdateEventToSelectedObject();
    // The order matters: ProcessTouchEvents has to run first, as its result decides whether the
    // mouse is handled in this frame at all.
    if (!ProcessTouchEvents() && Input::MousePresent()) {
        ProcessMouseEvent();
    }
}

bool MultiPointerInputModule::SendUpdateEventToSelectedObject()
{
    const engine::EventSystem* eventSystem = GetEventSystem();
    GameObject* selected = eventSystem != nullptr ? eventSystem->CurrentSelectedGameObject() : nullptr;
    if (selected == nullptr) {
        return false;
    }
    engine::BaseEventData& data = GetBaseEventData();
    ExecuteEvents::Execute(selected, data, ExecuteEvents::updateSelectedHandler);
    return data.Used();
}

bool MultiPointerInputModule::ProcessTouchEvents()
{
    bool any = false;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const engine::Touch touch = Input::GetTouch(i);
        // Skipped before any is set, so a frame with nothing but indirect touches still reaches
        // the mouse.
        if (touch.type == engine::TouchType::Indirect) {
            continue;
        }
        any = true;
        bool pressed = false;
        bool released = false;
        PointerEventData& pointer = GetTouchPointerEventData(touch, pressed, released);
        ProcessTouchPress(pointer, pressed, released);
        if (released) {
            // The record is dropped only after ProcessTouchPress has sent the up, click and exit
            // events from it. A lifted finger gets no move or drag.
            RemovePointerData(pointer);
        } else {
            ProcessMove(pointer);
            ProcessDrag(pointer);
        }
    }
    return any;
}

void MultiPointerInputModule::ProcessTouchPress(PointerEventData& pointerEvent, bool pressed, bool released)
{
    GameObject* currentOverGo = pointerEvent.pointerCurrentRaycast.gameObject.Get();
    // Two separate tests, press first: a touch that begins and ends within one frame gets both,
    // and Release finds the target that Press stored.
    if (pressed) {
        Press(pointerEvent, currentOverGo, true);
    }
    if (released) {
        Release(pointerEvent, currentOverGo);
        // A lifted finger leaves whatever it was over.
        ExecuteEvents::ExecuteHierarchy(pointerEvent.pointerEnter.Get(), pointerEvent,
                                        ExecuteEvents::pointerExitHandler);
        inputPointerEvent = pointerEvent.pointerId;
        pointerEvent.pointerEnter = nullptr;
    }
}

void MultiPointerInputModule::ProcessMouseEvent()
{
    const MouseState mouse = GetMousePointerEventData();
    const MouseButtonEventData& left = mouse.Button(PointerEventData::InputButton::Left);
    PointerEventData& leftData = *left.buttonData;
    currentFocusedGameObject = leftData.pointerCurrentRaycast.gameObject.Get();
    // Only the left button's record drives hover movement and scrolling. The right and middle
    // buttons get presses and drags of their own.
    ProcessMousePress(left);
    ProcessMove(leftData);
    ProcessDrag(leftData);
    for (auto button : {PointerEventData::InputButton::Right, PointerEventData::InputButton::Middle}) {
        ProcessMousePress(mouse.Button(button));
        ProcessDrag(*mouse.Button(button).buttonData);
    }
    if (!engine::Approximately(leftData.scrollDelta.SqrMagnitude(), 0.0f)) {
        // The wheel goes to the nearest object at or above the one hit that handles scrolling, so
        // a list scrolls even when the pointer is over one of its items.
        GameObject* handler =
            ExecuteEvents::GetEventHandler<engine::IScrollHandler>(leftData.pointerCurrentRaycast.gameObject.Get());
        ExecuteEvents::ExecuteHierarchy(handler, leftData, ExecuteEvents::scrollHandler);
    }
}

void MultiPointerInputModule::ProcessMousePress(const MouseButtonEventData& data)
{
    PointerEventData& pointerEvent = *data.buttonData;
    GameObject* currentOverGo = pointerEvent.pointerCurrentRaycast.gameObject.Get();
    if (data.PressedThisFrame()) {
        Press(pointerEvent, currentOverGo, false);
    }
    if (data.ReleasedThisFrame()) {
        ReleaseMouse(pointerEvent, currentOverGo);
    }
}

void MultiPointerInputModule::ReleaseMouse(PointerEventData& pointerEvent, GameObject* currentOverGo)
{
    Release(pointerEvent, currentOverGo);
    // What the pointer came over while pressing elsewhere gets its enter now.
    if (currentOverGo != pointerEvent.pointerEnter.Get()) {
        // The null target first takes the pointer out of what it had entered, and the second call
        // then enters the new object.
        HandlePointerExitAndEnter(pointerEvent, nullptr);
        HandlePointerExitAndEnter(pointerEvent, currentOverGo);
    }
    inputPointerEvent = pointerEvent.pointerId;
}

void MultiPointerInputModule::Press(PointerEventData& pointerEvent, GameObject* currentOverGo, bool enterFirst)
{
    // Whatever the last press left in the record is reset, and the position and raycast are stored
    // as they were at the moment of pressing.
    pointerEvent.eligibleForClick = true;
    pointerEvent.delta = engine::Vector2::zero;
    pointerEvent.dragging = false;
    pointerEvent.useDragThreshold = true;
    pointerEvent.pressPosition = pointerEvent.position;
    pointerEvent.pointerPressRaycast = pointerEvent.pointerCurrentRaycast;
    DeselectIfSelectionChanged(currentOverGo, pointerEvent);
    if (enterFirst && pointerEvent.pointerEnter.Get() != currentOverGo) {
        HandlePointerExitAndEnter(pointerEvent, currentOverGo);
        pointerEvent.pointerEnter = currentOverGo;
    }

    GameObject* newPressed =
        ExecuteEvents::ExecuteHierarchy(currentOverGo, pointerEvent, ExecuteEvents::pointerDownHandler);
    // With no handler for the down event, the object that would take the click counts as pressed.
    // Release compares against that same handler, so a button that handles only clicks can still
    // be clicked.
    if (newPressed == nullptr) {
        newPressed = ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(currentOverGo);
    }
    const float now = engine::Time::RealTimeSinceStart();
    // Presses on one target at 1.0, 1.2 and 1.4 s count 1, 2, 3, and one at 1.8 s starts again at
    // 1. The gap is taken from the previous press, so this must come before clickTime is
    // overwritten.
    if (newPressed == pointerEvent.LastPress()) {
        pointerEvent.clickCount =
            now - pointerEvent.clickTime < kMultipleClickSeconds ? pointerEvent.clickCount + 1 : 1;
    } else {
        pointerEvent.clickCount = 1;
    }
    pointerEvent.SetPointerPress(newPressed);
    pointerEvent.clickTime = now;
    pointerEvent.rawPointerPress = currentOverGo;

    // The drag target is chosen at the press and told about it before any movement, so it stays
    // the same object wherever the pointer goes next.
    pointerEvent.pointerDrag = ExecuteEvents::GetEventHandler<engine::IDragHandler>(currentOverGo);
    ExecuteEvents::Execute(pointerEvent.pointerDrag.Get(), pointerEvent, ExecuteEvents::initializePotentialDrag);
    inputPointerEvent = pointerEvent.pointerId;
}

void MultiPointerInputModule::Release(PointerEventData& pointerEvent, GameObject* currentOverGo)
{
    // The up event goes to the object that was pressed, even if the pointer has since moved off
    // it.
    ExecuteEvents::Execute(pointerEvent.PointerPress(), pointerEvent, ExecuteEvents::pointerUpHandler);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(currentOverGo);
    const bool dragging = pointerEvent.pointerDrag.IsAlive() && pointerEvent.dragging;
    // A click needs the release to resolve to the same handler as the press. Pressing one button
    // and letting go over another clicks neither. If there is no click and a drag was under way,
    // the object under the pointer gets a drop instead.
    if (pointerEvent.PointerPress() == clickHandler && pointerEvent.eligibleForClick) {
        ExecuteEvents::Execute(pointerEvent.PointerPress(), pointerEvent, ExecuteEvents::pointerClickHandler);
    } else if (dragging) {
        ExecuteEvents::ExecuteHierarchy(currentOverGo, pointerEvent, ExecuteEvents::dropHandler);
    }
    pointerEvent.eligibleForClick = false;
    pointerEvent.SetPointerPress(nullptr);
    pointerEvent.rawPointerPress = nullptr;
    // End drag comes after the drop and before pointerDrag is cleared, since pointerDrag is the
    // object that receives it.
    if (dragging) {
        ExecuteEvents::Execute(pointerEvent.pointerDrag.Get(), pointerEvent, ExecuteEvents::endDragHandler);
    }
    pointerEvent.pointerDrag = nullptr;
    pointerEvent.dragging = false;
}

} // namespace Vornik::HyperCasual
