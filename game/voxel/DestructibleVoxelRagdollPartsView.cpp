/*
 * Writes damage values into materials and controls the renderer of one drawn part. The static
 * setters write to whatever material they are given; the instance versions first fetch the part's
 * material from its renderer and then pass it to the static ones. The renderer and filter
 * references may be empty, and each use checks for that, so a part without them is skipped
 * quietly.
 */
#include "game/voxel/DestructibleVoxelRagdollPartsView.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

namespace {
// Returned by reference when there is no mesh filter, so it has to outlive the call; a local would
// dangle.
const std::shared_ptr<engine::Mesh> noMesh;
}

void DestructibleVoxelRagdollPartsView::UpdateDamageView(engine::Material& material, float rate)
{
    material.SetFloat("_HitPointRate", rate);
}

void DestructibleVoxelRagdollPartsView::UpdateReceiveDamageShockView(engine::Material& material,
                                                                     const engine::Color& color, float rate)
{
    material.SetColor("_ReceiveDamageShockEmissionColor", color);
    material.SetFloat("_ReceiveDamageShockEmissionRate", rate);
}

void DestructibleVoxelRagdollPartsView::SetParent(engine::Transform* parent) { GetTransform()->SetParent(parent); }

void DestructibleVoxelRagdollPartsView::SetMaterial(std::shared_ptr<engine::Material> material)
{
    if (engine::MeshRenderer* renderer = _meshRenderer.Get()) {
        renderer->SetSharedMaterial(std::move(material));
    }
}

void DestructibleVoxelRagdollPartsView::SetVisibility(bool visible)
{
    if (engine::MeshRenderer* renderer = _meshRenderer.Get()) {
        renderer->SetEnabled(visible);
    }
}

void DestructibleVoxelRagdollPartsView::DisableStaticRenderer() { SetVisibility(false); }

const std::shared_ptr<engine::Mesh>& DestructibleVoxelRagdollPartsView::GetMeshForRead() const
{
    const engine::MeshFilter* filter = _meshFilter.Get();
    return filter != nullptr ? filter->SharedMesh() : noMesh;
}

// The first material fetched is kept for later updates. Without a renderer the cache stays null
// and the next damage update tries again.
void DestructibleVoxelRagdollPartsView::TryCacheMaterialInstance()
{
    engine::MeshRenderer* renderer = _meshRenderer.Get();
    if (_materialInstance == nullptr && renderer != nullptr) {
        _materialInstance = renderer->GetMaterial();
    }
}

void DestructibleVoxelRagdollPartsView::UpdateDamageView(float rate)
{
    TryCacheMaterialInstance();
    if (_materialInstance != nullptr) {
        UpdateDamageView(*_materialInstance, rate);
    }
}

void DestructibleVoxelRagdollPartsView::UpdateReceiveDamageShockView(const engine::Color& color, float rate)
{
    TryCacheMaterialInstance();
    if (_materialInstance != nullptr) {
        UpdateReceiveDamageShockView(*_materialInstance, color, rate);
    }
}

void DestructibleVoxelRagdollPartsView::Fields(engine::FieldVisitor& v)
{
    v.Field("_syncTargetTransform", _syncTargetTransform);
    v.Field("_meshRenderer", _meshRenderer);
    v.Field("_meshFilter", _meshFilter);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::DestructibleVoxelRagdollPartsView);
