/*
 * Draws a fighter's expression by giving the face's mesh filter a different mesh. The base class
 * filters the requests and calls ExecChangeFacialExpression, which searches the configured list.
 * Show and Hide toggle the filter's game object and do nothing when the filter is gone.
 */
#include "game/fighters/FacialExpressionControllerMesh.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/utilities/LoggerProxy.h"

namespace Game {

void FacialExpressionControllerMesh::Show() { SetFaceActive(true); }

void FacialExpressionControllerMesh::Hide() { SetFaceActive(false); }

void FacialExpressionControllerMesh::SetFaceActive(bool active)
{
    if (engine::MeshFilter* filter = _faceMeshFilter.Get()) {
        filter->GetGameObject()->SetActive(active);
    }
}

void FacialExpressionControllerMesh::ExecChangeFacialExpression(FacialExpressionTypes facialExpressionType)
{
    const auto info = std::find_if(_facialExpressionInfos.begin(), _facialExpressionInfos.end(),
                                   [facialExpressionType](const FacialExpressionMeshInfo& each) {
                                       return each.FacialExpressionType == facialExpressionType;
                                   });
    // A type without an entry keeps the mesh that is already shown and logs a warning.
    if (info == _facialExpressionInfos.end()) {
        Utilities::LoggerProxy::LogWarning("invalid facial type.");
        return;
    }
    // Only the filter's reference changes and the mesh itself is not written to, so no private
    // copy is needed here, unlike the material in the texture variant.
    if (engine::MeshFilter* filter = _faceMeshFilter.Get()) {
        filter->SetSharedMesh(info->FacialExpressionMesh);
    }
}

void FacialExpressionControllerMesh::Fields(engine::FieldVisitor& v)
{
    FacialExpressionControllerBase::Fields(v);
    v.Field("_faceMeshFilter", _faceMeshFilter);
    v.Field("_facialExpressionInfos", _facialExpressionInfos);
}

} // namespace Game

PENMARROW_REGISTER_COMPONENT(Game::FacialExpressionControllerMesh);
