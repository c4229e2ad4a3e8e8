#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector3Int.h"

namespace Game {

// The grid bounds of a set of voxels.
class VoxelsBounds {
public:
    engine::Vector3Int CoordsMin;
    engine::Vector3Int CoordsMax;
    engine::Vector3 Center;

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("CoordsMin", CoordsMin);
        v.Field("CoordsMax", CoordsMax);
        v.Field("Center", Center);
    }
};

} // namespace Game
