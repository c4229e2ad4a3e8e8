/*
 * Declares the mesh-swapping variant of the fighter's face. It adds a target filter and a list
 * pairing expression types with meshes to the rules of the base class, and both are filled through
 * Fields.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Mesh.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"
#include "game/fighters/FacialExpressionControllerBase.h"

namespace Game {

// A face drawn as a mesh that is swapped with the expression.
class FacialExpressionControllerMesh : public FacialExpressionControllerBase {
public:
    struct FacialExpressionMeshInfo {
        FacialExpressionTypes FacialExpressionType = FacialExpressionTypes::Default;
        // Shared ownership keeps the mesh loaded while the list refers to it, even when the filter
        // shows another one.
        std::shared_ptr<engine::Mesh> FacialExpressionMesh;

        void Fields(engine::FieldVisitor& v)
        {
            v.Field("FacialExpressionType", FacialExpressionType);
            v.Field("FacialExpressionMesh", FacialExpressionMesh);
        }
    };

    void Show() override;
    void Hide() override;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void ExecChangeFacialExpression(FacialExpressionTypes facialExpressionType) override;

private:
    void SetFaceActive(bool active);

    engine::Ref<engine::MeshFilter> _faceMeshFilter;
    // Searched from the front, so if two entries have the same type, the first one is used.
    std::vector<FacialExpressionMeshInfo> _facialExpressionInfos;
};

} // namespace Game
