/*
 * Holds plain data with defaults, which a visitor can walk through Fields and
 * DestructibleVoxelRagdoll adjusts before passing a pointer to its skinned mesh. Nothing here
 * checks ranges, so the minimum and maximum pairs must be kept in order by whoever fills them.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/render/Material.h"
#include "game/behaviours/PseudoPhysicsParameters.h"

namespace Game {

// The settings every part of one body shares.
class DestructibleVoxelPartsAttributes {
public:
    std::string TagName = "Untagged";
    std::int32_t LayerId = 0;
    float Mass = 1.0f;
    float Drag = 0.0f;
    float AngularDrag = 0.05f;
    // By default the collider is a trigger while the part is attached and solid once it has come
    // off.
    bool ColliderTriggerWhenAliving = true;
    bool ColliderTriggerWhenDestructed = false;
    bool PseudoPhysicsEnabled = true;
    Utilities::PseudoPhysicsParameters PseudoPhysicsParameters;
    // From here on the bare name Material means this field inside the class, so the type must be
    // written engine::Material, as TrailMaterial does.
    std::shared_ptr<engine::Material> Material;
    double HitPoint = 100.0;
    bool EnabledAutoHiddenWhenDestructed = true;
    float AutoHiddenDurationWhenDestructed = 4.0f;
    float CheckableSameLineDuration = 1.0f;
    bool EnabledAutoDestructWhenEmptyNearestParts = true;
    float AutoDestructRateEmptyNearestParts = 0.0f;
    float AutoDestructIntervalWhenEmptyNearestParts = 0.1f;
    bool AllowReceiveDamage = true;
    bool UseSelfCollider = false;
    bool EnabledAdsorption = false;
    float AdsorptionMinInterval = 0.8f;
    float AdsorptionMaxInterval = 1.5f;
    float AdsorptionMoveMinDuration = 0.8f;
    float AdsorptionMoveMaxDuration = 1.5f;
    float AdsorptionForceMultiplier = 100.0f;
    float EnabledAdsorptionForceThreshold = 2.0f;
    float EnabledAdsorptionDistanceThreshold = 2.0f;
    bool HidePartsWhenAdsorpted = true;
    std::shared_ptr<engine::Material> TrailMaterial;
    float TrailStartWidth = 0.1f;
    float TrailEndWidth = 0.1f;
    float TrailAliveTime = 0.1f;
    float TrailMinVertexPosition = 1.0f;

    void Fields(engine::FieldVisitor& v);
};

} // namespace Game
