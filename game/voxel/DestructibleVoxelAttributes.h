#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game {

// What the per-voxel objects of one group share.
class DestructibleVoxelAttributes {
public:
    // Where detached voxels go.
    engine::Ref<engine::Transform> PhysicsParent;

    DestructibleVoxelAttributes() = default;
    explicit DestructibleVoxelAttributes(engine::Transform* physicsParent) : PhysicsParent(physicsParent) {}

    void Fields(engine::FieldVisitor& v) { v.Field("PhysicsParent", PhysicsParent); }
};

} // namespace Game
