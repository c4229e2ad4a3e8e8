/*
 * Assigns and tests layers by name, looking the name up afresh on each call.
 */
#include "game/voxel/LayerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerNames.h"
#include "game/utilities/LayerUtilities.h"

namespace Game {

void LayerManager::SetLayerDefault(engine::GameObject* gameObject)
{
    gameObject->SetLayer(engine::LayerNames::NameToLayer("Default"));
}

bool LayerManager::IsStageLayerInLayerMask(const engine::GameObject* gameObject)
{
    return Utilities::LayerUtilities::IsLayerInLayerMask(gameObject->Layer(), NameToMask("Stage"));
}

int LayerManager::NameToMask(const char* layerName)
{
    const int layer = engine::LayerNames::NameToLayer(layerName);
    // Layer 8 gives 1 << 8 = 256. A negative index must be caught before the shift, which is
    // undefined for it.
    return layer < 0 ? 0 : static_cast<int>(1u << static_cast<unsigned>(layer));
}

} // namespace Game
