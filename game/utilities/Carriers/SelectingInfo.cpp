/*
 * Gives one 3D position for a grabbed body, whichever physics holds it.
 */
#include "game/utilities/Carriers/SelectingInfo.h"

#include "engine/core/Vector2.h"

namespace Carriers {

engine::Vector3 SelectingInfo::MovableAnchorPosition() const
{
    if (MovableAnchor.IsAlive()) {
        return MovableAnchor->Position();
    }
    // Reached without a living 3D anchor, so the 2D one must be set.
    const engine::Vector2 position = MovableAnchor2D->Position();
    return {position.x, position.y, 0.0f};
}

} // namespace Carriers
