#include "engine/render/PictureTest.h"
#include "engine/render/PipelineTest.h"

#include "engine/render/Graphics.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::test {
namespace {

constexpr int kBlurTaps = 25;

std::vector<float> GaussianWeights(float sigma)
{
    std::vector<float> weights;
    float sum = 0.0f;
    for (int i = 0; i < kBlurTaps; ++i) {
        const float offset = static_cast<float>(i - kBlurTaps / 2);
        weights.push_back(std::exp(-offset * offset / (2.0f * sigma * sigma)));
        sum += weights.back();
    }
    for (float& weight : weights) {
        weight /= sum;
    }
    return weights;
}

// A lit box and ball and, brighter than white, a thin post between them; quality settings
// are put back after each test.
class RenderTexturePicture : public PipelineTest {
protected:
    RenderTexturePicture() : PipelineTest({128, 96})
    {
        AddSun({50, -30, 0});
        camera_ = AddCameraLookingAt("Camera", {0, 1.5f, -4}, Vector3::zero);
        const auto lit = std::make_shared<Material>("Voxel/Lit");
        AddMeshObject("Box", Colored(PrimitiveMesh::Cube(), {0.95f, 0.55f, 0.2f}), lit, {-0.8f, 0, 0},
                      Quaternion::Euler(0, 30, 0));
        AddMeshObject("Ball", Colored(PrimitiveMesh::Sphere(), {0.3f, 0.6f, 0.95f}), lit, {0.8f, 0, 0})
            ->GetTransform()
            ->SetLocalScale(Vector3::one * 1.2f);
        AddMeshObject("Post", Colored(PrimitiveMesh::Cube(), {4.0f, 3.5f, 3.0f}), lit, {0, 0.2f, -0.6f})
            ->GetTransform()
            ->SetLocalScale({0.15f, 1.6f, 0.15f});
    }

    void TearDown() override
    {
        QualitySettings::SetLevels(savedLevels_);
        Screen::ResetResolution();
        PipelineTest::TearDown();
    }

    Camera* camera_ = nullptr;
    const std::vector<QualityLevel> savedLevels_ = QualitySettings::Levels();
};

// The scene goes into a half-size half-float texture, then through the two blur passes
// (horizontal into one 8-bit texture, vertical into another) and onto the screen. The post,
// brighter than an 8-bit texture holds, spreads a wide glow in the horizontal pass.
TEST_F(RenderTexturePicture, SceneInAHalfFloatTextureIsBlurredOntoTheScreen)
{
    const auto capture = std::make_shared<RenderTexture>(64, 48, 24, RenderTextureFormat::RGBAHalf);
    const auto horizontal = std::make_shared<RenderTexture>(128, 96, 0, RenderTextureFormat::RGBA8);
    const auto blurred = std::make_shared<RenderTexture>(128, 96, 0, RenderTextureFormat::RGBA8);
    camera_->targetTexture = capture;
    Material blur("Hidden/SeparableBlur");
    blur.SetVector("_TexelSize", {1.0f / (capture->Width() * 0.5f), 1.0f / (capture->Height() * 0.5f), 0, 0});
    blur.SetFloatArray("_BlurWeights", GaussianWeights(2.0f));

    pipeline_.RenderFrame(context_);
    blur.SetFloat("_IsHorizontal", 1);
    Graphics::Blit(capture, horizontal, blur);
    blur.SetFloat("_IsHorizontal", 0);
    Graphics::Blit(horizontal, blurred, blur);
    Graphics::Blit(blurred, nullptr);

    EXPECT_TRUE(MatchesReferencePicture(context_.ReadPixels(), "BlurredHalfFloatScene"));
}

TEST_F(RenderTexturePicture, SceneAtHalfRenderScaleIsScaledUpToTheScreen)
{
    auto asset = std::make_shared<RenderPipelineAsset>();
    asset->renderScale = 0.5f;
    QualitySettings::SetRenderPipeline(asset);

    EXPECT_TRUE(MatchesReferencePicture(Render(), "SceneAtHalfRenderScale"));
}

// Half the window's size asked of the screen draws as half the render scale does.
TEST_F(RenderTexturePicture, SceneAtHalfTheWindowSizeIsScaledUpToTheWindow)
{
    Screen::SetResolution(64, 48, true);

    EXPECT_TRUE(MatchesReferencePicture(Render(), "SceneAtHalfRenderScale"));
}

} // namespace
} // namespace engine::test
