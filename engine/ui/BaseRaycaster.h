#pragma once

#include <climits>
#include <vector>

#include "engine/ui/RaycastResult.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;
class PointerEventData;

// Finds what a pointer hits. Every active and enabled raycaster takes part in the event
// system's RaycastAll.
class BaseRaycaster : public UIBehaviour {
public:
    // Appends its hits for the pointer's position to the list.
    virtual void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) = 0;
    // The camera its hits are seen through; null for screen overlays.
    virtual Camera* EventCamera() const { return nullptr; }
    // A higher priority puts its results first, before cameras or sorting are looked at:
    // overlay canvases use it to lie above everything seen through a camera.
    virtual int SortOrderPriority() const { return INT_MIN; }

    // The active and enabled raycasters, in the order they became so.
    static const std::vector<BaseRaycaster*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
