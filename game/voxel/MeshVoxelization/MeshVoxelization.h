#pragma once

#include "engine/core/Component.h"

namespace MeshVoxelization {

// Marks an object whose mesh is prepared as a voxel body.
class MeshVoxelization : public engine::Component {};

} // namespace MeshVoxelization
