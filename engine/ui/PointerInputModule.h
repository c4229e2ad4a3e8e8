#pragma once

#include <array>
#include <map>
#include <memory>

#include "engine/core/Vector2.h"
#include "engine/input/Touch.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// The base of the pointer modules: one record per pointer id (touches by finger id, the
// mouse buttons by the ids below), filled each frame with the position, the movement and what
// the pointer is over; the move (enter and exit) and drag processing; selection changes.
class PointerInputModule : public BaseInputModule {
public:
    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;

    // Whether the pointer's record is over an object.
    bool IsPointerOverGameObject(int pointerId) override;

protected:
    enum class FramePressState { Pressed, Released, PressedAndReleased, NotChanged };

    struct MouseButtonEventData {
        FramePressState buttonState = FramePressState::NotChanged;
        PointerEventData* buttonData = nullptr;

        bool PressedThisFrame() const;
        bool ReleasedThisFrame() const;
    };

    // Left, right and middle, in the order of PointerEventData::InputButton.
    struct MouseState {
        std::array<MouseButtonEventData, 3> buttons;

        const MouseButtonEventData& Button(PointerEventData::InputButton button) const
        {
            return buttons[static_cast<std::size_t>(button)];
        }
    };

    // The pointer's record; created (and so reported) when it had none.
    PointerEventData& GetPointerData(int pointerId, bool& created);
    // The record, or null.
    PointerEventData* GetLastPointerEventData(int pointerId) const;
    void RemovePointerData(const PointerEventData& data);
    // The touch's record for this frame: pressed on its first frame or Began, released when
    // Ended or Canceled; a canceled touch is over nothing.
    PointerEventData& GetTouchPointerEventData(const Touch& touch, bool& pressed, bool& released);
    // The mouse buttons' records for this frame, all at the mouse's position.
    MouseState GetMousePointerEventData();

    virtual void ProcessMove(PointerEventData& pointer);
    // Once the pressed pointer has moved pixelDragThreshold pixels (or at once without the
    // threshold), begins the drag: the press is no longer a click, and a press target other than
    // the drag target gets its pointer-up. Then the drag target gets each move.
    virtual void ProcessDrag(PointerEventData& pointer);

    // Every pointer leaves what it is over, the records go and nothing stays selected.
    void ClearSelection();
    // Deselects unless what the press lands on selects to the current selection.
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& pointer);

    static bool ShouldStartDrag(Vector2 pressPosition, Vector2 currentPosition, float threshold, bool useDragThreshold);

private:
    static FramePressState StateOfMouseButton(int button);
    // Fills the record's raycast from what lies under its position.
    void RaycastUnder(PointerEventData& pointer);

    std::map<int, std::unique_ptr<PointerEventData>> pointerData_;
};

} // namespace engine
