#pragma once

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game {

// The authoring form of a bone splitter group: the transforms whose bones it holds.
class DestructibleVoxelBoneTransformSplitterList {
public:
    std::vector<engine::Ref<engine::Transform>> ConsiderBones;

    void Fields(engine::FieldVisitor& v) { v.Field("ConsiderBones", ConsiderBones); }
};

} // namespace Game
