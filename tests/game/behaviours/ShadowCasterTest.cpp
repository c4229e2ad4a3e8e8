/*
 * Checks a caster camera's shadow output by reading back the global shader values it publishes,
 * and checks the texture helpers beside it on their own. The fixture puts a camera, a double
 * buffer and a caster on one object, fills the caster's fields by name and activates the object
 * last. A test then renders or steps a frame and compares the camera's target with the texture the
 * shaders would sample. The shader values are global, so casters alive together write to the same
 * names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/PipelineTest.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/core/Destroy.h"
#include "engine/time/FrameLoop.h"
#include "game/behaviours/ShadowCaster/DoubleBuffer.h"
#include "game/behaviours/ShadowCaster/DoubleRenderBuffer.h"
#include "game/behaviours/ShadowCaster/RenderTextureUtilities.h"
#include "game/behaviours/ShadowCaster/ShadowCaster.h"

using engine::GameObject;
using engine::RenderTexture;
using engine::Shader;
using engine::Vector4;

namespace {

// A caster camera looking down at the stage, its object inactive until the caster is set up.
class ShadowCasterTest : public engine::test::PipelineTest {
protected:
    ShadowCasterTest() : PipelineTest({64, 64}) {}

    // All three textures are handed over in either mode, so doubleBuffer alone decides whether the
    // camera starts on a_ or on single_. The default empty uvTexture gives the case of debugging
    // without a texture.
    Utilities::ShadowCaster* AddCaster(float shadowAmount, bool doubleBuffer, bool debug = false,
                                       std::shared_ptr<engine::Texture> uvTexture = {})
    {
        GameObject* object = GameObject::Create("ShadowCamera");
        // Components added to an active object could start before their fields are set, so
        // activation waits until everything is in place.
        object->SetActive(false);
        object->GetTransform()->SetPosition({0, 10, 0});
        auto* camera = object->AddComponent<engine::Camera>();
        auto* buffer = object->AddComponent<PlayableUtilities::DoubleBuffer>();
        buffer->SetRenderTextures(a_, b_);
        auto* caster = object->AddComponent<Utilities::ShadowCaster>();
        engine::FieldList fields(*caster);
        // The fields are looked up by string, so renaming one in the caster breaks these lines at
        // run time, not at compile time.
        fields.Get<engine::Ref<engine::Camera>>("_shadowCasterCamera") = camera;
        fields.Get<engine::Ref<PlayableUtilities::DoubleBuffer>>("_doubleBuffer") = buffer;
        fields.Get<bool>("_enabledDoubleBuffer") = doubleBuffer;
        fields.Get<float>("_shadowAmount") = shadowAmount;
        fields.Get<engine::Color>("_shadowColor") = engine::Color(0.2f, 0.1f, 0.3f, 1);
        fields.Get<std::shared_ptr<RenderTexture>>("_shadowRenderTexture") = single_;
        fields.Get<bool>("_isDebug") = debug;
        fields.Get<std::shared_ptr<engine::Texture>>("_uvTexture") = std::move(uvTexture);
        object->SetActive(true);
        return caster;
    }

    // Three separate textures of equal size, so that comparing pointers tells which one was
    // rendered or published.
    const std::shared_ptr<RenderTexture> a_ = std::make_shared<RenderTexture>(32, 32, 16);
    const std::shared_ptr<RenderTexture> b_ = std::make_shared<RenderTexture>(32, 32, 16);
    const std::shared_ptr<RenderTexture> single_ = std::make_shared<RenderTexture>(32, 32, 16);
};

} // namespace

TEST_F(ShadowCasterTest, PublishesItsSettingsAndTheRuntimeFlagWhenCreated)
{
    engine::test::LogCapture log;
    std::string info;
    // Keeps the text of the latest plain log message; warnings and errors are passed over. The
    // lambda refers to the local info, so it is unsubscribed before the test ends.
    const auto token = engine::Log::MessageReceived().Subscribe(
        [&info](const std::string& text, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Log) {
                info = text;
            }
        });
    // Set to 1 beforehand so that the 0 expected below can only come from the caster.
    Shader::SetGlobalFloat(Utilities::ShadowCaster::PlayableRuntimeProperty, 1);
    Utilities::ShadowCaster* caster = AddCaster(0.5f, true);
    engine::Log::MessageReceived().Unsubscribe(token);

    EXPECT_EQ(engine::Color(0.2f, 0.1f, 0.3f, 1), Shader::GetGlobalColor("_ShadowColor"));
    EXPECT_FLOAT_EQ(0.5f, Shader::GetGlobalFloat("_ShadowAmount"));
    // AddCaster leaves the fade alone, so this is the caster's own default.
    EXPECT_FLOAT_EQ(0.05f, Shader::GetGlobalFloat("_ShadowAreaFade"));
    EXPECT_FLOAT_EQ(0.0f, Shader::GetGlobalFloat("_PlayableRuntime"));
    EXPECT_NE(std::string::npos, info.find("ShadowCaster"));
    EXPECT_NE(std::string::npos, info.find("_PlayableRuntime: 0"));
    EXPECT_EQ(a_, caster->Camera()->targetTexture);
    // No frame runs between the call and the check: the setter publishes at once.
    caster->SetShadowAmount(0.25f);
    EXPECT_FLOAT_EQ(0.25f, Shader::GetGlobalFloat("_ShadowAmount"));
}

TEST_F(ShadowCasterTest, TheCameraRunsOnlyAboveTheMinimumShadowAmount)
{
    engine::FrameLoop loop;
    // The limit itself counts as too faint: 0.01 leaves the camera off, and 0.0101 is just enough
    // to turn it on.
    Utilities::ShadowCaster* faint = AddCaster(0.01f, true);
    Utilities::ShadowCaster* visible = AddCaster(0.0101f, true);
    loop.RunFrame(0.02, 0.02);
    EXPECT_FALSE(faint->Camera()->Enabled());
    EXPECT_TRUE(visible->Camera()->Enabled());
}

TEST_F(ShadowCasterTest, DoubleBuffersAlternateAndReceiversSampleTheTextureRenderedLast)
{
    Utilities::ShadowCaster* caster = AddCaster(0.5f, true);
    ASSERT_EQ(a_, caster->Camera()->targetTexture) << "starts on A";

    // A render fills the current target, publishes it and then moves the camera to the other one.
    // After the first pass A is published while B waits as the next target; after the second the
    // roles are reversed.
    Render();
    EXPECT_EQ(b_, caster->Camera()->targetTexture);
    EXPECT_EQ(a_, Shader::GetGlobalRenderTexture("_ShadowCasterTexture"));
    Render();
    EXPECT_EQ(a_, caster->Camera()->targetTexture);
    EXPECT_EQ(b_, Shader::GetGlobalRenderTexture("_ShadowCasterTexture"));

    // The expected matrix is rebuilt from the camera's own view, projection times world-to-camera.
    // The reverse order would give a different matrix.
    const engine::CameraView view = caster->Camera()->View();
    const engine::Matrix4x4 expected =
        engine::GL::GetGPUProjectionMatrix(view.ProjectionMatrix(), true) * view.WorldToCameraMatrix();
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(expected.GetColumn(k),
                  Shader::GetGlobalVector("_ShadowCasterMatrixViewProjection_" + std::to_string(k)));
    }
}

TEST_F(ShadowCasterTest, OneTargetIsRenderedAndPublishedUnlessADebugTextureIsGiven)
{
    Utilities::ShadowCaster* caster = AddCaster(0.5f, false, true);
    ASSERT_EQ(single_, caster->Camera()->targetTexture);
    // With the double buffer off the target stays the same after a render, so the texture just
    // drawn is also the one published.
    Render();
    EXPECT_EQ(single_, caster->Camera()->targetTexture);
    EXPECT_EQ(single_, Shader::GetGlobalRenderTexture("_ShadowCasterTexture")) << "debug without a texture";
    // The first caster has to go before the second is added, or both would publish to the same
    // global texture name.
    engine::DestroyImmediate(caster->GetGameObject());

    const auto uv = std::make_shared<engine::Texture>(2, 2);
    // With debugging on and a texture given, that texture is published in place of the rendered
    // one.
    AddCaster(0.5f, false, true, uv);
    Render();
    EXPECT_EQ(uv, Shader::GetGlobalTexture("_ShadowCasterTexture"));
}

TEST_F(ShadowCasterTest, TheViewProjectionIsPublishedColumnByColumn)
{
    Utilities::ShadowCaster::PublishViewProjection(engine::Matrix4x4::identity);
    EXPECT_EQ(Vector4(1, 0, 0, 0), Shader::GetGlobalVector("_ShadowCasterMatrixViewProjection_0"));
    EXPECT_EQ(Vector4(0, 1, 0, 0), Shader::GetGlobalVector("_ShadowCasterMatrixViewProjection_1"));
    EXPECT_EQ(Vector4(0, 0, 1, 0), Shader::GetGlobalVector("_ShadowCasterMatrixViewProjection_2"));
    EXPECT_EQ(Vector4(0, 0, 0, 1), Shader::GetGlobalVector("_ShadowCasterMatrixViewProjection_3"));

    // A translation tells columns from rows, which the identity can't. By columns, vector 3 is (2,
    // 3, 4, 1) and vector 0 stays (1, 0, 0, 0); by rows, vector 0 would be (1, 0, 0, 2).
    Utilities::ShadowCaster::PublishViewProjection(engine::Matrix4x4::Translate({2, 3, 4}));
    EXPECT_EQ(Vector4(2, 3, 4, 1), Shader::GetGlobalVector("_ShadowCasterMatrixViewProjection_3"));
    EXPECT_EQ(Vector4(1, 0, 0, 0), Shader::GetGlobalVector("_ShadowCasterMatrixViewProjection_0"));
}

TEST_F(ShadowCasterTest, DerivedTextureSizes)
{
    struct Case {
        int maxSize;
        std::vector<int> sides;
    };
    // Sides are halved with integer division and the pyramid ends at 1: from 6 comes 3, then 3 / 2
    // gives 1. A start of 1 yields a single texture.
    const Case cases[] = {{8, {8, 4, 2, 1}}, {6, {6, 3, 1}}, {1, {1}}};
    for (const Case& c : cases) {
        std::vector<int> sides;
        for (const auto& texture :
             Utilities::RenderTextureUtilities::CreateRenderTexturePyramid(c.maxSize, engine::RenderTextureFormat::RGBAHalf)) {
            EXPECT_EQ(texture->Width(), texture->Height());
            EXPECT_EQ(engine::RenderTextureFormat::RGBAHalf, texture->Format());
            // The pyramid's textures are only described at this point; no GPU storage has been
            // created for them.
            EXPECT_FALSE(texture->IsCreated());
            sides.push_back(texture->Width());
        }
        EXPECT_EQ(c.sides, sides) << "pyramid from " << c.maxSize;
    }
    // The aspect is width over height, so the width stays 1080 and the height becomes 1080 /
    // 0.5625 = 1920.
    const auto expanded = Utilities::RenderTextureUtilities::CreateExpandedAspectTexture(0.5625f, 1080);
    EXPECT_EQ(1080, expanded->Width());
    EXPECT_EQ(1920, expanded->Height());
    EXPECT_EQ(0, expanded->Descriptor().depthBufferBits);
}

TEST_F(ShadowCasterTest, ADoubleRenderBufferResizedKeepsItsSizeAndNamesItsTextures)
{
    Utilities::DoubleRenderBuffer buffer(engine::RenderTextureFormat::RGBA8, 16, 64, 32, "Trail");
    // Holding a shared reference lets the test ask about this texture after the buffer has
    // disposed of it.
    const std::shared_ptr<RenderTexture> read = buffer.Read();
    EXPECT_TRUE(read->IsCreated());
    EXPECT_EQ(16, read->Descriptor().depthBufferBits);

    buffer.Swap();
    EXPECT_EQ(read, buffer.Write());
    // Resizing changes the textures to 128 by 16 but not the size the buffer reports, which stays
    // at the 64 by 32 given to the constructor.
    buffer.Resize(128, 16, false);

    EXPECT_EQ("Trail_A", buffer.Read()->name);
    EXPECT_EQ("Trail_B", buffer.Write()->name);
    EXPECT_EQ(128, buffer.Read()->Width());
    EXPECT_EQ(16, buffer.Write()->Height());
    EXPECT_EQ(64, buffer.Width());
    EXPECT_EQ(32, buffer.Height());

    buffer.Dispose();
    EXPECT_FALSE(buffer.HasBuffers());
    EXPECT_FALSE(read->IsCreated()) << "released on disposal";
    // Init after disposal builds from the constructor's size, so the width is 64 again and not the
    // 128 of the resize.
    buffer.Init();
    EXPECT_EQ(64, buffer.Read()->Width());
}
