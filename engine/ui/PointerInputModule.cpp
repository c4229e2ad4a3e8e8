/*
 * Keeps one record per pointer id between frames and turns mouse and touch input into hover and
 * drag events. A frame starts with GetTouchPointerEventData or GetMousePointerEventData, which
 * refresh the position, delta and raycast that ProcessMove and ProcessDrag then read. ProcessDrag
 * also relies on pressPosition and pointerDrag having been set at the press. The records are owned
 * here, so references to them last until RemovePointerData or ClearSelection drops them.
 */
#include "engine/ui/PointerInputModule.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {

PointerInputModule::FramePressState PointerInputModule::StateOfMouseButton(int button)
{
    const bool pressed = Input::GetMouseButtonDown(button);
    const bool released = Input::GetMouseButtonUp(button);
    // Both can happen within one frame on a quick click, and reporting just one would lose the
    // other.
    if (pressed && released) {
        return FramePressState::PressedAndReleased;
    }
    return pressed ? FramePressState::Pressed : released ? FramePressState::Released : FramePressState::NotChanged;
}

bool PointerInputModule::MouseButtonEventData::PressedThisFrame() const
{
    return buttonState == FramePressState::Pressed || buttonState == FramePressState::PressedAndReleased;
}

bool PointerInputModule::MouseButtonEventData::ReleasedThisFrame() const
{
    return buttonState == FramePressState::Released || buttonState == FramePressState::PressedAndReleased;
}

bool PointerInputModule::IsPointerOverGameObject(int pointerId)
{
    // Reads the record without creating one, so an unknown id answers false. The answer is as of
    // the last hover update, not a new raycast.
    const PointerEventData* pointer = GetLastPointerEventData(pointerId);
    return pointer != nullptr && pointer->pointerEnter.IsAlive();
}

PointerEventData& PointerInputModule::GetPointerData(int pointerId, bool& created)
{
    // Indexing inserts an empty slot for a new id, which is how a first sight is noticed; it is
    // filled before the reference is returned.
    auto& slot = pointerData_[pointerId];
    created = slot == nullptr;
    if (created) {
        slot = std::make_unique<PointerEventData>(GetEventSystem());
        slot->pointerId = pointerId;
    }
    return *slot;
}

PointerEventData* PointerInputModule::GetLastPointerEventData(int pointerId) const
{
    const auto found = pointerData_.find(pointerId);
    return found != pointerData_.end() ? found->second.get() : nullptr;
}

void PointerInputModule::RemovePointerData(const PointerEventData& data) { pointerData_.erase(data.pointerId); }

PointerEventData& PointerInputModule::GetTouchPointerEventData(const Touch& touch, bool& pressed, bool& released)
{
    bool created = false;
    PointerEventData& pointer = GetPointerData(touch.fingerId, created);
    pointer.Reset();
    // A finger with no record counts as pressed even if its phase is past Began. A new touch that
    // has already ended is both pressed and released.
    pressed = created || touch.phase == TouchPhase::Began;
    released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    // Must run before position is overwritten. A move from (100, 40) to (104, 37) gives (4, -3);
    // on a press the stored position belongs to no current movement, so the delta is zero.
    pointer.delta = pressed || created ? Vector2::zero : touch.position - pointer.position;
    pointer.position = touch.position;
    pointer.button = PointerEventData::InputButton::Left;
    // A cancelled touch is over nothing, so its release finds no object under it.
    if (touch.phase == TouchPhase::Canceled) {
        pointer.pointerCurrentRaycast.Clear();
    } else {
        RaycastUnder(pointer);
    }
    return pointer;
}

PointerInputModule::MouseState PointerInputModule::GetMousePointerEventData()
{
    bool created = false;
    PointerEventData& left = GetPointerData(kMouseLeftId, created);
    left.Reset();
    const Vector2 position = Input::MousePosition();
    // The first frame has no earlier position to measure from, and a difference from the default
    // one would look like a jump.
    left.delta = created ? Vector2::zero : position - left.position;
    left.position = position;
    left.scrollDelta = Input::MouseScrollDelta();
    left.button = PointerEventData::InputButton::Left;
    RaycastUnder(left);

    MouseState state;
    const int ids[] = {kMouseLeftId, kMouseRightId, kMouseMiddleId};
    for (int button = 0; button < 3; ++button) {
        PointerEventData& data = GetPointerData(ids[button], created);
        // The mouse has one position and needs one raycast, so the right and middle records copy
        // the left one's results. Press and drag state is not copied and stays separate for each
        // button.
        if (button > 0) {
            data.Reset();
            data.position = left.position;
            data.delta = left.delta;
            data.scrollDelta = left.scrollDelta;
            data.pointerCurrentRaycast = left.pointerCurrentRaycast;
            data.pointerEnter = left.pointerEnter;
            // Relies on InputButton having the order Left, Right, Middle, the same as ids.
            data.button = static_cast<PointerEventData::InputButton>(button);
        }
        state.buttons[static_cast<std::size_t>(button)] = {StateOfMouseButton(button), &data};
    }
    return state;
}

