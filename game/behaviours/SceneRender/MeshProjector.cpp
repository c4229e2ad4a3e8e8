/*
 * Places a shadow from its target's x and z on each update and switches the renderer by target and
 * camera distance. Awake records the base scale and draws one random height that is kept from then
 * on. Start runs the first update itself, and FixedUpdate repeats it.
 */
#include "game/behaviours/SceneRender/MeshProjector.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

void MeshProjector::Awake()
{
    // SetScaleMultiplier multiplies this, so it must be stored before that is called.
    _defaultShadowScale = _shadowObj->GetTransform()->LocalScale();
    _randomOffsetY = engine::Random::Range(0.0f, _maxRandomOffsetHeight);
    GetTransform()->SetPosition(engine::Vector3::zero);
    _meshRenderer->SetEnabled(false);
    _mesh = _meshFilter->GetMesh();
}

void MeshProjector::Start() { ManualUpdate(); }

void MeshProjector::FixedUpdate() { ManualUpdate(); }

void MeshProjector::ManualUpdate()
{
    if (_enabledUpdateBounds) {
        UpdateBounds();
    }
    const bool hasTarget = _targetTransform.IsAlive();
    _meshRenderer->SetEnabled(hasTarget);
    if (!hasTarget) {
        return;
    }
    const engine::Vector3 target = _targetTransform->Position();
    // The target's height is ignored: a target at (3, 7, 2) with offset (0, 0.1, 0) and a random
    // height of 0.02 gives (3, 0.12, 2).
    GetTransform()->SetPosition({target.x + _offset.x, _randomOffsetY + _offset.y, target.z + _offset.z});
    // Checked after the move, since the distance is measured from this object's new position.
    _meshRenderer->SetEnabled(WithinCameraRange());
}

void MeshProjector::UpdateBounds()
{
    _meshRenderer->GetPropertyBlock(_materialPropertyBlock);
    _materialPropertyBlock.SetVector("_Bounds", _visibleBounds);
    _meshRenderer->SetPropertyBlock(_materialPropertyBlock);
}

bool MeshProjector::WithinCameraRange() const
{
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return true;
    }
    const float d2 = (camera->GetTransform()->Position() - GetTransform()->Position()).SqrMagnitude();
    // Comparing squares spares a square root: with the default limits, 30 units away is 900,
    // between 0 and 1000000.
    return _cameraClipNear * _cameraClipNear < d2 && d2 < _cameraClipFar * _cameraClipFar;
}

void MeshProjector::SetScaleMultiplier(float s)
{
    // Scales from the recorded size, so calls do not compound: 2 and then 3 ends at three times.
    _shadowObj->GetTransform()->SetLocalScale(
        {_defaultShadowScale.x * s, _defaultShadowScale.y, _defaultShadowScale.z * s});
}

void MeshProjector::Fields(engine::FieldVisitor& v)
{
    v.Field("_targetTransform", _targetTransform);
    v.Field("_meshFilter", _meshFilter);
    v.Field("_meshRenderer", _meshRenderer);
    v.Field("_shadowObj", _shadowObj);
    v.Field("_offset", _offset);
    v.Field("_maxRandomOffsetHeight", _maxRandomOffsetHeight);
    v.Field("_cameraClipNear", _cameraClipNear);
    v.Field("_cameraClipFar", _cameraClipFar);
    v.Field("_visibleBounds", _visibleBounds);
    v.Field("_enabledUpdateBounds", _enabledUpdateBounds);
}

PENMARROW_REGISTER_COMPONENT(MeshProjector);
