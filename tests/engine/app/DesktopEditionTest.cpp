#include "engine/app/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "BareContentRoot.h"
#include "engine/render/Image.h"

namespace engine::test {
namespace {

class DesktopEdition : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
        }
    }

    // A private X server per run, so tests in parallel never share one.
    static constexpr const char* kVirtualDisplay = "xvfb-run -a -s '-screen 0 1280x1024x24'";
};

TEST_F(DesktopEdition, DrawsSixtyFramesIntoItsWindowAndSavesTheLastFromTheWindow)
{
    const std::string picture = testing::TempDir() + "penmarrow_window_shot.png";
    std::filesystem::remove(picture);

    const BareContentRoot bare;
    const ProgramRun run = ProgramRun::Of(
        bare.Option() + " --frames 60 --width 180 --height 320 --screenshot " + picture, "", kVirtualDisplay);

    ASSERT_EQ(0, run.exitCode) << run.err;
    const Image image = Image::ReadPng(picture);
    std::filesystem::remove(picture);
    // The window fits the virtual screen as asked, so its framebuffer is the size asked for.
    EXPECT_EQ(180, image.Width());
    EXPECT_EQ(320, image.Height());
    // Nothing in the scene: the frame is cleared to opaque black.
    EXPECT_EQ((Image::Pixel{0, 0, 0, 255}), image.At(90, 160));
}

TEST_F(DesktopEdition, AnInterruptClosesTheWindowAndEndsWithCodeZero)
{
    // SDL turns the interrupt into the same quit request as the window's close button.
    const BareContentRoot bare;
    const ProgramRun run =
        ProgramRun::Of(bare.Option(), "", std::string(kVirtualDisplay) + " timeout --preserve-status -k 10 -s INT 2");

    EXPECT_EQ(0, run.exitCode) << run.err;
}

TEST(DesktopEditionWithoutDisplay, SaysSoInOneLineSuggestingHeadlessAndEndsWithCodeOne)
{
    const ProgramRun run = ProgramRun::Of("--frames 1", kWithoutDisplay);

    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ(1, std::count(run.err.begin(), run.err.end(), '\n')) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("no display")) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("--headless")) << run.err;
    EXPECT_EQ("", run.out);
}

} // namespace
} // namespace engine::test
