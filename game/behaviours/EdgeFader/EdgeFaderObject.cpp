/*
 * Waking clones the renderer's shared material and installs the clone; each update then writes the
 * current world scale into it. The clone doubles as the sign that setup succeeded.
 */
#include "game/behaviours/EdgeFader/EdgeFaderObject.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace EdgeFader {

void EdgeFaderObject::Awake()
{
    _meshRenderer = GetComponent<engine::MeshRenderer>();
    if (!_meshRenderer.IsAlive()) {
        engine::Log::Error("[EdgeFaderObject] " + GetGameObject()->Name() + " has no mesh renderer");
        return;
    }
    if (const std::shared_ptr<engine::Material> shared = _meshRenderer->SharedMaterial()) {
        // Copied by value, so the scale written for this object does not reach others using the
        // shared material.
        _materialInstance = std::make_shared<engine::Material>(*shared);
        _meshRenderer->SetMaterial(_materialInstance);
    }
}

void EdgeFaderObject::Update()
{
    // Covers both a missing renderer and a renderer that had no shared material.
    if (_materialInstance == nullptr) {
        return;
    }
    const engine::Vector3 scale = GetTransform()->LossyScale();
    _materialInstance->SetVector("_WorldScale", engine::Vector4(scale.x, scale.y, scale.z, 0));
}

void EdgeFaderObject::Fields(engine::FieldVisitor& v) { v.Field("_meshRenderer", _meshRenderer); }

} // namespace EdgeFader

PENMARROW_REGISTER_COMPONENT(EdgeFader::EdgeFaderObject);
