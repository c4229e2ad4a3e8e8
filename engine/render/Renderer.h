#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Matrix4x4.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ShadowCastingMode.h"

#include <memory>
#include <vector>

namespace engine {

class Material;
class Mesh;

// Draws a mesh of its object's with one material a sub-mesh (sub-meshes past the last
// material are not drawn). The render pipeline draws every renderer that is active and enabled.
class Renderer : public Behaviour {
public:
    // Off: its opaque materials cast no shadow (transparent ones never do).
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;

    // The first material, or null.
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // The first material as this renderer's own: on first access it is replaced by a copy,
    // which later calls return, so changing it changes no other renderer. Null when there
    // is no material.
    std::shared_ptr<Material> GetMaterial();
    // Draws with material as its own first material.
    void SetMaterial(std::shared_ptr<Material> material);
    // Every material as its own, as GetMaterial does for the first.
    std::vector<std::shared_ptr<Material>> GetMaterials();

    // Values drawn over the materials' own for this renderer alone. Get copies them out,
    // Set copies them in; an empty block takes the override away.
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = propertyBlock_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
    bool HasPropertyBlock() const { return !propertyBlock_.IsEmpty(); }
    const MaterialPropertyBlock& PropertyBlock() const { return propertyBlock_; }

    // The world-space box around what it draws (the mesh's bounds carried through the
    // object's transform); empty at the object's position when it draws nothing.
    virtual Bounds GetBounds() const;

    // What it draws, or null.
    virtual const Mesh* RenderedMesh() const = 0;

    // The renderers that are active and enabled, in the order they became so.
    static const std::vector<Renderer*>& EnabledRenderers();

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The world-space box around a local box carried through localToWorld.
    static Bounds WorldBounds(const Matrix4x4& localToWorld, const Bounds& local);

private:
    std::shared_ptr<Material> OwnMaterial(std::size_t slot);
    // Materials read or cloned in through the fields are shared ones until copied.
    void MatchOwnershipToMaterials();

    std::vector<std::shared_ptr<Material>> materials_;
    // Which slots hold this renderer's own copy.
    std::vector<bool> ownsMaterial_;
    MaterialPropertyBlock propertyBlock_;
};

} // namespace engine
