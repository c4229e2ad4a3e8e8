#pragma once

#include "engine/core/Vector3.h"

namespace engine {
class GraphicRaycaster;
}

namespace Game {

// Whether a screen position lies over the UI.
class EventSystemsUtilities {
public:
    // Asks every raycaster of the current event system; throws ProgrammingError without one.
    static bool IsHitGUI(const engine::Vector3& inputPosition);
    // Asks only the given raycaster; throws ProgrammingError without one.
    static bool IsHitGUI(engine::GraphicRaycaster* graphicRaycaster, const engine::Vector3& inputPosition);
};

} // namespace Game
