#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "game/fighters/AIControllerWeaponBehaviourPair.h"
#include "game/fighters/AIControllerWeaponBehaviourScriptableObject.h"

namespace Game {

// An enemy's whole AI: one weapon behaviour per weapon id, and a default.
class AIControllerBehaviourScriptableObject : public engine::DataAsset {
public:
    // The first pair with exactly this id, or the default for an empty id, no pair or a pair
    // without a behaviour.
    AIControllerWeaponBehaviourScriptableObject* GetWeaponBehaviour(const std::string& weaponId) const;

    void Fields(engine::FieldVisitor& v) override;

private:
    std::shared_ptr<AIControllerWeaponBehaviourScriptableObject> _defaultWeaponBehaviour;
    std::vector<AIControllerWeaponBehaviourPair> _weaponBehaviourPairs;
};

} // namespace Game
