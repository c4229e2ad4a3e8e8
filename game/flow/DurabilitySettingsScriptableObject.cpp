/*
 * Hands the reinforcement rate, the size multiplier and the bone settings to a field visitor, each
 * under the name of its member.
 */
#include "game/flow/DurabilitySettingsScriptableObject.h"

#include "engine/core/FieldVisitor.h"

PENMARROW_REGISTER_DATA_ASSET(Game::DurabilitySettingsScriptableObject);

namespace Game {

void DurabilitySettingsScriptableObject::Fields(engine::FieldVisitor& v)
{
    v.Field("_reinforcementRate", _reinforcementRate);
    v.Field("_characterScaleMultiplierWithReinforcementRate", _characterScaleMultiplierWithReinforcementRate);
    v.Field("_destructibleVoxelBoneSettingsParameters", _destructibleVoxelBoneSettingsParameters);
}

} // namespace Game
