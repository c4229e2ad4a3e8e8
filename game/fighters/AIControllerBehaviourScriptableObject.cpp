/*
 * Chooses the weapon-specific AI for an enemy, falling back to the default one. The pairs are
 * searched in order, and the result is a raw pointer into behaviours that the asset shares
 * ownership of, so callers must not delete it.
 */
#include "game/fighters/AIControllerBehaviourScriptableObject.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

AIControllerWeaponBehaviourScriptableObject* AIControllerBehaviourScriptableObject::GetWeaponBehaviour(
    const std::string& weaponId) const
{
    if (!weaponId.empty()) {
        for (const AIControllerWeaponBehaviourPair& pair : _weaponBehaviourPairs) {
            if (pair.WeaponId() == weaponId) {
                if (AIControllerWeaponBehaviourScriptableObject* behaviour = pair.AIControllerWeaponBehaviour()) {
                    return behaviour;
                }
                // The first matching id settles the search: if its behaviour is unset, later pairs
                // with the same id are not tried.
                break;
            }
        }
    }
    // May be null when no default is assigned.
    return _defaultWeaponBehaviour.get();
}

void AIControllerBehaviourScriptableObject::Fields(engine::FieldVisitor& v)
{
    v.Field("_defaultWeaponBehaviour", _defaultWeaponBehaviour);
    v.Field("_weaponBehaviourPairs", _weaponBehaviourPairs);
}

} // namespace Game

PENMARROW_REGISTER_DATA_ASSET(Game::AIControllerBehaviourScriptableObject);
