#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Mesh.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Game {

// Shows a polyline as a ribbon mesh facing the view vector; the mesh is rebuilt at the next
// ManualUpdate after its points or width change, and only then.
class LineMeshRenderer : public engine::Behaviour {
public:
    std::vector<engine::Vector3> points;
    float width = 1.0f;
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshRenderer> meshRenderer;

    // Gives the filter a new dynamic mesh of its own.
    void ManualStart();
    void ManualUpdate(const engine::Vector3& viewVector);

    int positionCount() const { return static_cast<int>(points.size()); }
    std::vector<engine::Vector3>& GetPoints() { return points; }
    void AddPoint(const engine::Vector3& point);
    void SetPoints(std::vector<engine::Vector3> newPoints);
    void ClearPoints();
    void SetWidth(float value);
    void ResetWidth() { SetWidth(width); }
    void SetEnabled(bool flag) { meshRenderer->SetEnabled(flag); }

    const std::shared_ptr<engine::Mesh>& GetMesh() const { return mesh; }
    float CurrentWidth() const { return currentWidth; }

    void Fields(engine::FieldVisitor& v) override;

private:
    std::shared_ptr<engine::Mesh> mesh;
    float currentWidth = 1.0f;
    bool dirty = false;
};

} // namespace Game
