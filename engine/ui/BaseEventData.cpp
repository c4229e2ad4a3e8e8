/*
 * Passes selection and input module requests on to the event system that the record holds. Without
 * an event system the getters return null and SetSelectedObject does nothing.
 */
#include "engine/ui/BaseEventData.h"

#include "engine/ui/EventSystem.h"

namespace engine {

BaseEventData::BaseEventData(EventSystem* eventSystem) : eventSystem_(eventSystem) {}

BaseInputModule* BaseEventData::CurrentInputModule() const
{
    return eventSystem_ ? eventSystem_->CurrentInputModule() : nullptr;
}

GameObject* BaseEventData::SelectedObject() const
{
    return eventSystem_ ? eventSystem_->CurrentSelectedGameObject() : nullptr;
}

void BaseEventData::SetSelectedObject(GameObject* selected)
{
    if (eventSystem_) {
        eventSystem_->SetSelectedGameObject(selected, this);
    }
}

} // namespace engine
