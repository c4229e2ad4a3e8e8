#pragma once

#include "engine/core/FieldVisitor.h"

namespace Game {

// The fight-label switches of the level table. UIManager knows it as
// UIManager::BattleUIBehaviour.
struct BattleUIBehaviour {
    bool IsShownYouLabel = false;
    // The damage numbers and the fighters' level labels.
    bool IsShownDamageAnnotation = false;

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("IsShownYouLabel", IsShownYouLabel);
        v.Field("IsShownDamageAnnotation", IsShownDamageAnnotation);
    }
};

} // namespace Game
