#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Transform;
} // namespace engine

namespace Utilities {

// The swing trail of a weapon: points dropped at a fixed spacing along the path of the edge's
// midpoint, drawn as bands between the two anchors' width and faded out by age on scaled game
// time. The mesh is rebuilt every frame into buffers made once by Initialize.
class TrailEmitter : public engine::Behaviour {
public:
    struct TrailPointAttribute {
        float EmitStartTime = -std::numeric_limits<float>::infinity();
        engine::Vector3 Position;
        engine::Vector3 Direction;
        engine::Vector3 Right;
        engine::Vector3 Normal;
    };

    // Moves the emitter under parent with an identity local pose; the vertices are world
    // positions, so parent is expected at the identity world transform. A capacity below 2
    // or a spacing that is not positive is logged and leaves the emitter inert.
    void Initialize(engine::Transform* parent);
    void ManualUpdate();
    void DestroySelf();

    const std::vector<TrailPointAttribute>& TrailPoints() const { return _trailPointAttributes; }
    const std::shared_ptr<engine::Mesh>& TrailMesh() const { return _mesh; }

    void Fields(engine::FieldVisitor& v) override;

private:
    bool HasValidSettings() const;
    void Watch();
    void ExpirePoints(float now);
    void AddPoints(float now);
    void UpdateMesh();
    float Age(const TrailPointAttribute& point, float now) const;
    engine::Vector3 EdgeCentre() const;

    int _maxTrailPoint = 0;
    float _emitDistance = 0.0f;
    float _lifeTime = 0.0f;
    engine::Ref<engine::Transform> _edgeStartAnchor;
    engine::Ref<engine::Transform> _edgeEndAnchor;
    engine::Ref<engine::MeshFilter> _meshFilter;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    std::shared_ptr<engine::Material> _trailMaterial;
    bool _isInitialized = false;
    int _trailBandNum = 0;
    std::shared_ptr<engine::Mesh> _mesh;
    std::vector<engine::Vector3> _vertices;
    std::vector<std::int32_t> _indices;
    std::vector<engine::Vector2> _uvs;
    std::vector<engine::Color> _colors;
    float _trailWidth = 0.0f;
    std::vector<TrailPointAttribute> _trailPointAttributes;
};

} // namespace Utilities
