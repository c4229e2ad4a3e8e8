/*
 * Draws a single quad through a RenderPipeline into an 8x8 offscreen image and compares one pixel
 * with an expected colour. The fixture's constructor sets up the camera, and each test adds a quad
 * with its own material. Every check draws a new frame, so a change made between two checks shows
 * in the second one.
 */
#include "engine/render/OffscreenRenderTest.h"
#include "engine/render/RenderSceneTest.h"

#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// One quad filling a small screen; tests read the colour at its centre.
class RenderPipelineTest : public OffscreenRenderTest {
protected:
    RenderPipelineTest() : OffscreenRenderTest({8, 8})
    {
        Camera* camera = AddCamera("Camera", {0, 0, -1}, Quaternion::identity);
        camera->orthographic = true;
        // Half the visible height: the square screen spans one unit each way, just what the quad
        // at the origin covers.
        camera->orthographicSize = 0.5f;
    }

    void TearDown() override
    {
        DestroyAllSceneObjects();
        OffscreenRenderTest::TearDown();
    }

    MeshRenderer* AddQuad(std::shared_ptr<Material> material)
    {
        return AddMeshObject("Quad", PrimitiveMesh::Quad(), std::move(material), Vector3::zero);
    }

    Image::Pixel CentreAfterRendering() { return pipeline_.RenderFrameToImage(context_).At(4, 4); }

    RenderPipeline pipeline_;
};

TEST_F(RenderPipelineTest, ValuesComeFromThePropertyBlockThenTheMaterialThenTheGlobals)
{
    // A name of its own, since global values outlive the test.
    const std::string fragment = "#version 300 es\nprecision mediump float;\nuniform vec4 _LayeredTint;\n"
                                 "out vec4 fragColor;\nvoid main() { fragColor = _LayeredTint; }\n";
    const auto shader = std::make_shared<Shader>("Test/Layered", Shader::Find("Unlit/Color")->VertexSource(), fragment);
    const auto material = std::make_shared<Material>(shader);
    MeshRenderer* quad = AddQuad(material);

    // The material has no value of its own for this property yet, so the global one is drawn.
    Shader::SetGlobalColor("_LayeredTint", Color::red);
    EXPECT_EQ(CentreAfterRendering(), (Image::Pixel{255, 0, 0, 255}));

    material->SetColor("_LayeredTint", Color::green);
    EXPECT_EQ(CentreAfterRendering(), (Image::Pixel{0, 255, 0, 255}));

    MaterialPropertyBlock block;
    block.SetVector("_LayeredTint", {0, 0, 1, 1});
    quad->SetPropertyBlock(block);
    EXPECT_EQ(CentreAfterRendering(), (Image::Pixel{0, 0, 255, 255}));
    // The block replaced the value for this quad's drawing only; the material still holds green.
    EXPECT_EQ(material->GetColor("_LayeredTint"), Color::green);
}

TEST_F(RenderPipelineTest, TextureChangesReachTheScreenOnApply)
{
    const auto material = std::make_shared<Material>("Unlit/Texture");
    // Yellow leaves red and green samples unchanged and turns a white one into 255, 255, 0.
    material->SetColor("_Color", Color(1, 1, 0, 1));
    AddQuad(material);
    // No texture samples white.
    EXPECT_EQ(CentreAfterRendering(), (Image::Pixel{255, 255, 0, 255}));

    auto texture = std::make_shared<Texture>(1, 1);
    // No Apply is needed before the texture is first drawn; this pixel shows as it is.
    texture->SetPixel(0, 0, Color::red);
    material->SetTexture("_MainTex", texture);
    EXPECT_EQ(CentreAfterRendering(), (Image::Pixel{255, 0, 0, 255}));

    // Once the texture has been drawn, SetPixel alone changes nothing on the screen: the frame
    // stays red until Apply.
    texture->SetPixel(0, 0, Color::green);
    EXPECT_EQ(CentreAfterRendering(), (Image::Pixel{255, 0, 0, 255}));
    texture->Apply();
    EXPECT_EQ(CentreAfterRendering(), (Image::Pixel{0, 255, 0, 255}));
}

} // namespace
} // namespace engine::test
