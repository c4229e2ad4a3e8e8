/*
 * Passes an upgrade row to a field visitor and refreshes its preview multiplier.
 */
#include "game/progression/ReinforcementData.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"

namespace Game {

void ReinforcementData::Fields(engine::FieldVisitor& v)
{
    v.Field("Label", Label);
    v.Field("Id", Id);
    v.Field("BasePrice", BasePrice);
    v.Field("CostMultiplier", CostMultiplier);
    v.Field("CostExponent", CostExponent);
    v.Field("ReinforcementMultiplier", ReinforcementMultiplier);
    v.Field("_debugLevel", _debugLevel);
    v.Field("_debugMultiplier", _debugMultiplier);
}

// Growth compounds per level: about 1.02 at level 3 gives 1.0612, and level 0 gives 1.
void ReinforcementData::OnValidate() { _debugMultiplier = std::pow(ReinforcementMultiplier, _debugLevel); }

} // namespace Game
