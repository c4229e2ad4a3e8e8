/*
 * Keeps the shared list of raycasters in step with enabling and disabling; All() returns a
 * reference to it, so it can change while a caller loops.
 */
#include "engine/ui/BaseRaycaster.h"

#include "engine/render/EnabledComponents.h"

namespace engine {

const std::vector<BaseRaycaster*>& BaseRaycaster::All() { return EnabledComponents<BaseRaycaster>::Items(); }

void BaseRaycaster::OnEnable()
{
    UIBehaviour::OnEnable();
    EnabledComponents<BaseRaycaster>::Add(this);
}

void BaseRaycaster::OnDisable()
{
    UIBehaviour::OnDisable();
    EnabledComponents<BaseRaycaster>::Remove(this);
}

} // namespace engine
