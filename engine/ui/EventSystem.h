#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class BaseEventData;
class BaseInputModule;
class GameObject;
class PointerEventData;

// Sends the UI's events. The current one (the first enabled event system) is stepped once a
// frame by UIFrame::Step: every input module on its object (active and enabled) gets
// UpdateModule; then the modules, by priority (highest first) and at equal priority in
// component order, are asked in turn: the first that is supported and asks to activate becomes
// the active one; when none asks, the active one stays, and with none active yet the first
// supported one is taken. The active module then processes the frame (also in the frame it
// took over). It also keeps the selected object.
class EventSystem : public UIBehaviour {
public:
    // How far, in pixels, a press moves before it becomes a drag.
    int pixelDragThreshold = 10;
    // Selected when a module that selects on activation takes over with nothing selected.
    Ref<GameObject> firstSelectedGameObject;

    void Fields(FieldVisitor& v) override;

    static EventSystem* current();

    GameObject* CurrentSelectedGameObject() const { return currentSelected_.Get(); }
    // True while a selection change is sending its deselect and select events.
    bool AlreadySelecting() const { return selecting_; }
    // The old selection gets deselect, the new one select; selecting from inside those
    // handlers is logged as an error and ignored.
    void SetSelectedGameObject(GameObject* selected, BaseEventData* pointer = nullptr);

    BaseInputModule* CurrentInputModule() const { return currentInputModule_.Get(); }
    bool IsFocused() const;

    // Every active and enabled raycaster's hits for the pointer, sorted nearest first: by
    // raycaster priority, then the event camera's depth (higher first, before results without
    // a camera), then sorting layer, sorting order and depth (higher first), then distance
    // (nearer first), then the order the raycaster gave.
    void RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& raycastResults);
    // Whether the active module's record of the pointer is over an object; by default the
    // left mouse button's.
    bool IsPointerOverGameObject(int pointerId = -1) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UIFrame;

    void Tick();
    std::vector<BaseInputModule*> Modules() const;
    void ChangeModule(BaseInputModule* module);

    Ref<BaseInputModule> currentInputModule_;
    Ref<GameObject> currentSelected_;
    bool selecting_ = false;
};

} // namespace engine
