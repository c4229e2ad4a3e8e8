#pragma once

#include <memory>
#include <vector>

#include "engine/core/Matrix4x4.h"

namespace engine {

class Mesh;

// One sub-mesh of a mesh to combine, and where it goes.
struct CombineInstance {
    std::shared_ptr<Mesh> mesh;
    int subMeshIndex = 0;
    Matrix4x4 transform = Matrix4x4::identity;
};

// Replaces target's contents with the instances' sub-meshes, in order: each instance adds all
// its mesh's vertices and the triangles of its sub-mesh. With mergeSubMeshes the triangles form
// one sub-mesh, otherwise one per instance. With useMatrices, positions go through each
// instance's transform and normals through its inverse transpose (triangles of a mirroring
// transform are turned round so they still face out). An attribute some instances lack is
// filled for their vertices: white colours, zero normals and texture coordinates. Bone weights
// and bind poses are left out; bounds are recalculated. Instances without a mesh or with a
// sub-mesh their mesh lacks are logged and left out.
void CombineMeshes(Mesh& target, const std::vector<CombineInstance>& combine, bool mergeSubMeshes = true,
                   bool useMatrices = true);

} // namespace engine
