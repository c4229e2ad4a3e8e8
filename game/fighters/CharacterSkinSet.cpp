/*
 * Passes a skin's data to a field visitor, each member under the PropName constant from the
 * header, so that code using those constants and the visitor agree on the names.
 */
#include "game/fighters/CharacterSkinSet.h"

#include "engine/ui/Sprite.h"
#include "game/voxel/DestructibleVoxelProxyBlockHead.h"

namespace Game {

// Colours are visited even while the flag that enables them is off, so switching a flag off does
// not drop the colour stored beside it.
void CharacterSkinSet::Fields(engine::FieldVisitor& v)
{
    v.Field(PropNameId, Id);
    v.Field(PropNameHeadPrefab, HeadPrefab);
    v.Field(PropNamePrimaryColor, PrimaryColor);
    v.Field(PropNameSecondaryColorEnabled, SecondaryColorEnabled);
    v.Field(PropNameSecondaryColor, SecondaryColor);
    v.Field(PropNameManualEmissionColorBaseEnabled, ManualEmissionColorBaseEnabled);
    v.Field(PropNameEmissionColorBase, EmissionColorBase);
    v.Field(PropNameManualInnerColorEnabled, ManualInnerColorEnabled);
    v.Field(PropNamePrimaryInnerColor, PrimaryInnerColor);
    v.Field(PropNameSecondaryInnerColor, SecondaryInnerColor);
    v.Field(PropNameManualDamageParticleColorEnabled, ManualDamageParticleColorEnabled);
    v.Field(PropNameDamageParticleColor, DamageParticleColor);
    v.Field(PropNameUnlockThumbnail, UnlockThumbnail);
    v.Field(PropNameUnlockThumbnailPlaneFace, UnlockThumbnailPlaneFace);
    v.Field(PropNameUnlockThumbnailNoFace, UnlockThumbnailNoFace);
}

} // namespace Game
