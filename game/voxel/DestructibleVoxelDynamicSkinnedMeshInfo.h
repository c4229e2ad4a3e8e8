#pragma once

#include <memory>

#include "engine/core/DataAsset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Mesh.h"

namespace Game {

// One pre-generated body mesh kept as a data asset.
class DestructibleVoxelDynamicSkinnedMeshInfo : public engine::DataAsset {
public:
    std::shared_ptr<engine::Mesh> Mesh;

    void Fields(engine::FieldVisitor& v) override { v.Field("Mesh", Mesh); }
};

} // namespace Game
