#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Mesh.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "game/voxel/Cubrit/CbInt3.h"

namespace Cubrit {

// One voxel of a separate-voxels result, drawing its own copy of the voxel mesh.
class Voxel : public engine::Behaviour {
public:
    CbInt3 GridIndices;
    engine::Ref<engine::Transform> ParentTransform;
    // Every vertex's UV; the first is the voxel's own.
    std::vector<engine::Vector2> Uvs;

    // Takes mesh's vertices, normals and triangles, paints every vertex with uv and shows the copy.
    void UpdateVoxel(const engine::Mesh& mesh, const engine::Vector2& uv);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::Mesh> m_mesh;
};

} // namespace Cubrit
