#pragma once

#include "engine/ui/PointerInputModule.h"

namespace engine {

// The default module: direct touches and, in frames without one, the mouse, turned into
// enter, exit, down, up, click, initialize-potential-drag, begin drag, drag, end drag, drop and
// scroll events, and update-selected for the selected object. It asks to activate in frames
// with pointer activity (a touch, a mouse press or a mouse move). Its priority is -1, so any
// other module on the event system's object that asks to activate takes over.
class StandaloneInputModule : public PointerInputModule {
public:
    int Priority() const override { return -1; }
    void UpdateModule() override;
    bool ShouldActivateModule() override;
    // Selects the current selection again, or the event system's first-selected object.
    void ActivateModule() override;
    void DeactivateModule() override;
    void Process() override;

private:
    bool SendUpdateEventToSelectedObject();
    // Whether there was a direct touch.
    bool ProcessTouchEvents();
    void ProcessTouchPress(PointerEventData& pointer, bool pressed, bool released);
    void ProcessMouseEvent();
    void ProcessMousePress(const MouseButtonEventData& button);

    // A touch enters what it presses before the down event; the mouse entered it by moving.
    void Press(PointerEventData& pointer, GameObject* over, bool enterFirst);
    // Up to the press target; click when released over what would take the click, else drop
    // when dragging; end drag.
    void Release(PointerEventData& pointer, GameObject* over);

    Vector2 mousePosition_;
    Vector2 lastMousePosition_;
};

} // namespace engine
