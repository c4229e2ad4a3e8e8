/*
 * Keeps a list of points and turns it into a ribbon mesh only when something has changed. Edits
 * store their value and raise a flag; ManualUpdate lowers it and has LineMeshGenerator build the
 * lists that are moved into the mesh. ManualStart must run first, since it creates that mesh.
 */
#include "game/behaviours/LineMesh/LineMeshRenderer.h"

#include <cstdint>
#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vector2.h"
#include "game/behaviours/LineMesh/LineMeshGenerator.h"

namespace Game {

void LineMeshRenderer::ManualStart()
{
    mesh = std::make_shared<engine::Mesh>();
    mesh->MarkDynamic();
    meshFilter->SetSharedMesh(mesh);
    currentWidth = width;
    dirty = true;
}

void LineMeshRenderer::ManualUpdate(const engine::Vector3& viewVector)
{
    if (!dirty) {
        return;
    }
    mesh->Clear();
    dirty = false;
    // The mesh is already empty here, so a line cut below two points vanishes instead of keeping
    // its last ribbon, and Generate gets the two points it needs.
    if (points.size() < 2) {
        return;
    }
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uvs;
    std::vector<std::int32_t> indices;
    LineMeshGenerator::Generate(vertices, uvs, indices, points, currentWidth, viewVector);
    mesh->SetVertices(std::move(vertices));
    mesh->SetUv(std::move(uvs));
    mesh->SetTriangles(std::move(indices), 0);
    mesh->RecalculateBounds();
}

void LineMeshRenderer::AddPoint(const engine::Vector3& point)
{
    points.push_back(point);
    dirty = true;
}

void LineMeshRenderer::SetPoints(std::vector<engine::Vector3> newPoints)
{
    points = std::move(newPoints);
    dirty = true;
}

void LineMeshRenderer::ClearPoints()
{
    points.clear();
    dirty = true;
}

void LineMeshRenderer::SetWidth(float value)
{
    currentWidth = value;
    dirty = true;
}

void LineMeshRenderer::Fields(engine::FieldVisitor& v)
{
    v.Field("points", points);
    v.Field("width", width);
    v.Field("meshFilter", meshFilter);
    v.Field("meshRenderer", meshRenderer);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::LineMeshRenderer);
