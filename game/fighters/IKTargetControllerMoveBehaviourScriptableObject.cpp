/*
 * Exposes the authored pitch, yaw and chase settings to the field visitor and registers the type
 * as a data asset.
 */
#include "game/fighters/IKTargetControllerMoveBehaviourScriptableObject.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

// Each string is the name the visitor sees, so renaming one changes what stored data has to match.
void IKTargetControllerMoveBehaviourScriptableObject::Fields(engine::FieldVisitor& v)
{
    v.Field("UsePitchRotation", UsePitchRotation);
    v.Field("FromPitchAngle", FromPitchAngle);
    v.Field("ToPitchAngle", ToPitchAngle);
    v.Field("PitchRotationSpeed", PitchRotationSpeed);
    v.Field("UseYawRotation", UseYawRotation);
    v.Field("FromYawAngle", FromYawAngle);
    v.Field("ToYawAngle", ToYawAngle);
    v.Field("YawRotationSpeed", YawRotationSpeed);
    v.Field("ChaseMultiplier", ChaseMultiplier);
}

} // namespace Game

PENMARROW_REGISTER_DATA_ASSET(Game::IKTargetControllerMoveBehaviourScriptableObject);
