#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class Mesh;
}

namespace Game {

// The drawn copy of one voxel part in a separate ragdoll view; its two static operations
// write the damage shader values every part and head use.
class DestructibleVoxelRagdollPartsView : public engine::Behaviour {
public:
    static void UpdateDamageView(engine::Material& material, float rate);
    static void UpdateReceiveDamageShockView(engine::Material& material, const engine::Color& color, float rate);

    void SetParent(engine::Transform* parent);
    void SetMaterial(std::shared_ptr<engine::Material> material);
    void SetVisibility(bool visible);
    void DisableStaticRenderer();
    const std::shared_ptr<engine::Mesh>& GetMeshForRead() const;
    void TryCacheMaterialInstance();
    void UpdateDamageView(float rate);
    void UpdateReceiveDamageShockView(const engine::Color& color, float rate);

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::Transform> _syncTargetTransform;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::Ref<engine::MeshFilter> _meshFilter;
    std::shared_ptr<engine::Material> _materialInstance;
};

} // namespace Game
