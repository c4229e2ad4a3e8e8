/*
 * Renders a zigzag ribbon to a picture of 160 by 160 pixels and compares it with a stored
 * reference. It covers the path from the line controller through the ribbon's mesh and material to
 * the drawn pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/PictureTest.h"
#include "engine/render/PipelineTest.h"
#include "game/behaviours/LineView.h"

namespace {

class LineRibbonPicture : public engine::test::PipelineTest {
protected:
    LineRibbonPicture() : PipelineTest({160, 160})
    {
        material_->SetColor("_Color", engine::Color(0.95f, 0.85f, 0.3f, 1.0f));
        engine::Camera* camera = AddCameraLookingAt("Camera", {0, 0, -6}, engine::Vector3::zero);
        // The line code has no camera handed to it here; the tag marks this one as the main
        // camera.
        camera->GetGameObject()->SetTag("MainCamera");
    }

    std::shared_ptr<engine::Material> material_ = std::make_shared<engine::Material>("Unlit/Color");
};

// A zigzag drawn as a ribbon half a unit wide: sharp mitres inside each turn, bevels outside.
TEST_F(LineRibbonPicture, ZigzagRibbonHasMitredAndBevelledTurns)
{
    behaviours_test::LineView view(true);
    view.ribbonRenderer->meshRenderer->SetSharedMaterial(material_);
    view.controller->Initialize();
    view.ribbonRenderer->SetWidth(0.5f);
    view.controller->SetPositions(std::vector<engine::Vector3>{
        {-2, -1, 0}, {-1, 1, 0}, {0, -1, 0}, {1, 1, 0}, {2, -1, 0}});
    // The update builds the mesh from the width and points set above, so it has to come after them
    // and before Render.
    view.controller->ManualUpdate();

    EXPECT_TRUE(engine::test::MatchesReferencePicture(Render(), "LineRibbonZigzag"));
}

} // namespace
