/*
 * Checks an offscreen OpenGL ES context by drawing clears and reading the pixels back. GL calls
 * follow the constructor directly, so constructing the context must also make it current.
 * ReadPixels() returns the picture with its top row first, the reverse of GL's own row order.
 */
#include "engine/platform/OffscreenContext.h"
#include "engine/render/Image.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(OffscreenContext, ProvidesOpenGlEs3)
{
    OffscreenContext context({64, 32});

    EXPECT_EQ((PixelSize{64, 32}), context.DrawableSize());
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    EXPECT_EQ(0u, version.rfind("OpenGL ES 3", 0)) << version;
}

TEST(OffscreenContext, ReadsBackAClearExactly)
{
    OffscreenContext context({16, 8});
    // Each component is a whole number of 255ths: 0.2 is 51, 0.4 is 102 and 0.6 is 153, so the
    // comparison can be exact.
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    const Image image = context.ReadPixels();

    ASSERT_EQ(16, image.Width());
    ASSERT_EQ(8, image.Height());
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            ASSERT_EQ((Image::Pixel{51, 102, 153, 255}), image.At(x, y)) << "at " << x << ", " << y;
        }
    }
}

TEST(OffscreenContext, ReadsBackTopRowFirst)
{
    OffscreenContext context({4, 4});
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // GL counts rows from the bottom, so this is the upper half of the picture.
    glEnable(GL_SCISSOR_TEST);
    // GL rows 2 and 3 of 4 are picture rows 0 and 1. The checks below take the last red row, 1,
    // and the first black one, 2.
    glScissor(0, 2, 4, 2);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const Image image = context.ReadPixels();

    EXPECT_EQ((Image::Pixel{255, 0, 0, 255}), image.At(0, 0));
    EXPECT_EQ((Image::Pixel{255, 0, 0, 255}), image.At(3, 1));
    EXPECT_EQ((Image::Pixel{0, 0, 0, 255}), image.At(0, 2));
    EXPECT_EQ((Image::Pixel{0, 0, 0, 255}), image.At(3, 3));
}

TEST(OffscreenContext, CanBeCreatedAgainAfterOneIsGone)
{
    for (int round = 0; round < 3; ++round) {
        // The context is destroyed at the end of each round, before the next is created.
        OffscreenContext context({8, 8});
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        EXPECT_EQ((Image::Pixel{0, 255, 0, 255}), context.ReadPixels().At(7, 7)) << "round " << round;
    }
}

} // namespace
} // namespace engine
