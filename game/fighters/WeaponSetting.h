#pragma once

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/fighters/IKTargetController.h"
#include "game/fighters/WeaponBase.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"

namespace Game {

// One weapon slot of a fighter: the joint it hangs from, where an instance is placed, and a
// template or a weapon already placed in the fighter.
class WeaponSetting {
public:
    engine::Ref<ActiveRagdoll::ActiveRagdollJoint> ConstraintJoint;
    engine::Ref<engine::Transform> SpawnAnchor;
    // Authored data that nothing reads.
    engine::Ref<engine::Transform> ViewPlaceAnchor;
    std::string WeaponId;
    engine::Ref<Game::WeaponBase> WeaponPrefab;
    engine::Ref<Game::WeaponBase> WeaponPlaced;
    // Authored data that nothing reads.
    engine::Ref<Game::IKTargetController> IKTargetController;
    bool AllowAttack = true;

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("ConstraintJoint", ConstraintJoint);
        v.Field("SpawnAnchor", SpawnAnchor);
        v.Field("ViewPlaceAnchor", ViewPlaceAnchor);
        v.Field("WeaponId", WeaponId);
        v.Field("WeaponPrefab", WeaponPrefab);
        v.Field("WeaponPlaced", WeaponPlaced);
        v.Field("IKTargetController", IKTargetController);
        v.Field("AllowAttack", AllowAttack);
    }
};

} // namespace Game
