/*
 * Initialize lists the pieces, Fracture starts the base timers and pushes each piece once, and
 * Update steps the timers before scaling the pieces. The lists must be filled before Fracture, or
 * no piece gets a force.
 */
#include "game/behaviours/FracturedObjectController3D.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/utilities/LoggerProxy.h"
#include "game/utilities/Vector3Utilities.h"

namespace Utilities {

void FracturedObjectController3D::Initialize()
{
    // Appends without clearing, so a repeated call would list a body twice and Fracture would push
    // it twice.
    for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>()) {
        _rigidbodies.emplace_back(body);
    }
    for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>()) {
        _meshRenderers.emplace_back(renderer);
    }
    LoggerProxy::Log("[FracturedObjectController3D.Initialize] rb count: " + std::to_string(_rigidbodies.size()) +
                     ", mr count: " + std::to_string(_meshRenderers.size()));
}

void FracturedObjectController3D::SetMaterials(const std::vector<std::shared_ptr<engine::Material>>& materials)
{
    SetSharedMaterials(_meshRenderers, materials);
}

void FracturedObjectController3D::Fracture()
{
    // The base call starts the countdown and the shrink; without it the pieces would fly but never
    // scale or disappear.
    FracturedObjectController::Fracture();
    for (const engine::Ref<engine::Rigidbody>& ref : _rigidbodies) {
        if (engine::Rigidbody* body = ref.Get()) {
            // The force is drawn inside the loop, so pieces do not share one direction.
            body->AddForce(Vector3Utilities::RandomRange(_initialForceMin, _initialForceMax), _initialForceMode);
        }
    }
}

void FracturedObjectController3D::Update()
{
    FracturedObjectController::Update();
    // Runs after the base step to use this frame's rate: at a curve value of 0.5 the default
    // scales give each piece 0.5 on every axis.
    ScalePieces(_rigidbodies);
}

void FracturedObjectController3D::Fields(engine::FieldVisitor& v)
{
    FracturedObjectController::Fields(v);
    v.Field("_initialForceMin", _initialForceMin);
    v.Field("_initialForceMax", _initialForceMax);
    v.Field("_initialForceMode", _initialForceMode);
    v.Field("_rigidbodies", _rigidbodies);
    v.Field("_meshRenderers", _meshRenderers);
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::FracturedObjectController3D);