void PointerInputModule::ProcessMove(PointerEventData& pointer)
{
    // A null object, when the raycast hit nothing, means the pointer leaves what it was over.
    HandlePointerExitAndEnter(pointer, pointer.pointerCurrentRaycast.gameObject.Get());
}

void PointerInputModule::ProcessDrag(PointerEventData& pointer)
{
    // A pointer at rest sends no drag events, even in the middle of a drag.
    if (!pointer.IsPointerMoving() || !pointer.pointerDrag.IsAlive()) {
        return;
    }
    const EventSystem* eventSystem = GetEventSystem();
    // Without an event system the threshold is 0, so any movement starts the drag.
    const float threshold = eventSystem != nullptr ? static_cast<float>(eventSystem->pixelDragThreshold) : 0.0f;
    if (!pointer.dragging &&
        ShouldStartDrag(pointer.pressPosition, pointer.position, threshold, pointer.useDragThreshold)) {
        ExecuteEvents::Execute(pointer.pointerDrag.Get(), pointer, ExecuteEvents::beginDragHandler);
        pointer.dragging = true;
        // Once a drag has begun, the release must not count as a click. The code then goes on, so
        // the first drag event follows in the same frame.
        pointer.eligibleForClick = false;
    }
    if (!pointer.dragging) {
        return;
    }
    // When another object takes the drag, the pressed one gets its pointer up now and is
    // forgotten. The event must go out before SetPointerPress(nullptr), which clears the target.
    if (pointer.PointerPress() != pointer.pointerDrag.Get()) {
        ExecuteEvents::Execute(pointer.PointerPress(), pointer, ExecuteEvents::pointerUpHandler);
        pointer.SetPointerPress(nullptr);
        pointer.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute(pointer.pointerDrag.Get(), pointer, ExecuteEvents::dragHandler);
}

void PointerInputModule::ClearSelection()
{
    BaseEventData& data = GetBaseEventData();
    // Exits are sent while the records still exist, since they say what each pointer was over;
    // clearing first would leave those objects hovered.
    for (auto& [id, pointer] : pointerData_) {
        HandlePointerExitAndEnter(*pointer, nullptr);
    }
    pointerData_.clear();
    if (EventSystem* eventSystem = GetEventSystem()) {
        eventSystem->SetSelectedGameObject(nullptr, &data);
    }
}

void PointerInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& pointer)
{
    EventSystem* eventSystem = GetEventSystem();
    // Compares the select handler for the object under the pointer with the current selection, so
    // pressing the selected object keeps it selected. A press over nothing selectable clears an
    // existing selection.
    if (eventSystem != nullptr &&
        ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo) != eventSystem->CurrentSelectedGameObject()) {
        eventSystem->SetSelectedGameObject(nullptr, &pointer);
    }
}

bool PointerInputModule::ShouldStartDrag(Vector2 pressPosition, Vector2 currentPosition, float threshold,
                                         bool useDragThreshold)
{
    // Comparing squares avoids a square root. With threshold 10, a move of (6, 8) gives 100 >= 100
    // and starts the drag; the distance is from the press, so slow movement adds up.
    return !useDragThreshold || (pressPosition - currentPosition).SqrMagnitude() >= threshold * threshold;
}

void PointerInputModule::RaycastUnder(PointerEventData& pointer)
{
    if (EventSystem* eventSystem = GetEventSystem()) {
        eventSystem->RaycastAll(pointer, raycastResultCache);
    }
    pointer.pointerCurrentRaycast = FindFirstRaycast(raycastResultCache);
    // The cache is shared by all pointers, so it is emptied after use; without an event system the
    // next lookup then finds no old hits.
    raycastResultCache.clear();
}

} // namespace engine
