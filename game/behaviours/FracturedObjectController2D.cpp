/*
 * Collects the 2D pieces and hands materials to their renderers. Initialize or the visited fields
 * must fill the lists before SetMaterials can have an effect.
 */
#include "game/behaviours/FracturedObjectController2D.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"

namespace Utilities {

void FracturedObjectController2D::Initialize()
{
    // Appends without clearing, so a second call would list every piece twice.
    for (engine::Rigidbody2D* body : GetComponentsInChildren<engine::Rigidbody2D>()) {
        _rigidbodies.emplace_back(body);
    }
    for (engine::MeshRenderer* renderer : GetComponentsInChildren<engine::MeshRenderer>()) {
        _meshRenderers.emplace_back(renderer);
    }
}

void FracturedObjectController2D::SetMaterials(const std::vector<std::shared_ptr<engine::Material>>& materials)
{
    SetSharedMaterials(_meshRenderers, materials);
}

void FracturedObjectController2D::Update()
{
    // Fracture is overridden empty here, so the base timers stay unset and both calls pass without
    // effect unless the base version is called explicitly.
    FracturedObjectController::Update();
    ScalePieces(_rigidbodies);
}

void FracturedObjectController2D::Fields(engine::FieldVisitor& v)
{
    FracturedObjectController::Fields(v);
    v.Field("_rigidbodies", _rigidbodies);
    v.Field("_meshRenderers", _meshRenderers);
}

} // namespace Utilities

PENMARROW_REGISTER_COMPONENT(Utilities::FracturedObjectController2D);
