#pragma once

#include "engine/core/DataAsset.h"

namespace Game {

// Scales all damage of the fighters that use it.
class AttackSettingsScriptableObject : public engine::DataAsset {
public:
    float DamageValueMultiplier() const { return _damageValueMultiplier; }

    void Fields(engine::FieldVisitor& v) override;

private:
    float _damageValueMultiplier = 1.0f;
};

} // namespace Game
