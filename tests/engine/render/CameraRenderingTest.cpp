/*
 * Renders small scenes through the whole pipeline and checks what a camera provides besides its
 * picture: callbacks after drawing, depth and opaque textures for later queues, and multisampled
 * edges. The fixture supplies a black-cleared camera looking along +z from z = -5, and the tests
 * add objects around the origin. Screen textures are made visible by a transparent quad that
 * samples them, so their contents can be read as ordinary pixels. Pipeline settings are global, so
 * they are saved when the fixture is built and restored after each test.
 */
#include "engine/render/PipelineTest.h"

#include "engine/core/Log.h"
#include "engine/render/PostRenderListener.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderPipelineAsset.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine::test {
namespace {

class PostRenderRecorder : public Behaviour, public PostRenderListener {
public:
    void OnPostRender() override
    {
        // Logged before the throw, so a listener that breaks still shows that it was called. The
        // log pointer must be set before anything renders.
        log->push_back(GetGameObject()->Name());
        if (throws) {
            throw std::runtime_error("listener broke");
        }
    }

    std::vector<std::string>* log = nullptr;
    bool throws = false;
};

// A 16x16 screen seen by an orthographic camera two units high, with the quality settings
// put back after each test.
class CameraRendering : public PipelineTest {
protected:
    CameraRendering() : PipelineTest({16, 16})
    {
        camera_ = AddCamera("Camera", {0, 0, -5}, Quaternion::identity);
        camera_->orthographic = true;
        // Half the view's height, so the view spans -1 to 1 each way and one unit covers 8 pixels.
        camera_->orthographicSize = 1.0f;
        camera_->backgroundColor = Color::black;
    }

    void TearDown() override
    {
        QualitySettings::SetLevels(savedLevels_);
        PipelineTest::TearDown();
    }

    static std::shared_ptr<Material> Flat(const Color& color)
    {
        auto material = std::make_shared<Material>("Unlit/Color");
        material->SetColor("_Color", color);
        return material;
    }

    // A transparent quad over the whole view, its colour computed from a screen texture
    // sampled at each pixel.
    void AddScreenSampler(const std::string& sampler, const std::string& color)
    {
        const std::string fragment = "#version 300 es\nprecision highp float;\nuniform highp sampler2D " + sampler +
                                     ";\nout vec4 fragColor;\nvoid main() {\n    vec4 texel = texture(" + sampler +
                                     ", gl_FragCoord.xy / vec2(textureSize(" + sampler + ", 0)));\n    fragColor = " +
                                     color + ";\n}\n";
        // Only the fragment stage is new; the vertex stage is borrowed from the built-in unlit
        // shader.
        auto material = std::make_shared<Material>(
            std::make_shared<Shader>("Test/" + sampler, Shader::Find("Unlit/Color")->VertexSource(), fragment));
        // This queue draws after the opaque objects, when the textures it samples can hold their
        // result.
        material->renderQueue = RenderQueue::Transparent;
        // At z = -2 the quad lies between the camera and the objects, and at four units wide it
        // more than covers the two-unit view.
        AddMeshObject("Sampler", PrimitiveMesh::Quad(), material, {0, 0, -2})->GetTransform()->SetLocalScale(
            Vector3::one * 4);
    }

    static void UseAsset(const std::function<void(RenderPipelineAsset&)>& configure)
    {
        auto asset = std::make_shared<RenderPipelineAsset>();
        configure(*asset);
        QualitySettings::SetRenderPipeline(asset);
    }

