/*
 * Ties a weapon id to a shared AI asset, which the enemy's AI asset searches by id.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/FieldVisitor.h"

namespace Game {

// A declaration is enough here, as the asset is only passed on by pointer.
class AIControllerWeaponBehaviourScriptableObject;

// The AI used while the enemy holds one weapon.
class AIControllerWeaponBehaviourPair {
public:
    const std::string& WeaponId() const { return _weaponId; }
    // Null if no asset is assigned; GetWeaponBehaviour then uses its default.
    AIControllerWeaponBehaviourScriptableObject* AIControllerWeaponBehaviour() const
    {
        return _aiControllerWeaponBehaviour.get();
    }

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("_weaponId", _weaponId);
        v.Field("_aiControllerWeaponBehaviour", _aiControllerWeaponBehaviour);
    }

private:
    std::string _weaponId;
    std::shared_ptr<AIControllerWeaponBehaviourScriptableObject> _aiControllerWeaponBehaviour;
};

} // namespace Game
