#pragma once

#include <memory>
#include <vector>

#include "engine/ui/BaseEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class EventSystem;
class GameObject;
class PointerEventData;

// Turns the frame's input into events, placed on the event system's object. Each frame the
// event system calls UpdateModule on all its modules, chooses the active one (see
// EventSystem), calls ActivateModule and DeactivateModule on a change, then Process on the
// active one.
class BaseInputModule : public UIBehaviour {
public:
    virtual void Process() = 0;
    virtual bool IsModuleSupported() { return true; }
    virtual bool ShouldActivateModule() { return IsActiveAndEnabled(); }
    virtual void ActivateModule() {}
    virtual void DeactivateModule() {}
    virtual void UpdateModule() {}
    virtual bool IsPointerOverGameObject(int pointerId);
    // Higher goes first when the event system looks for its active module; 0 unless overridden.
    virtual int Priority() const { return 0; }

    EventSystem* GetEventSystem() const;

protected:
    // The first result whose object is alive, or an empty one.
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& candidates);
    // The nearest object that both are at or below, or null.
    static GameObject* FindCommonRoot(GameObject* a, GameObject* b);
    // Sends exit to what the pointer leaves and enter to what it comes over, up to their
    // common root, and keeps the hovered list; a null target leaves everything.
    void HandlePointerExitAndEnter(PointerEventData& pointer, GameObject* newEnterTarget);
    // A fresh, unused record for events without a pointer.
    BaseEventData& GetBaseEventData();

    std::vector<RaycastResult> raycastResultCache;

private:
    std::unique_ptr<BaseEventData> baseEventData_;
};

} // namespace engine