    Camera* camera_ = nullptr;
    // Copied while the fixture is being constructed, before a test can install its own asset.
    const std::vector<QualityLevel> savedLevels_ = QualitySettings::Levels();
};

TEST_F(CameraRendering, PostRenderListenersThenTheEventHearEachCameraOnceItHasDrawn)
{
    std::vector<std::string> log;
    Camera* second = AddCamera("Second", {0, 0, -5}, Quaternion::identity);
    second->depth = 1;
    for (Camera* camera : {camera_, second}) {
        auto* recorder = camera->GetGameObject()->AddComponent<PostRenderRecorder>();
        recorder->log = &log;
        // Only the first camera's listener throws. The expected log shows that its event still
        // fires and that the second camera still renders.
        recorder->throws = camera == camera_;
        // Shares its object's name with the enabled recorder, so if it were called the name would
        // appear twice in the log.
        auto* disabled = camera->GetGameObject()->AddComponent<PostRenderRecorder>();
        disabled->log = &log;
        disabled->SetEnabled(false);
    }
    const auto token =
        Camera::onPostRender().Subscribe([&log](Camera* camera) { log.push_back("event " + camera->Name()); });
    Log::SetEcho(false);
    int exceptions = 0;
    const auto logToken =
        Log::MessageReceived().Subscribe([&](const std::string& text, const std::string&, LogType type) {
            // Adds one for each matching message; checking both the type and the text keeps
            // unrelated messages out of the count.
            exceptions += type == LogType::Exception && text.find("listener broke") != std::string::npos;
        });

    Render();
    // Both handlers capture local variables by reference, so they must be gone before the test
    // returns.
    Log::MessageReceived().Unsubscribe(logToken);
    Log::SetEcho(true);
    Camera::onPostRender().Unsubscribe(token);
    EXPECT_EQ(log, (std::vector<std::string>{"Camera", "event Camera", "Second", "event Second"}));
    EXPECT_EQ(exceptions, 1);
}

// The depth texture holds the box near the camera (near 0) and nothing (1) around it.
TEST_F(CameraRendering, DepthTextureHoldsTheOpaqueDepthForLaterQueues)
{
    camera_->depthTextureMode |= DepthTextureMode::Depth;
    AddMeshObject("Box", PrimitiveMesh::Cube(), Flat(Color::red), Vector3::zero)->GetTransform()->SetLocalScale(
        Vector3::one * 0.5f);
    AddScreenSampler("_CameraDepthTexture", "vec4(vec3(texel.r), 1.0)");

    const Image image = Render();
    // The half-unit box covers pixels 6 to 9, so (8, 8) falls on it and (1, 1) falls beside it.
    EXPECT_LT(image.At(8, 8)[0], 8);
    EXPECT_EQ(image.At(1, 1)[0], 255);
    EXPECT_NE(Shader::GetGlobalRenderTexture("_CameraDepthTexture"), nullptr);
}

// The transparent quad shows the opaque picture behind it inverted.
TEST_F(CameraRendering, OpaqueTextureHoldsThePictureForLaterQueues)
{
    UseAsset([](RenderPipelineAsset& asset) { asset.supportsCameraOpaqueTexture = true; });
    AddMeshObject("Box", PrimitiveMesh::Cube(), Flat(Color::red), Vector3::zero);
    AddScreenSampler("_CameraOpaqueTexture", "vec4(1.0 - texel.rgb, 1.0)");

    const Image image = Render();
    // Red inverted is cyan, and the black background inverted is white.
    EXPECT_EQ(image.At(8, 8), (Image::Pixel{0, 255, 255, 255}));
    EXPECT_EQ(image.At(1, 1), (Image::Pixel{255, 255, 255, 255}));
}

TEST_F(CameraRendering, AntiAliasingSamplesBlendTheEdges)
{
    // Upright, the quad's edges would fall exactly on pixel borders, at 4 and 12, and leave
    // nothing to blend. Tilted, they cut through pixels.
    AddMeshObject("Tilted", PrimitiveMesh::Quad(), Flat(Color::white), Vector3::zero, Quaternion::Euler(0, 0, 30));
    for (const int samples : {1, 4}) {
        UseAsset([samples](RenderPipelineAsset& asset) { asset.msaaSampleCount = samples; });
        const Image image = Render();
        int blended = 0;
        for (int y = 0; y < image.Height(); ++y) {
            for (int x = 0; x < image.Width(); ++x) {
                // White on black leaves red at 0 or 255 unless a pixel mixes the two.
                blended += image.At(x, y)[0] != 0 && image.At(x, y)[0] != 255;
            }
        }
        EXPECT_EQ(blended > 0, samples > 1) << samples << " samples, " << blended << " blended pixels";
    }
}

} // namespace
} // namespace engine::test
