/*
 * Checks an image's PNG round trip, its vertical flip and the bad sizes and coordinates it
 * refuses, on images small enough to follow by hand. The tests share no state: each builds what it
 * needs, and the one file that gets written is removed again by the test that wrote it.
 */
#include "engine/render/Image.h"

#include "engine/core/ProgrammingError.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace engine {
namespace {

TEST(Image, SurvivesAPngRoundTripExactly)
{
    Image original(3, 2);
    original.Set(0, 0, {255, 0, 0, 255});
    original.Set(2, 0, {10, 20, 30, 40});
    original.Set(1, 1, {0, 0, 255, 128});
    // The process id in the name keeps test processes running side by side from overwriting one
    // another's file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("penmarrow-image-" + std::to_string(getpid()) + ".png");

    original.WritePng(path);
    const Image read = Image::ReadPng(path);
    // Removed before the checks, since a failing ASSERT leaves the test at once and would leave
    // the file behind.
    std::filesystem::remove(path);

    ASSERT_EQ(3, read.Width());
    ASSERT_EQ(2, read.Height());
    EXPECT_TRUE(std::ranges::equal(original.Bytes(), read.Bytes()));
}

TEST(Image, ReadingAMissingFileNamesIt)
{
    try {
        Image::ReadPng("/nonexistent/picture.png");
        FAIL() << "read a missing file";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string::npos, std::string(error.what()).find("/nonexistent/picture.png")) << error.what();
    }
}

TEST(Image, FlipsVerticallyAroundAMiddleRow)
{
    // With three rows, row y moves to 2 - y, so row 1 has to stay where it is.
    Image image(1, 3);
    image.Set(0, 0, {1, 1, 1, 1});
    image.Set(0, 1, {2, 2, 2, 2});
    image.Set(0, 2, {3, 3, 3, 3});

    image.FlipVertically();

    EXPECT_EQ((Image::Pixel{3, 3, 3, 3}), image.At(0, 0));
    EXPECT_EQ((Image::Pixel{2, 2, 2, 2}), image.At(0, 1));
    EXPECT_EQ((Image::Pixel{1, 1, 1, 1}), image.At(0, 2));
}

TEST(Image, RefusesPixelsOutsideItAndBytesThatDoNotFit)
{
    const Image image(2, 2);
    EXPECT_THROW(image.At(2, 0), ProgrammingError);
    EXPECT_THROW(image.At(0, -1), ProgrammingError);
    // Two by two pixels of four channels take 16 bytes, so 15 is one short.
    EXPECT_THROW(Image(2, 2, std::vector<std::uint8_t>(15)), ProgrammingError);
    EXPECT_THROW(Image(0, 2), ProgrammingError);
}

} // namespace
} // namespace engine
