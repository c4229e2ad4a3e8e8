#include "engine/render/FrameCapture.h"

#include "engine/render/PipelineTest.h"

#include "engine/render/PrimitiveMesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/RenderQueue.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine::test {
namespace {

// A shadowed, lit box on a floor with a half-transparent quad in front: shadow map, lit and
// blended draws, each with their own state.
class FrameCaptureTest : public PipelineTest {
protected:
    FrameCaptureTest() : PipelineTest({96, 72})
    {
        settings_->shadowDistance = 20.0f;
        QualitySettings::SetRenderPipeline(settings_);
        AddSun({30, 70, 0});
        Light::MainDirectional()->shadows = LightShadows::Hard;
        Light::MainDirectional()->shadowStrength = 0.8f;
        AddCameraLookingAt("Camera", {0, 3, -5}, {0, 0, 0.5f});
        const auto lit = std::make_shared<Material>("Voxel/Lit");
        AddMeshObject("Floor", Colored(PrimitiveMesh::Cube(), {0.85f, 0.85f, 0.8f}), lit, {0, -0.1f, 1})
            ->GetTransform()
            ->SetLocalScale({7, 0.2f, 7});
        AddMeshObject("Box", Colored(PrimitiveMesh::Cube(), {0.9f, 0.45f, 0.2f}), lit, {0.5f, 0.5f, 0.7f});
        glass_->SetColor("_Color", {0.2f, 0.9f, 0.3f, 0.5f});
        glass_->renderQueue = RenderQueue::Transparent;
        AddMeshObject("Glass", PrimitiveMesh::Quad(), glass_, {-0.8f, 1, -1});
    }

    void TearDown() override
    {
        QualitySettings::SetRenderPipeline(saved_);
        PipelineTest::TearDown();
    }

    static int DifferingPixels(const Image& a, const Image& b)
    {
        int differing = 0;
        for (int y = 0; y < a.Height(); ++y) {
            for (int x = 0; x < a.Width(); ++x) {
                for (std::size_t c = 0; c < 4; ++c) {
                    if (std::abs(static_cast<int>(a.At(x, y)[c]) - b.At(x, y)[c]) > 2) {
                        ++differing;
                        break;
                    }
                }
            }
        }
        return differing;
    }

    const std::shared_ptr<RenderPipelineAsset> saved_ = QualitySettings::renderPipeline();
    const std::shared_ptr<RenderPipelineAsset> settings_ = std::make_shared<RenderPipelineAsset>();
    const std::shared_ptr<Material> glass_ = std::make_shared<Material>("Unlit/Color");
};

// The glass is recoloured and drawn so after the capture: the replay draws the captured
// frame with its own values (and its meshes uploaded again), not the latest one.
TEST_F(FrameCaptureTest, ReplayDrawsTheCapturedFrameAgainNotTheLatestOne)
{
    FrameCapture::Begin();
    const Image captured = Render();
    const CapturedFrame frame = FrameCapture::End();
    EXPECT_FALSE(FrameCapture::Recording());
    glass_->SetColor("_Color", {0.9f, 0.1f, 0.6f, 0.8f});
    const Image recoloured = Render();
    ASSERT_GT(DifferingPixels(captured, recoloured), 20);

    frame.Replay();

    // Floor, box and glass, each into the shadow map and the screen, but the glass casts none.
    EXPECT_EQ(5u, frame.DrawCount());
    EXPECT_EQ(0, DifferingPixels(captured, context_.ReadPixels()));
}

TEST_F(FrameCaptureTest, NothingIsRecordedOutsideACapture)
{
    Render();
    EXPECT_EQ(0u, FrameCapture::End().Steps().size());
}

} // namespace
} // namespace engine::test
