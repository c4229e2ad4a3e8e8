/*
 * Turns one voxelizer voxel into an object that can be held still and later released into physics.
 * Prepare gathers the components and stores the mesh, and Awake puts that mesh on the filter and
 * the voxel's UV on the renderer. ManualStart then stores the shared attributes and freezes the
 * body. Destruct undoes the freeze and moves the object under the physics parent from those
 * attributes, so ManualStart has to come first.
 */
#include "game/voxel/DestructibleVoxel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vector4.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

namespace {

// Reuses a component already on the object, so repeated calls to Prepare don't stack up colliders
// or rigidbodies.
template <class T>
T* GetOrAdd(engine::GameObject* object)
{
    T* component = object->GetComponent<T>();
    return component != nullptr ? component : object->AddComponent<T>();
}

} // namespace

void DestructibleVoxel::Awake()
{
    if (engine::MeshFilter* filter = _meshFilter.Get()) {
        if (_voxelMesh == nullptr) {
            Utilities::LoggerProxy::LogError("[DestructibleVoxel.Awake] " + GetGameObject()->Name() +
                                             ": _voxelMesh holds none");
        }
        filter->SetSharedMesh(_voxelMesh);
    }
    engine::MeshRenderer* renderer = _meshRenderer.Get();
    if (renderer == nullptr) {
        return;
    }
    const Cubrit::Voxel* voxel = _voxel.Get();
    // Only the first UV is used, widened to four components: (0.25, 0.5) becomes (0.25, 0.5, 0,
    // 0). Without a voxel or UVs it stays all zero.
    engine::Vector4 uv(0.0f, 0.0f, 0.0f, 0.0f);
    if (voxel != nullptr && !voxel->Uvs.empty()) {
        uv = engine::Vector4(voxel->Uvs.front().x, voxel->Uvs.front().y, 0.0f, 0.0f);
    }
    engine::MaterialPropertyBlock block;
    // The block is read before it is changed, so other properties already set on this renderer are
    // kept.
    renderer->GetPropertyBlock(block);
    block.SetVector(VOXEL_UV_PROPERTY, uv);
    renderer->SetPropertyBlock(block);
}

void DestructibleVoxel::Prepare(Cubrit::Voxel* voxel, std::shared_ptr<engine::Mesh> voxelMesh,
                                std::shared_ptr<engine::Material> material)
{
    _voxel = voxel;
    _voxelMesh = std::move(voxelMesh);
    engine::GameObject* object = GetGameObject();
    _meshFilter = object->GetComponentInChildren<engine::MeshFilter>(true);
    _meshRenderer = object->GetComponentInChildren<engine::MeshRenderer>(true);
    _boxCollider = GetOrAdd<engine::BoxCollider>(object);
    _rigidbody = GetOrAdd<engine::Rigidbody>(object);
    if (engine::MeshRenderer* renderer = _meshRenderer.Get()) {
        renderer->SetSharedMaterial(std::move(material));
    }
}

void DestructibleVoxel::ManualStart(const DestructibleVoxelAttributes& attributes)
{
    _destructibleVoxelAttributes = attributes;
    EnabledPhysics(false);
}

// The three switches move together: true means gravity on, not kinematic and a solid collider;
// false means no gravity, kinematic and a trigger. A missing body or collider is skipped.
void DestructibleVoxel::EnabledPhysics(bool enabled)
{
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetUseGravity(enabled);
        body->SetIsKinematic(!enabled);
    }
    if (engine::BoxCollider* collider = _boxCollider.Get()) {
        collider->SetIsTrigger(!enabled);
    }
}

void DestructibleVoxel::Destruct()
{
    GetGameObject()->SetTag("Untagged");
    EnabledPhysics(true);
    GetTransform()->SetParent(_destructibleVoxelAttributes.PhysicsParent.Get());
}

// Gives the renderer's shared material, or null when there is no renderer.
std::shared_ptr<engine::Material> DestructibleVoxel::Material() const
{
    const engine::MeshRenderer* renderer = _meshRenderer.Get();
    return renderer != nullptr ? renderer->SharedMaterial() : nullptr;
}

std::shared_ptr<engine::Mesh> DestructibleVoxel::Mesh() const
{
    const engine::MeshFilter* filter = _meshFilter.Get();
    return filter != nullptr ? filter->SharedMesh() : nullptr;
}

Cubrit::CbInt3 DestructibleVoxel::GridIndices() const
{
    const Cubrit::Voxel* voxel = _voxel.Get();
    return voxel != nullptr ? voxel->GridIndices : Cubrit::CbInt3();
}

void DestructibleVoxel::Fields(engine::FieldVisitor& v)
{
    v.Field("_voxel", _voxel);
    v.Field("_meshFilter", _meshFilter);
    v.Field("_meshRenderer", _meshRenderer);
    v.Field("_rigidbody", _rigidbody);
    v.Field("_boxCollider", _boxCollider);
    v.Field("ApertureFaceDirections", ApertureFaceDirections);
    v.Field("_voxelMesh", _voxelMesh);
    v.Field("_destructibleVoxelAttributes", _destructibleVoxelAttributes);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::DestructibleVoxel);
