#include "game/voxel/DestructibleVoxelBoneSplitterList.h"

#include "game/voxel/DestructibleVoxelBone.h"

namespace Game {

// Out of line so the header needs only the bone's forward declaration.
void DestructibleVoxelBoneSplitterList::Fields(engine::FieldVisitor& v) { v.Field("ConsiderBones", ConsiderBones); }

} // namespace Game
