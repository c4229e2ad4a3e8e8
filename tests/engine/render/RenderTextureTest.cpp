/*
 * Exercises RenderTexture both as a description and as something to draw into. The tests without a
 * fixture check refused shapes, the version number that tells of new storage, and the target
 * format chosen for a context's capabilities. The fixtures draw for real: RenderTextureDraw
 * renders a first frame so that blits have a screen to land on, while ScreenlessDevice leaves that
 * frame to its test. The active texture is static state shared by all of them, so whoever sets it
 * must set it back to null.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/ProgrammingError.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/PipelineTest.h"
#include "engine/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

constexpr Image::Pixel kRed{255, 0, 0, 255};
constexpr Image::Pixel kGreen{0, 255, 0, 255};
// Alpha is 0 too, which tells an emptied pixel from an opaque black one.
constexpr Image::Pixel kClear{0, 0, 0, 0};

TEST(RenderTexture, RefusesShapesItCannotHave)
{
    EXPECT_THROW(RenderTexture(0, 4, 0), ProgrammingError);
    EXPECT_THROW(RenderTexture(4, 4, -1), ProgrammingError);
    RenderTextureDescriptor noSamples(4, 4);
    noSamples.msaaSamples = 0;
    EXPECT_THROW(RenderTexture{noSamples}, ProgrammingError);
    RenderTexture texture(4, 4, 0);
    EXPECT_THROW(texture.Resize(4, 0), ProgrammingError);
    // A refused resize leaves the old size in place: the height is still 4, not 0.
    EXPECT_EQ(texture.Height(), 4);
}

TEST(RenderTexture, ResizingOrReleasingAsksForNewStorage)
{
    RenderTexture texture(4, 4, 24);
    // Constructing the texture only describes it; the storage comes with Create.
    EXPECT_FALSE(texture.IsCreated());
    EXPECT_TRUE(texture.Create());
    EXPECT_TRUE(texture.IsCreated());
    // Versions are compared with each other and not with fixed numbers: a resize to the same size
    // keeps the version, while a new size or a release raises it.
    const std::uint64_t created = texture.Version();

    texture.Resize(4, 4);
    EXPECT_EQ(texture.Version(), created) << "the same size keeps the storage";
    texture.Resize(8, 2);
    EXPECT_EQ(texture.Width(), 8);
    EXPECT_GT(texture.Version(), created);

    const std::uint64_t resized = texture.Version();
    texture.Release();
    EXPECT_FALSE(texture.IsCreated());
    EXPECT_GT(texture.Version(), resized);
}

TEST(RenderTexture, ContextsGiveWhatTheyCanRenderAndFilter)
{
    // Left at its defaults, which by the cases below means 8-bit colour and a single sample.
    GlCapabilities none;
    GlCapabilities halfOnly;
    halfOnly.renderToHalfFloat = true;
    GlCapabilities all;
    all.renderToHalfFloat = all.renderToFloat = all.filterFloat = true;
    all.maxSamples = 4;
    GlCapabilities unfilteredFloat = all;
    unfilteredFloat.filterFloat = false;
    struct Case {
        RenderTextureFormat asked;
        int depthBits;
        int samples;
        // Holds a reference, so the capability objects above must stay alive for as long as the
        // table is read.
        const GlCapabilities& capabilities;
        // Empty for a depth-only target, which has no colour.
        std::optional<TextureFormat> color;
        RenderTargetDepth depth;
        int samplesGiven;
        TextureFilter filter;
    };
    // A format the context cannot render to falls back to RGBA8: the third case asks for full
    // float where only half float works, and does not get half float. Samples are capped, so 8
    // asked with at most 4 allowed gives 4, and 4 asked of the default context gives 1. Without
    // float filtering the format stays RGBA32F but the filter drops to Point. The Depth format
    // gives a depth texture even with 0 depth bits.
    const Case cases[] = {
        {RenderTextureFormat::RGBAHalf, 0, 1, none, TextureFormat::RGBA8, RenderTargetDepth::None, 1,
         TextureFilter::Bilinear},
        {RenderTextureFormat::RGBAHalf, 24, 1, halfOnly, TextureFormat::RGBA16F, RenderTargetDepth::Buffer, 1,
         TextureFilter::Bilinear},
        {RenderTextureFormat::RGBAFloat, 16, 1, halfOnly, TextureFormat::RGBA8, RenderTargetDepth::Buffer, 1,
         TextureFilter::Bilinear},
        {RenderTextureFormat::RGBAFloat, 0, 1, all, TextureFormat::RGBA32F, RenderTargetDepth::None, 1,
         TextureFilter::Bilinear},
        {RenderTextureFormat::RGBAFloat, 0, 1, unfilteredFloat, TextureFormat::RGBA32F, RenderTargetDepth::None, 1,
         TextureFilter::Point},
        {RenderTextureFormat::RGBA8, 24, 8, all, TextureFormat::RGBA8, RenderTargetDepth::Buffer, 4,
         TextureFilter::Bilinear},
        {RenderTextureFormat::RGBA8, 0, 4, none, TextureFormat::RGBA8, RenderTargetDepth::None, 1,
         TextureFilter::Bilinear},
        {RenderTextureFormat::Depth, 0, 1, none, std::nullopt, RenderTargetDepth::Texture, 1, TextureFilter::Point},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        RenderTextureDescriptor descriptor(16, 8, c.asked, c.depthBits);
        descriptor.msaaSamples = c.samples;
        const RenderTexture texture(descriptor);
        // The capabilities are passed in and not taken from a live context, which lets one test
        // cover several kinds of context.
        const RenderTargetFormat format = GpuResources::TargetFormatFor(texture, c.capabilities);
        EXPECT_EQ(format.width, 16) << "case " << i;
        EXPECT_EQ(format.color, c.color) << "case " << i;
        EXPECT_EQ(format.depth, c.depth) << "case " << i;
        EXPECT_EQ(format.samples, c.samplesGiven) << "case " << i;
        EXPECT_EQ(format.filter, c.filter) << "case " << i;
    }
}

// The screen is 8x8, given to the device by a first frame; textures are read by blitting
// them onto it.
class RenderTextureDraw : public PipelineTest {
protected:
    RenderTextureDraw() : PipelineTest({8, 8}) { pipeline_.RenderFrame(context_); }

    void TearDown() override
    {
        RenderTexture::SetActive(nullptr);
        PipelineTest::TearDown();
    }

    // Blitting to null stretches the texture over the whole screen, so one pixel will do for a
    // texture of any size. The call overwrites what the screen showed and leaves the screen
    // active.
    Image::Pixel ShownCentre(const std::shared_ptr<RenderTexture>& texture)
    {
        Graphics::Blit(texture, nullptr);
        return context_.ReadPixels().At(4, 4);
    }
};

TEST_F(RenderTextureDraw, ClearsGoToTheActiveTextureAndReleasingOrResizingEmptiesIt)
{
    for (const bool release : {true, false}) {
        // Blanks whatever the fixture's frame or the previous pass left on the screen, so that
        // green found there before the blit could only come from the clear meant for the texture.
        GL::Clear(true, true, Color::clear);
        const auto texture = std::make_shared<RenderTexture>(4, 4, 24);
        RenderTexture::SetActive(texture);
        GL::Clear(true, true, Color::green);
        RenderTexture::SetActive(nullptr);
        EXPECT_EQ(context_.ReadPixels().At(4, 4), kClear) << "the screen is left alone";
        EXPECT_EQ(ShownCentre(texture), kGreen);
        EXPECT_EQ(RenderTexture::active(), nullptr) << "a blit leaves its destination active";

        if (release) {
            texture->Release();
        } else {
            // The size has to differ from 4x4: resizing to the same size would keep the storage,
            // and the green with it.
            texture->Resize(2, 2);
        }
        // The blit itself makes the storage anew, and the new storage reads as transparent black.
        // That is why the texture counts as created again right afterwards.
        EXPECT_EQ(ShownCentre(texture), kClear) << (release ? "released" : "resized");
        EXPECT_TRUE(texture->IsCreated());
    }
}

// The screen's camera is shallower, yet the texture's camera draws first, so the screen
// shows what it drew in the same frame.
TEST_F(RenderTextureDraw, CamerasDrawingIntoTexturesGoBeforeTheScreensOnes)
{
    const auto texture = std::make_shared<RenderTexture>(4, 2, 24);
    Camera* intoTexture = AddCamera("IntoTexture", {0, 0, -1}, Quaternion::identity);
    intoTexture->targetTexture = texture;
    intoTexture->backgroundColor = Color::red;
    intoTexture->depth = 5;
    // The view takes its size from the target: 4 pixels wide like the texture, not 8 like the
    // screen.
    EXPECT_EQ(intoTexture->View().pixelRect.width, 4.0f);

    Camera* screen = AddCamera("Screen", {0, 0, -1}, Quaternion::identity);
    screen->orthographic = true;
    screen->orthographicSize = 0.5f;
    // The screen's camera sees layer 0, where the quad is. The texture's camera sees no layer, so
    // it only clears to red and does not draw the quad, whose material samples the very texture
    // being filled.
    screen->cullingMask = 1 << 0;
    intoTexture->cullingMask = 0;
    const auto shows = std::make_shared<Material>("Unlit/Texture");
    shows->SetTexture("_MainTex", texture);
    shows->SetColor("_Color", Color::white);
    AddMeshObject("Quad", PrimitiveMesh::Quad(), shows, Vector3::zero);

    EXPECT_EQ(Render().At(4, 4), kRed);
}

TEST_F(RenderTextureDraw, CommandListsDrawWithTheirOwnTargetsAndMatrices)
{
    const auto texture = std::make_shared<RenderTexture>(8, 8, 24);
    const auto green = std::make_shared<Material>("Unlit/Color");
    green->SetColor("_Color", Color::green);
    const auto red = std::make_shared<Material>("Unlit/Color");
    red->SetColor("_Color", Color::red);
    // With identity matrices the quad's corners at -0.5 and 0.5 are already clip coordinates.
    // Moved by -0.5 they run from -1 to 0, the lower-left quarter of the target.
    const Matrix4x4 lowerLeft = Matrix4x4::Translate({-0.5f, -0.5f, 0});
    CommandBuffer commands;
    commands.SetRenderTarget(texture);
    commands.ClearRenderTarget(true, true, Color::blue);
    commands.DrawMesh(PrimitiveMesh::Quad(), lowerLeft, green);
    // Applies to the draws recorded after it. Adding 1 on both axes takes the red quad from -1..0
    // to 0..1, the upper-right quarter, while the green one stays where it was.
    commands.SetViewProjectionMatrices(Matrix4x4::Translate({1, 1, 0}), Matrix4x4::identity);
    commands.DrawMesh(PrimitiveMesh::Quad(), lowerLeft, red);
    const Image::Pixel screenBefore = context_.ReadPixels().At(4, 4);
    Graphics::ExecuteCommandBuffer(commands);
    EXPECT_EQ(context_.ReadPixels().At(4, 4), screenBefore) << "the screen is left alone";

    Graphics::Blit(texture, nullptr);
    // Image rows count from the top, so y = 6 lies near the bottom. The top-left corner, touched
    // by neither quad, keeps the blue of the clear.
    const Image image = context_.ReadPixels();
    EXPECT_EQ(image.At(1, 6), kGreen); // bottom-left: drawn with identity matrices
    EXPECT_EQ(image.At(6, 1), kRed);   // top-right: moved by the view matrix
    EXPECT_EQ(image.At(1, 1), (Image::Pixel{0, 0, 255, 255}));
}

class ScreenlessDevice : public OffscreenRenderTest {
protected:
    ScreenlessDevice() : OffscreenRenderTest({4, 4}) {}

    RenderPipeline pipeline_;
};

// Before the pipeline's first frame the device has no screen, and what is bound is not one.
TEST_F(ScreenlessDevice, DrawsNothingToAScreenItHasNotBeenGiven)
{
    const auto texture = std::make_shared<RenderTexture>(4, 4, 0);
    // A texture can be drawn into without a screen; this red is kept and shows up at the end of
    // the test.
    RenderTexture::SetActive(texture);
    GL::Clear(false, true, Color::red);
    RenderTexture::SetActive(nullptr);
    // Binds the context's own framebuffer by hand. The green clear and the blit must still leave
    // it alone, as a bound framebuffer does not count as a screen.
    context_.BindFramebuffer();
    GL::Clear(false, true, Color::green);
    Graphics::Blit(texture, nullptr);
    EXPECT_EQ(context_.ReadPixels().At(1, 1), kClear);

    // The first frame gives the device its screen, and the same blit that did nothing before now
    // shows the red.
    pipeline_.RenderFrame(context_);
    Graphics::Blit(texture, nullptr);
    EXPECT_EQ(context_.ReadPixels().At(1, 1), kRed);
}

} // namespace
} // namespace engine::test
