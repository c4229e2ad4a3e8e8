/*
 * Tests the picture comparison itself with a gradient computed in code, which has a matching
 * reference on disk. One test changes single pixels to land on either side of the default
 * tolerance, and the other asks for a reference that does not exist. Both check the returned
 * message as well as the files left in the failure directory, then delete those files, since here
 * a failed comparison is the expected outcome.
 */
#include "engine/render/PictureTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace engine::test {
namespace {

// Has to name the same directory the comparison writes to, or the files are looked for in the
// wrong place.
const std::filesystem::path kFailures = std::filesystem::path(PENMARROW_BUILD_DIR) / "picture-failures";

// The picture committed as references/PictureHarnessGradient.png.
Image Gradient()
{
    Image image(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The largest value is 7 * 32 = 224, so it fits a byte without wrapping.
            image.Set(x, y, {std::uint8_t(x * 32), std::uint8_t(y * 32), 128, 255});
        }
    }
    return image;
}

std::string Message(const ::testing::AssertionResult& result)
{
    return result.message();
}

TEST(PictureTest, ToleratesSmallDifferencesAndFailsOnLargerOnesWritingBothPictures)
{
    Image nearlySame = Gradient();
    // The gradient holds 96 in red and green at (3, 3), so both are off by exactly 4, the default
    // limit, and the pixel does not count as differing.
    nearlySame.Set(3, 3, {96 + 4, 96 - 4, 128, 255});
    EXPECT_TRUE(MatchesReferencePicture(nearlySame, "PictureHarnessGradient"));

    Image changed = Gradient();
    // The pixel was {160, 64, 128, 255}, so green is off by 191. One pixel is enough to fail: 1 of
    // 64 is more than the allowed hundredth.
    changed.Set(5, 2, {255, 255, 255, 255});
    const ::testing::AssertionResult result = MatchesReferencePicture(changed, "PictureHarnessGradient");

    EXPECT_FALSE(result);
    const std::filesystem::path actual = kFailures / "PictureHarnessGradient.actual.png";
    const std::filesystem::path diff = kFailures / "PictureHarnessGradient.diff.png";
    EXPECT_NE(std::string::npos, Message(result).find(actual.string())) << Message(result);
    EXPECT_NE(std::string::npos, Message(result).find(diff.string())) << Message(result);
    ASSERT_TRUE(std::filesystem::exists(diff));
    const Image difference = Image::ReadPng(diff);
    EXPECT_EQ((Image::Pixel{255, 0, 0, 255}), difference.At(5, 2));
    // The untouched neighbour is the faded grey (128 + 64 + 128) / 12 = 26, which shows that the
    // red marks just the changed pixel.
    EXPECT_NE((Image::Pixel{255, 0, 0, 255}), difference.At(4, 2));
    EXPECT_EQ(changed.At(5, 2), Image::ReadPng(actual).At(5, 2));
    std::filesystem::remove(actual);
    std::filesystem::remove(diff);
}

TEST(PictureTest, WithoutAReferenceWritesTheActualPictureAndSaysWhereToPutIt)
{
    // This name must stay without a reference picture, or the comparison takes another path.
    const ::testing::AssertionResult result = MatchesReferencePicture(Gradient(), "PictureHarnessNoReference");

    EXPECT_FALSE(result);
    const std::filesystem::path actual = kFailures / "PictureHarnessNoReference.actual.png";
    EXPECT_NE(std::string::npos, Message(result).find("references/PictureHarnessNoReference.png")) << Message(result);
    EXPECT_TRUE(std::filesystem::exists(actual));
    std::filesystem::remove(actual);
}

} // namespace
} // namespace engine::test
