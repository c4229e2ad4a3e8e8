/*
 * Tracks the change of pressed object and finds the cameras behind the stored raycasts, giving
 * null when a raycaster is gone.
 */
#include "engine/ui/PointerEventData.h"

#include "engine/core/GameObject.h"
#include "engine/ui/BaseRaycaster.h"

namespace engine {

PointerEventData::PointerEventData(EventSystem* eventSystem) : BaseEventData(eventSystem) {}

void PointerEventData::SetPointerPress(GameObject* pressed)
{
    // Setting the same object again must not overwrite lastPress_ with it. Going from A to null
    // makes A the last press.
    if (pointerPress_ == Ref<GameObject>(pressed)) {
        return;
    }
    lastPress_ = pointerPress_;
    pointerPress_ = pressed;
}

Camera* PointerEventData::EnterEventCamera() const
{
    const BaseRaycaster* module = pointerCurrentRaycast.module.Get();
    return module != nullptr ? module->EventCamera() : nullptr;
}

Camera* PointerEventData::PressEventCamera() const
{
    const BaseRaycaster* module = pointerPressRaycast.module.Get();
    return module != nullptr ? module->EventCamera() : nullptr;
}

} // namespace engine
