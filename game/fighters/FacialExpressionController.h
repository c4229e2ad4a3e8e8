#pragma once

#include <memory>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/fighters/FacialExpressionControllerBase.h"

namespace Game {

// A face drawn as a plane whose texture changes with the expression.
class FacialExpressionController : public FacialExpressionControllerBase {
public:
    struct FacialExpressionInfo {
        FacialExpressionTypes FacialExpressionType = FacialExpressionTypes::Default;
        std::shared_ptr<engine::Texture> FacialExpressionTexture;

        void Fields(engine::FieldVisitor& v)
        {
            v.Field("FacialExpressionType", FacialExpressionType);
            v.Field("FacialExpressionTexture", FacialExpressionTexture);
        }
    };

    void Show() override;
    void Hide() override;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void ExecChangeFacialExpression(FacialExpressionTypes facialExpressionType) override;

private:
    void SetFaceActive(bool active);

    engine::Ref<engine::MeshRenderer> _faceMeshRenderer;
    std::vector<FacialExpressionInfo> _facialExpressionInfos;
    // The renderer's own copy, so the texture swap touches no other head.
    std::shared_ptr<engine::Material> _facialExpressionMaterialInstance;
};

} // namespace Game
