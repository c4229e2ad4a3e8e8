/*
 * Hands each setting of the attributes class to a field visitor under a text name. The names are
 * plain strings that the compiler does not compare with the members, so a renamed member keeps its
 * old name here until both are edited. A new member has to be added as well, or the visitor never
 * meets it.
 */
#include "game/voxel/DestructibleVoxelPartsAttributes.h"

namespace Game {

void DestructibleVoxelPartsAttributes::Fields(engine::FieldVisitor& v)
{
    v.Field("TagName", TagName);
    v.Field("LayerId", LayerId);
    v.Field("Mass", Mass);
    v.Field("Drag", Drag);
    v.Field("AngularDrag", AngularDrag);
    v.Field("ColliderTriggerWhenAliving", ColliderTriggerWhenAliving);
    v.Field("ColliderTriggerWhenDestructed", ColliderTriggerWhenDestructed);
    // DestructibleVoxelRagdoll replaces this value, the parameters below and UseSelfCollider from
    // its arguments during Initialize, so what is set here does not survive that call.
    v.Field("PseudoPhysicsEnabled", PseudoPhysicsEnabled);
    v.Field("PseudoPhysicsParameters", PseudoPhysicsParameters);
    // The ragdoll keeps this material when its arguments bring none.
    v.Field("Material", Material);
    v.Field("HitPoint", HitPoint);
    v.Field("EnabledAutoHiddenWhenDestructed", EnabledAutoHiddenWhenDestructed);
    v.Field("AutoHiddenDurationWhenDestructed", AutoHiddenDurationWhenDestructed);
    v.Field("CheckableSameLineDuration", CheckableSameLineDuration);
    v.Field("EnabledAutoDestructWhenEmptyNearestParts", EnabledAutoDestructWhenEmptyNearestParts);
    v.Field("AutoDestructRateEmptyNearestParts", AutoDestructRateEmptyNearestParts);
    v.Field("AutoDestructIntervalWhenEmptyNearestParts", AutoDestructIntervalWhenEmptyNearestParts);
    v.Field("AllowReceiveDamage", AllowReceiveDamage);
    v.Field("UseSelfCollider", UseSelfCollider);
    v.Field("EnabledAdsorption", EnabledAdsorption);
    v.Field("AdsorptionMinInterval", AdsorptionMinInterval);
    v.Field("AdsorptionMaxInterval", AdsorptionMaxInterval);
    v.Field("AdsorptionMoveMinDuration", AdsorptionMoveMinDuration);
    v.Field("AdsorptionMoveMaxDuration", AdsorptionMoveMaxDuration);
    v.Field("AdsorptionForceMultiplier", AdsorptionForceMultiplier);
    v.Field("EnabledAdsorptionForceThreshold", EnabledAdsorptionForceThreshold);
    v.Field("EnabledAdsorptionDistanceThreshold", EnabledAdsorptionDistanceThreshold);
    v.Field("HidePartsWhenAdsorpted", HidePartsWhenAdsorpted);
    v.Field("TrailMaterial", TrailMaterial);
    v.Field("TrailStartWidth", TrailStartWidth);
    v.Field("TrailEndWidth", TrailEndWidth);
    v.Field("TrailAliveTime", TrailAliveTime);
    v.Field("TrailMinVertexPosition", TrailMinVertexPosition);
}

} // namespace Game
