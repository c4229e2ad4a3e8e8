#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/PointerInputModule.h"

namespace engine {
class GameObject;
}

namespace Vornik::HyperCasual {

// The kit's UI input module: every direct touch, and the mouse in frames without one, turned
// into pointer events. Pointers only: no navigation, submit or cancel. At the default priority
// it takes over from the engine's standalone module on the same object.
class MultiPointerInputModule : public engine::PointerInputModule {
public:
    void Process() override;
    bool ShouldActivateModule() override;
    void DeactivateModule() override;
    void ActivateModule() override;
    void UpdateModule() override;
    bool IsModuleSupported() override;

    // On desktop systems a window without focus takes no input; phones always do.
    static bool ShouldIgnoreEventsOnNoFocus();
    engine::GameObject* GetCurrentFocusedGameObject() const { return currentFocusedGameObject.Get(); }

protected:
    bool SendUpdateEventToSelectedObject();
    // Whether a direct touch was present (the mouse's stand-in touch does not count).
    bool ProcessTouchEvents();
    void ProcessTouchPress(engine::PointerEventData& pointerEvent, bool pressed, bool released);
    // The one mouse: its left, right and middle buttons.
    void ProcessMouseEvent();
    void ProcessMousePress(const MouseButtonEventData& data);
    void ReleaseMouse(engine::PointerEventData& pointerEvent, engine::GameObject* currentOverGo);

private:
    bool OutOfFocus() const;
    static bool AnyDirectTouch();
    // A touch enters what it presses first; the mouse entered it by moving.
    void Press(engine::PointerEventData& pointerEvent, engine::GameObject* currentOverGo, bool enterFirst);
    // Up, then click or drop, end drag; the record is left with no press and no drag.
    void Release(engine::PointerEventData& pointerEvent, engine::GameObject* currentOverGo);

    engine::Vector2 lastMousePosition;
    engine::Vector2 mousePosition;
    engine::Ref<engine::GameObject> currentFocusedGameObject;
    // The pointer id of the last press or release; looked up in the base's records, as a
    // lifted finger's record is gone by the next frame.
    std::optional<int> inputPointerEvent;
};

} // namespace Vornik::HyperCasual
