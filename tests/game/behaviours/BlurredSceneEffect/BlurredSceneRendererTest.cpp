/*
 * Drives the blur component through its prefab and checks what it allocates, how it weights the
 * blur and how a capture runs. The tests share one path: set the simulated screen size,
 * instantiate the prefab, call Initialize, then start CoCapture as a routine and step frames
 * through the base fixture. Order matters, because the textures take their size from the screen at
 * Initialize, and a capture requested before it throws. Private fields are reached by name through
 * FieldList, both to watch the capture camera and to remove references for the error cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>

#include "engine/assets/Resources.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LogCapture.h"
#include "engine/core/ProgrammingError.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/behaviours/BlurredSceneEffect/BlurredSceneRenderer.h"
#include "game/behaviours/FrameStepping.h"

using BlurredSceneEffect::BlurredSceneRenderer;
using engine::GameObject;

namespace {

// Headless: the captures draw nothing, but sizes, values and the camera's one frame show.
class BlurredSceneRendererTest : public behaviours_test::FrameStepping {
protected:
    // DeviceInfo::Current() outlives the test, so a size such as 64x64 left behind would leak into
    // whatever runs next.
    void TearDown() override
    {
        engine::DeviceInfo::Current().SetScreenSize(savedWidth_, savedHeight_);
        FrameStepping::TearDown();
    }

    // Instantiating the prefab brings the camera and shader references already filled in, which a
    // bare AddComponent would not. Initialize is left to the caller, so that the screen size or
    // fields can be changed first.
    static BlurredSceneRenderer* AddBlur()
    {
        const auto prototype = engine::Resources::Load<engine::Template>("BlurredSceneEffect/BlurredSceneRenderer");
        return engine::Instantiate(*prototype)->GetComponent<BlurredSceneRenderer>();
    }

    // Looks the field up by its exact name and type, so renaming or retyping _captureCamera breaks
    // this helper at run time, not at compile time.
    static engine::Camera* CaptureCamera(BlurredSceneRenderer& blur)
    {
        return engine::FieldList(blur).Get<engine::Ref<engine::Camera>>("_captureCamera").Get();
    }

    // Member initializers run when the fixture is constructed, before a test body can change the
    // size.
    const int savedWidth_ = engine::DeviceInfo::Current().ScreenWidth();
    const int savedHeight_ = engine::DeviceInfo::Current().ScreenHeight();
};

} // namespace

TEST_F(BlurredSceneRendererTest, TexturesAreSizedFromTheScreenOnceAndNeverBelowOnePixel)
{
    struct Case {
        int width, height;
        int captureWidth, captureHeight;
        int blurWidth, blurHeight;
    };
    // The capture is half the screen and the blur target is full size. An odd width rounds up:
    // 1081 / 2 = 540.5 gives 541. A zero screen is raised to 1x1, so neither texture has an empty
    // side.
    const Case cases[] = {{1080, 2340, 540, 1170, 1080, 2340}, {1081, 2340, 541, 1170, 1081, 2340}, {0, 0, 1, 1, 1, 1}};
    for (const Case& c : cases) {
        engine::DeviceInfo::Current().SetScreenSize(c.width, c.height);
        BlurredSceneRenderer* blur = AddBlur();
        EXPECT_FALSE(CaptureCamera(*blur)->Enabled()) << "off from creation";
        blur->Initialize();
        // Changing the screen after Initialize must not show in the sizes below; they still have
        // to match the case.
        engine::DeviceInfo::Current().SetScreenSize(720, 1280);

        const auto& capture = *blur->CaptureRenderTexture();
        EXPECT_EQ(c.captureWidth, capture.Width()) << c.width;
        EXPECT_EQ(c.captureHeight, capture.Height());
        EXPECT_EQ(engine::RenderTextureFormat::DefaultHDR, capture.Format());
        EXPECT_EQ(24, capture.Descriptor().depthBufferBits);
        EXPECT_EQ("CaptureRenderTexture", capture.name);
        EXPECT_EQ(c.blurWidth, blur->BlurRenderTexture()->Width());
        EXPECT_EQ(c.blurHeight, blur->BlurRenderTexture()->Height());
        EXPECT_EQ(engine::RenderTextureFormat::RGBA8, blur->BlurRenderTexture()->Format());
        EXPECT_EQ(0, blur->BlurRenderTexture()->Descriptor().depthBufferBits);
        EXPECT_EQ("BlurRenderTexture", blur->BlurRenderTexture()->name);
        // The camera has to draw into the very texture that the blur reads, so this compares
        // identity and not size.
        EXPECT_EQ(blur->CaptureRenderTexture(), CaptureCamera(*blur)->targetTexture);
    }
}

TEST_F(BlurredSceneRendererTest, TwentyFiveWeightsSumToOneAroundTheMiddleTap)
{
    engine::DeviceInfo::Current().SetScreenSize(100, 100);
    BlurredSceneRenderer* blur = AddBlur();
    blur->Initialize();

    const std::vector<float>& weights = blur->BlurWeights();
    ASSERT_EQ(25u, weights.size());
    EXPECT_NEAR(1.0f, std::accumulate(weights.begin(), weights.end(), 0.0f), 1e-6f);
    // With 25 taps the middle index is 12, leaving 12 taps on each side.
    EXPECT_EQ(12, std::max_element(weights.begin(), weights.end()) - weights.begin());
    // These are the normal density with a deviation of one tap: about 0.3989 at distance 0, 0.2420
    // at distance 1 (index 11) and 0.0540 at distance 2 (index 14). Checking one tap on each side
    // of the middle would reveal a shifted kernel.
    EXPECT_NEAR(0.3989f, weights[12], 1e-4f);
    EXPECT_NEAR(0.2420f, weights[11], 1e-4f);
    EXPECT_NEAR(0.0540f, weights[14], 1e-4f);
}

TEST_F(BlurredSceneRendererTest, ACaptureTakesTheSceneCamerasViewForExactlyOneFrameAndStepsTwoCaptureTexels)
{
    engine::DeviceInfo::Current().SetScreenSize(1080, 2340);
    BlurredSceneRenderer* blur = AddBlur();
    blur->Initialize();
    auto* scene = GameObject::Create("FightCamera")->AddComponent<engine::Camera>();
    // The position and lens values all differ from one another, so a mixed-up copy, such as near
    // and far swapped, fails.
    scene->GetTransform()->SetPosition({1, 2, -8});
    scene->fieldOfView = 40;
    scene->nearClipPlane = 0.5f;
    scene->farClipPlane = 90;
    engine::Camera* capture = CaptureCamera(*blur);
    const auto texture = blur->BlurRenderTexture();

    // Starting the routine runs it up to its first wait, so the camera is already on and posed
    // before a frame has passed.
    const engine::RoutineHandle routine = engine::StartRoutine(*blur, blur->CoCapture(scene));
    EXPECT_TRUE(capture->Enabled()) << "on in the caller's frame, before it renders";
    EXPECT_TRUE(capture->GetTransform()->Position() == engine::Vector3(1, 2, -8));
    EXPECT_FLOAT_EQ(40, capture->fieldOfView);
    EXPECT_FLOAT_EQ(0.5f, capture->nearClipPlane);
    EXPECT_FLOAT_EQ(90, capture->farClipPlane);
    // This single frame has to both finish the routine and switch the camera off again.
    RunFrame();
    EXPECT_FALSE(capture->Enabled());
    EXPECT_FALSE(routine.IsRunning());

    const engine::Material& material = *blur->BlurMaterial();
    // The step is two texels of the half-size capture: 2 / 540 = 1 / 270 across and 2 / 1170 = 1 /
    // 585 down.
    EXPECT_EQ(engine::Vector4(1.0f / 270, 1.0f / 585, 0, 0), material.GetVector("_TexelSize"));
    EXPECT_EQ(blur->BlurWeights(), material.GetFloatArray("_BlurWeights"));
    EXPECT_FLOAT_EQ(0.0f, material.GetFloat("_IsHorizontal")) << "the vertical pass ran last";
    // A capture writes into the existing texture and does not replace it, so a holder of the
    // earlier pointer sees the new picture.
    EXPECT_EQ(texture, blur->BlurRenderTexture());
}

TEST_F(BlurredSceneRendererTest, CapturingBeforeInitializeIsAProgrammingError)
{
    BlurredSceneRenderer* blur = AddBlur();
    // The call itself throws, without the routine being started or stepped.
    EXPECT_THROW((void)blur->CoCapture(nullptr), engine::ProgrammingError);
}

TEST_F(BlurredSceneRendererTest, WithoutCameraOrShaderItNamesWhatIsMissingAndCapturesEndAtOnce)
{
    engine::DeviceInfo::Current().SetScreenSize(64, 64);
    for (const char* field : {"_captureCamera", "_blurShader"}) {
        BlurredSceneRenderer* blur = AddBlur();
        // The reference must be cleared before Initialize, which is where the missing field is
        // reported.
        engine::FieldList fields(*blur);
        if (std::string(field) == "_captureCamera") {
            fields.Get<engine::Ref<engine::Camera>>("_captureCamera") = nullptr;
        } else {
            fields.Get<std::shared_ptr<engine::Shader>>("_blurShader") = nullptr;
        }
        engine::test::LogCapture log;
        blur->Initialize();
        ASSERT_EQ(1u, log.errors.size()) << field;
        EXPECT_NE(std::string::npos, log.errors[0].find(field));
        EXPECT_NE(std::string::npos, log.errors[0].find("BlurredSceneRenderer"));
        // The blur texture exists even when capturing is impossible, so code that displays it
        // still has something to bind.
        ASSERT_NE(nullptr, blur->BlurRenderTexture());

        auto* scene = GameObject::Create("FightCamera")->AddComponent<engine::Camera>();
        const engine::RoutineHandle routine = engine::StartRoutine(*blur, blur->CoCapture(scene));
        // No frame is run here: the routine must end inside StartRoutine.
        EXPECT_FALSE(routine.IsRunning());
    }
}
