/*
 * Uploads tiny textures, draws them and reads the pixels back to check row order, updates,
 * filtering and wrapping; sizes that do not fit must be refused. Bytes packs the pixels for
 * upload, and the fixture's Draw covers its 4 x 2 target with the texture, so each expected pixel
 * can be worked out by hand.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/ProgrammingError.h"
#include "engine/render/OffscreenRenderTest.h"
#include "engine/render/TexturedQuad.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::test {
namespace {

constexpr Image::Pixel kBlack{0, 0, 0, 255};
constexpr Image::Pixel kWhite{255, 255, 255, 255};

// Packs the pixels four bytes each with no padding, in reading order: left to right, the top row
// first.
std::vector<std::uint8_t> Bytes(std::initializer_list<Image::Pixel> pixels)
{
    std::vector<std::uint8_t> bytes;
    for (const Image::Pixel& pixel : pixels) {
        bytes.insert(bytes.end(), pixel.begin(), pixel.end());
    }
    return bytes;
}

// Draws a texture over the whole of a small target, one texel or less a pixel.
class Texture2DTest : public OffscreenRenderTest {
protected:
    Texture2DTest() : OffscreenRenderTest({4, 2}) {}

    Image Draw(const Texture2D& texture, float uvMax)
    {
        // A half size of 1 reaches the edges of clip space, so no background pixel is left to
        // read.
        DrawTexturedQuad(shader_, texture, 1.0f, uvMax);
        return context_.ReadPixels();
    }

    // Members are built after the base class, so the fixture's render context exists by the time
    // the shader compiles.
    const ShaderProgram shader_ = LoadShader("Unlit/Texture");
};

TEST_F(Texture2DTest, ShowsItsTopRowAtTheTopAndUpdatesReplaceIt)
{
    const Image::Pixel red{255, 0, 0, 255};
    const Image::Pixel blue{0, 0, 255, 255};
    // One texel wide and two high, so each texel fills one row of the target.
    Texture2D texture(1, 2, Bytes({red, blue}), TextureFilter::Point, TextureWrap::Clamp);

    Image image = Draw(texture, 1.0f);
    EXPECT_EQ(red, image.At(0, 0));
    EXPECT_EQ(blue, image.At(3, 1));

    texture.Update(Bytes({kWhite, kBlack}));
    image = Draw(texture, 1.0f);
    EXPECT_EQ(kWhite, image.At(0, 0));
    EXPECT_EQ(kBlack, image.At(3, 1));
}

TEST_F(Texture2DTest, SamplesAsItsFilterAndWrapSay)
{
    struct Case {
        TextureFilter filter;
        TextureWrap wrap;
        float uvMax;
        std::uint8_t expectedRow[4];
    };
    // A black texel then a white one, across four pixels; pixel centres sit at u = 1/8, 3/8, ...
    const Case cases[] = {
        {TextureFilter::Point, TextureWrap::Clamp, 1.0f, {0, 0, 255, 255}},
        {TextureFilter::Bilinear, TextureWrap::Clamp, 1.0f, {0, 64, 191, 255}},
        {TextureFilter::Point, TextureWrap::Repeat, 2.0f, {0, 255, 0, 255}},
        {TextureFilter::Point, TextureWrap::Clamp, 2.0f, {0, 255, 255, 255}},
    };
    // At u = 3/8 the sample lies a quarter of the way from the black texel's centre to the white
    // one's: 0.25 * 255 is about 64, and u = 5/8 gives 191. With uv up to 2 the centres are at
    // 0.25, 0.75, 1.25 and 1.75, so Repeat starts again at black while Clamp stays white. One
    // texture serves all cases, so the setters must take effect after creation.
    Texture2D texture(2, 1, Bytes({kBlack, kWhite}), TextureFilter::Point, TextureWrap::Clamp);
    for (const Case& c : cases) {
        texture.SetFilter(c.filter);
        texture.SetWrap(c.wrap);
        const Image image = Draw(texture, c.uvMax);
        for (int x = 0; x < 4; ++x) {
            EXPECT_NEAR(c.expectedRow[x], image.At(x, 0)[0], 1)
                << "pixel " << x << ", filter " << int(c.filter) << ", wrap " << int(c.wrap) << ", uv up to " << c.uvMax;
        }
    }
}

TEST_F(Texture2DTest, RefusesPixelDataOfTheWrongSize)
{
    Texture2D texture(2, 2, TextureFilter::Point, TextureWrap::Clamp);
    // Three pixels are 12 bytes where a 2 x 2 texture needs 16.
    EXPECT_THROW(texture.Update(Bytes({kBlack, kWhite, kBlack})), ProgrammingError);
    EXPECT_THROW(Texture2D(0, 4, TextureFilter::Point, TextureWrap::Clamp), ProgrammingError);
}

} // namespace
} // namespace engine::test
