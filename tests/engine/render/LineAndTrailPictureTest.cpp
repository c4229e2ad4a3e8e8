#include "engine/render/PictureTest.h"
#include "engine/render/PipelineTest.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/FrameLoop.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace engine::test {
namespace {

class LineAndTrailPicture : public PipelineTest {
protected:
    LineAndTrailPicture() : PipelineTest({160, 160})
    {
        material_->renderQueue = RenderQueue::Transparent;
        AddCameraLookingAt("Camera", {0, 0, -6}, Vector3::zero);
    }

    std::shared_ptr<Material> material_ = std::make_shared<Material>("Lines/Unlit");
};

// A zigzag in the top half, wide and red at its start, thin and fading to clear blue at its
// end; below it a trail swept along an arc, broad and opaque at the object and thinning and
// fading toward its oldest point.
TEST_F(LineAndTrailPicture, LineNarrowsAndFadesAlongItselfAndTrailBehindItsObject)
{
    GameObject* lineObject = GameObject::Create("Line");
    auto* line = lineObject->AddComponent<LineRenderer>();
    line->SetSharedMaterial(material_);
    const std::array<Vector3, 5> zigzag{Vector3(-2, 0.8f, 0), Vector3(-1, 1.8f, 0), Vector3(0, 0.8f, 0),
                                        Vector3(1, 1.8f, 0), Vector3(2, 0.8f, 0)};
    line->SetPositionCount(static_cast<int>(zigzag.size()));
    line->SetPositions(zigzag);
    line->startWidth = 0.5f;
    line->endWidth = 0.1f;
    line->startColor = Color(1.0f, 0.3f, 0.2f, 1.0f);
    line->endColor = Color(0.2f, 0.4f, 1.0f, 0.0f);

    GameObject* blade = GameObject::Create("Blade");
    auto* trail = blade->AddComponent<TrailRenderer>();
    trail->SetSharedMaterial(material_);
    trail->time = 0.5f;
    trail->minVertexDistance = 0.05f;
    trail->startWidth = 0.6f;
    trail->endWidth = 0.05f;
    trail->startColor = Color(1.0f, 1.0f, 0.6f, 1.0f);
    trail->endColor = Color(1.0f, 0.5f, 0.1f, 0.0f);
    FrameLoop loop;
    constexpr double kStep = 1.0 / 64.0;
    for (int frame = 0; frame < 40; ++frame) {
        const float angle = 3.0f * static_cast<float>(frame) / 40.0f;
        blade->GetTransform()->SetPosition({-2.0f * std::cos(angle), -1.0f - 0.8f * std::sin(angle), 0});
        loop.RunFrame(kStep, kStep * (frame + 1));
    }

    EXPECT_TRUE(MatchesReferencePicture(Render(), "LineAndTrail"));
}

} // namespace
} // namespace engine::test
