#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Mesh.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/voxel/Cubrit/CbInt3.h"
#include "game/voxel/Cubrit/Voxel.h"
#include "game/voxel/DestructibleVoxelAttributes.h"
#include "game/voxel/VoxelFaceDirection.h"

namespace Game {

// One voxel as an object of its own, made from a voxelizer voxel: it sits still until it is
// destructed, then falls under its group's physics parent.
class DestructibleVoxel : public engine::Behaviour {
public:
    static constexpr const char* VOXEL_UV_PROPERTY = "_VoxelUV";

    // The voxel's open faces, kept from authoring.
    std::vector<VoxelFaceDirection> ApertureFaceDirections;

    void Prepare(Cubrit::Voxel* voxel, std::shared_ptr<engine::Mesh> voxelMesh,
                 std::shared_ptr<engine::Material> material);
    void ManualStart(const DestructibleVoxelAttributes& attributes);
    void EnabledPhysics(bool enabled);
    void Destruct();

    const std::shared_ptr<engine::Mesh>& VoxelMesh() const { return _voxelMesh; }
    Cubrit::Voxel* Voxel() const { return _voxel.Get(); }
    engine::BoxCollider* Collider() const { return _boxCollider.Get(); }
    std::shared_ptr<engine::Material> Material() const;
    engine::Rigidbody* RigidBody() const { return _rigidbody.Get(); }
    std::shared_ptr<engine::Mesh> Mesh() const;
    // The voxelizer voxel's grid coordinate; the origin without one.
    Cubrit::CbInt3 GridIndices() const;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    engine::Ref<Cubrit::Voxel> _voxel;
    engine::Ref<engine::MeshFilter> _meshFilter;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::BoxCollider> _boxCollider;
    std::shared_ptr<engine::Mesh> _voxelMesh;
    DestructibleVoxelAttributes _destructibleVoxelAttributes;
};

} // namespace Game
