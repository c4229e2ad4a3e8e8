#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/voxel/WeaponAnchorTypes.h"

namespace Game {

// One weapon anchor of a body: the transform a weapon of that kind hangs on.
class WeaponAnchorInfo {
public:
    WeaponAnchorTypes WeaponAnchorType = WeaponAnchorTypes::Spine;
    engine::Ref<engine::Transform> TargetTransform;

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("WeaponAnchorType", WeaponAnchorType);
        v.Field("TargetTransform", TargetTransform);
    }
};

} // namespace Game
