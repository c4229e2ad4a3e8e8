/*
 * Draws a fighter's expression by swapping the base texture on the face's material. The base class
 * decides when to change and calls ExecChangeFacialExpression, which looks the type up in the
 * configured list. Show and Hide switch the whole game object that carries the renderer.
 */
#include "game/fighters/FacialExpressionController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

void FacialExpressionController::Show() { SetFaceActive(true); }

void FacialExpressionController::Hide() { SetFaceActive(false); }

void FacialExpressionController::SetFaceActive(bool active)
{
    if (engine::MeshRenderer* renderer = _faceMeshRenderer.Get()) {
        renderer->GetGameObject()->SetActive(active);
    }
}

void FacialExpressionController::ExecChangeFacialExpression(FacialExpressionTypes facialExpressionType)
{
    const auto info = std::find_if(_facialExpressionInfos.begin(), _facialExpressionInfos.end(),
                                   [facialExpressionType](const FacialExpressionInfo& each) {
                                       return each.FacialExpressionType == facialExpressionType;
                                   });
    // A type with no entry only logs a warning and leaves the current texture in place.
    if (info == _facialExpressionInfos.end()) {
        Utilities::LoggerProxy::LogWarning("invalid facial type.");
        return;
    }
    engine::MeshRenderer* renderer = _faceMeshRenderer.Get();
    // The material is fetched on the first change and then kept, so later changes write to the
    // same instance without asking the renderer again. With no renderer and no cached material,
    // nothing is drawn.
    if (!_facialExpressionMaterialInstance && renderer != nullptr) {
        _facialExpressionMaterialInstance = renderer->GetMaterial();
    }
    if (_facialExpressionMaterialInstance) {
        _facialExpressionMaterialInstance->SetTexture("_BaseMap", info->FacialExpressionTexture);
    }
}

void FacialExpressionController::Fields(engine::FieldVisitor& v)
{
    FacialExpressionControllerBase::Fields(v);
    v.Field("_faceMeshRenderer", _faceMeshRenderer);
    v.Field("_facialExpressionInfos", _facialExpressionInfos);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::FacialExpressionController);
