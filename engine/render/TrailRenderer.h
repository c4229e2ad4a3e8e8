#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/ViewDependentRenderer.h"

#include <memory>
#include <vector>

namespace engine {

// Draws the path its object has travelled as a strip that faces each camera, with its first
// material. While emitting, each frame's late step drops a point where the object is once it
// is at least the minimum vertex distance from the last one, and the strip runs from the
// object itself through the points, newest first. A point lives for `time` seconds of game
// time; width and colour run from the start values at the object to the end values at that age.
class TrailRenderer : public ViewDependentRenderer {
public:
    // How long a point lives, in seconds of scaled game time.
    float time = 5.0f;
    float minVertexDistance = 0.1f;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white;
    Color endColor = Color::white;
    // False: no new points, and the strip no longer reaches to the object; the old points age out.
    bool emitting = true;

    TrailRenderer();

    void Fields(FieldVisitor& v) override;

    // Removes every point.
    void Clear() { points_.clear(); }
    // The points dropped and still alive, oldest first.
    int positionCount() const { return static_cast<int>(points_.size()); }
    // An index outside 0..positionCount-1 is logged as an error and reads zero.
    Vector3 GetPosition(int index) const;

    // Null while there is nothing to draw.
    const Mesh* RenderedMesh() const override;
    void PrepareForView(const CameraView& view) override;

protected:
    void LateUpdate() override;

private:
    struct TrailPoint {
        Vector3 position;
        // Game time it was dropped at.
        float time = 0.0f;
    };

    void RemoveExpired(float now);

    std::vector<TrailPoint> points_;
    std::shared_ptr<Mesh> mesh_;
    bool hasMesh_ = false;
};

} // namespace engine
