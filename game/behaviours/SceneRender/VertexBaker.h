#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2Int.h"

namespace engine {
class Material;
class MeshFilter;
class MeshRenderer;
class RenderTexture;
class Shader;
} // namespace engine

namespace Utilities {

// Renders a mesh's surface into a half-float texture: the position-baker shader places each
// vertex by its texture coordinates and writes its world position as colour.
class VertexBaker : public engine::Behaviour {
public:
    void Initialize(engine::MeshFilter* meshFilter);
    void Bake();

    const std::shared_ptr<engine::RenderTexture>& BakedRenderTexture() const { return _destPositionBakerRenderTarget; }
    engine::Matrix4x4 MeshWorldMatrix() const;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void PrepareTarget();
    void DrawMesh();

    engine::Ref<engine::MeshFilter> _meshFilter;
    std::shared_ptr<engine::Shader> _positionBakerShader;
    std::shared_ptr<engine::RenderTexture> _destPositionBakerRenderTarget;
    engine::Vector2Int _resolution{256, 256};
    bool _bakeOnAwake = false;
    bool _bakeOnUpdate = false;
    engine::Ref<engine::MeshRenderer> _debugMeshRenderer;
    std::shared_ptr<engine::Material> _positionBakerMaterial;
    std::shared_ptr<engine::Material> _debugBakerMaterial;
};

} // namespace Utilities
