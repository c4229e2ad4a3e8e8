/*
 * Keeps a renderer's material slots beside a parallel list of flags saying which slots hold its
 * own copy. The shared setters clear flags, while GetMaterial and GetMaterials go through
 * OwnMaterial, which copies a shared material once and sets its flag. Enabling and disabling add
 * and remove the renderer from the list that EnabledRenderers returns. Bounds come from the
 * rendered mesh, carried into world space.
 */
#include "engine/render/Renderer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Mesh.h"
#include "engine/render/EnabledComponents.h"
#include "engine/render/Material.h"

namespace engine {

std::shared_ptr<Material> Renderer::SharedMaterial() const
{
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    if (materials_.empty()) {
        materials_.resize(1);
    }
    // The flags may be fewer than the materials here, even none, so they are matched before
    // front() is written.
    MatchOwnershipToMaterials();
    materials_.front() = std::move(material);
    ownsMaterial_.front() = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials)
{
    materials_ = std::move(materials);
    ownsMaterial_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::GetMaterial()
{
    return materials_.empty() ? nullptr : OwnMaterial(0);
}

void Renderer::SetMaterial(std::shared_ptr<Material> material)
{
    SetSharedMaterial(std::move(material));
    // Must follow SetSharedMaterial, which makes sure slot 0 exists and clears its flag. With the
    // flag set, GetMaterial returns this very object instead of a copy.
    ownsMaterial_.front() = true;
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials()
{
    std::vector<std::shared_ptr<Material>> own;
    for (std::size_t slot = 0; slot < materials_.size(); ++slot) {
        own.push_back(OwnMaterial(slot));
    }
    return own;
}

Bounds Renderer::GetBounds() const
{
    const Matrix4x4& localToWorld = GetTransform()->LocalToWorldMatrix();
    const Mesh* mesh = RenderedMesh();
    if (mesh == nullptr) {
        return Bounds(localToWorld.MultiplyPoint3x4(Vector3::zero), Vector3::zero);
    }
    return WorldBounds(localToWorld, mesh->GetBounds());
}

Bounds Renderer::WorldBounds(const Matrix4x4& localToWorld, const Bounds& local)
{
    // Starts from the transformed centre, not the origin, so the box never stretches to take in a
    // point outside the mesh's bounds.
    Bounds world(localToWorld.MultiplyPoint3x4(local.center), Vector3::zero);
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of corner picks the sign of one axis: corner 5 (binary 101) gives (1, -1, 1).
        // All eight are needed because a rotation can make any of them the outermost.
        const Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        world.Encapsulate(localToWorld.MultiplyPoint3x4(local.center + Vector3::Scale(local.extents, sign)));
    }
    return world;
}

const std::vector<Renderer*>& Renderer::EnabledRenderers()
{
    return EnabledComponents<Renderer>::Items();
}

void Renderer::OnEnable()
{
    EnabledComponents<Renderer>::Add(this);
}

void Renderer::OnDisable()
{
    EnabledComponents<Renderer>::Remove(this);
}

void Renderer::Fields(FieldVisitor& v) { v.Field("materials", materials_); }

// Existing flags stay and new slots start as shared: one true flag and three materials give true,
// false, false.
void Renderer::MatchOwnershipToMaterials() { ownsMaterial_.resize(materials_.size(), false); }

std::shared_ptr<Material> Renderer::OwnMaterial(std::size_t slot)
{
    MatchOwnershipToMaterials();
    // A null slot stays unowned, so a material that arrives there later through the fields is
    // still copied before it is handed out.
    if (!ownsMaterial_[slot] && materials_[slot] != nullptr) {
        auto copy = std::make_shared<Material>(*materials_[slot]);
        copy->name += " (Instance)";
        materials_[slot] = std::move(copy);
        ownsMaterial_[slot] = true;
    }
    return materials_[slot];
}

} // namespace engine
