#pragma once

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace Game {

class DestructibleVoxelBone;

// A group of bones that the body's same-line check walks.
class DestructibleVoxelBoneSplitterList {
public:
    std::vector<engine::Ref<DestructibleVoxelBone>> ConsiderBones;

    void Fields(engine::FieldVisitor& v);
};

} // namespace Game
