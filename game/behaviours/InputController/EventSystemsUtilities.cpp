/*
 * Tests a screen position against the UI by building pointer event data for it and checking
 * whether a raycast returns any results. One overload goes through the current event system, the
 * other through a single raycaster, and both share the same event setup.
 */
#include "game/behaviours/InputController/EventSystemsUtilities.h"

#include <vector>

#include "engine/core/ProgrammingError.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace Game {

namespace {

// Only x and y are carried over; the position's z plays no part in the test.
engine::PointerEventData PointerAt(const engine::Vector3& inputPosition)
{
    engine::PointerEventData eventData(engine::EventSystem::current());
    eventData.position = {inputPosition.x, inputPosition.y};
    return eventData;
}

} // namespace

bool EventSystemsUtilities::IsHitGUI(const engine::Vector3& inputPosition)
{
    engine::EventSystem* eventSystem = engine::EventSystem::current();
    // Checked before the event data is built, since that reads the current event system too.
    if (eventSystem == nullptr) {
        throw engine::ProgrammingError("[EventSystemsUtilities.IsHitGUI] no current event system");
    }
    engine::PointerEventData eventData = PointerAt(inputPosition);
    std::vector<engine::RaycastResult> results;
    eventSystem->RaycastAll(eventData, results);
    // Any single result counts as a hit, whatever its order or distance.
    return !results.empty();
}

bool EventSystemsUtilities::IsHitGUI(engine::GraphicRaycaster* graphicRaycaster, const engine::Vector3& inputPosition)
{
    if (graphicRaycaster == nullptr) {
        throw engine::ProgrammingError("[EventSystemsUtilities.IsHitGUI] no graphic raycaster");
    }
    engine::PointerEventData eventData = PointerAt(inputPosition);
    std::vector<engine::RaycastResult> results;
    graphicRaycaster->Raycast(eventData, results);
    return !results.empty();
}

} // namespace Game
