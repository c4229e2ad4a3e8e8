/*
 * Bundles what a run reads from the source object: its pose, mesh, materials and renderers.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Cubrit {

// The object being voxelized.
class CbSource {
public:
    engine::Ref<engine::Transform> transform;
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<std::shared_ptr<engine::Material>> materials;
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    // When this is set, mesh and materials come from it, and meshFilter and meshRenderer stay
    // empty.
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
};

} // namespace Cubrit
