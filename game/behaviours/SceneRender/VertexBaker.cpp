/*
 * Draws the mesh of a mesh filter into a texture that is made on the first bake and reused
 * afterwards. Initialize and Update decide from the serialized flags whether to call Bake, which
 * can also be called directly. Bake makes sure of the target first and draws only if there is a
 * mesh, so the texture can exist without holding a bake yet. A debug renderer, if assigned, shows
 * the result.
 */
#include "game/behaviours/SceneRender/VertexBaker.h"

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Mesh.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace Utilities {

void VertexBaker::Initialize(engine::MeshFilter* meshFilter)
{
    // Null keeps the filter that is already assigned.
    if (meshFilter != nullptr) {
        _meshFilter = meshFilter;
    }
    // The awake flag is acted on here, so that bake waits until the owner calls Initialize.
    if (_bakeOnAwake) {
        Bake();
    }
}

void VertexBaker::Update()
{
    if (_bakeOnUpdate) {
        Bake();
    }
}

void VertexBaker::OnDestroy()
{
    if (_destPositionBakerRenderTarget != nullptr) {
        _destPositionBakerRenderTarget->Release();
    }
}

engine::Matrix4x4 VertexBaker::MeshWorldMatrix() const { return _meshFilter->GetTransform()->LocalToWorldMatrix(); }

void VertexBaker::Bake()
{
    // The size is fixed at this point; changing _resolution later does not alter an existing
    // target.
    if (_destPositionBakerRenderTarget == nullptr) {
        PrepareTarget();
    }
    if (_meshFilter.IsAlive() && _meshFilter->SharedMesh() != nullptr) {
        DrawMesh();
    }
}

void VertexBaker::PrepareTarget()
{
    _destPositionBakerRenderTarget = std::make_shared<engine::RenderTexture>(
        _resolution.x, _resolution.y, 0, engine::RenderTextureFormat::RGBAHalf);
    if (_debugMeshRenderer.IsAlive() && _debugBakerMaterial == nullptr && _debugMeshRenderer->SharedMaterial()) {
        // Works on a copy, so other objects sharing the material keep their own base map.
        _debugBakerMaterial = std::make_shared<engine::Material>(*_debugMeshRenderer->SharedMaterial());
        _debugBakerMaterial->SetTexture("_BaseMap", _destPositionBakerRenderTarget);
        _debugMeshRenderer->SetMaterial(_debugBakerMaterial);
    }
}

void VertexBaker::DrawMesh()
{
    if (_positionBakerMaterial == nullptr) {
        _positionBakerMaterial = std::make_shared<engine::Material>(_positionBakerShader);
    }
    const std::shared_ptr<engine::Mesh>& mesh = _meshFilter->SharedMesh();
    engine::CommandBuffer commands;
    // Identity matrices leave the baker shader's positions untouched by any camera.
    commands.SetViewProjectionMatrices(engine::Matrix4x4::identity, engine::Matrix4x4::identity);
    commands.SetRenderTarget(_destPositionBakerRenderTarget);
    commands.ClearRenderTarget(true, true, engine::Color(0, 0, 0, 1));
    // The submeshes go into the same target after a single clear, so together they fill one
    // texture.
    for (int i = 0; i < mesh->SubMeshCount(); ++i) {
        commands.DrawMesh(mesh, MeshWorldMatrix(), _positionBakerMaterial, i);
    }
    engine::Graphics::ExecuteCommandBuffer(commands);
}

void VertexBaker::Fields(engine::FieldVisitor& v)
{
    v.Field("_meshFilter", _meshFilter);
    v.Field("_positionBakerShader", _positionBakerShader);
    v.Field("_resolution", _resolution);
    v.Field("_bakeOnAwake", _bakeOnAwake);
    v.Field("_bakeOnUpdate", _bakeOnUpdate);
    v.Field("_debugMeshRenderer", _debugMeshRenderer);
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::VertexBaker);
