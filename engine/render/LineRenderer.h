#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/ViewDependentRenderer.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

// Draws a polyline through its positions as a strip that faces each camera, with its first
// material. Width and colour run from the start values at the first position to the end
// values at the last, by distance along the line; the width is in world units, times the
// multiplier. Fewer than two distinct positions draw nothing.
class LineRenderer : public ViewDependentRenderer {
public:
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white;
    Color endColor = Color::white;
    // True: the positions are in the world; false: in the object's own space, so they move with it.
    bool useWorldSpace = true;

    LineRenderer();

    void Fields(FieldVisitor& v) override;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Positions added at the end start at the origin; a negative count is taken as zero.
    void SetPositionCount(int count);
    // An index outside 0..positionCount-1 is logged as an error and changes nothing (reads zero).
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    // The first positions, as many as both the line and the span hold; the count stays.
    void SetPositions(std::span<const Vector3> positions);
    // Copies the first positions into the span, as many as both hold, and says how many.
    int GetPositions(std::span<Vector3> positions) const;

    // Null while there is nothing to draw.
    const Mesh* RenderedMesh() const override;
    void PrepareForView(const CameraView& view) override;

private:
    bool HasIndex(int index, const char* operation) const;

    std::vector<Vector3> positions_;
    std::shared_ptr<Mesh> mesh_;
    bool hasMesh_ = false;
};

} // namespace engine
