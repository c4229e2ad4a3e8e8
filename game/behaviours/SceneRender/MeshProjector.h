#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {
class GameObject;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Transform;
} // namespace engine

// A shadow quad kept on the ground plane under its target, shown only while it has a target
// and lies strictly between the near and far distances from the main camera.
class MeshProjector : public engine::Behaviour {
public:
    void ManualUpdate();
    void SetTarget(engine::Transform* target) { _targetTransform = target; }
    // Scales the shadow's x and z by s, keeping y.
    void SetScaleMultiplier(float s);

    float RandomOffsetY() const { return _randomOffsetY; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void UpdateBounds();
    bool WithinCameraRange() const;

    engine::Ref<engine::Transform> _targetTransform;
    engine::Ref<engine::MeshFilter> _meshFilter;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::Ref<engine::GameObject> _shadowObj;
    engine::Vector3 _offset;
    float _maxRandomOffsetHeight = 0.04f;
    float _cameraClipNear = 0.0f;
    float _cameraClipFar = 1000.0f;
    engine::Vector4 _visibleBounds;
    bool _enabledUpdateBounds = false;
    std::shared_ptr<engine::Mesh> _mesh;
    float _randomOffsetY = 0.0f;
    engine::Vector3 _defaultShadowScale;
    engine::MaterialPropertyBlock _materialPropertyBlock;
};
