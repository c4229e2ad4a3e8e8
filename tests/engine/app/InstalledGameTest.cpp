/*
 * Checks which content folders the built game uses, by running real executables and comparing what
 * they print and draw. The first test installs the build, moves the result and expects the same
 * state hash and picture as the build tree gives. The second swaps the authored content with
 * --assets and checks how it combines with the generated content. All files live in temporary
 * folders, and ProgramRun collects each run's exit code and output.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/ProgramRun.h"
#include "engine/assets/ContentRoots.h"
#include "engine/platform/TemporaryDirectory.h"
#include "engine/render/Image.h"

namespace engine::test {
namespace {

// The string ends in a space because the callers append the picture's path directly. Both runs
// share these options, so their output can be compared.
constexpr const char* kPictureRun = "--headless --frames 60 --width 72 --height 128 --state-hash --screenshot ";

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// a program is started to read it.
void WriteText(const std::filesystem::path& file, const std::string& text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Runs the executable at `program` from the root folder, so nothing is found by the working directory.
ProgramRun RunProgram(const std::filesystem::path& program, const std::string& arguments)
{
    // After sh -c '...', the next word becomes $0 and the rest become "$@", so the program path
    // and its arguments pass through unchanged. Since the shell changes to / first, the program
    // and any paths in the arguments must be absolute.
    return ProgramRun::Of(arguments, "", "sh -c 'cd / && exec \"$0\" \"$@\"'", program.string());
}

TEST(InstalledGame, MovedElsewhereItRunsFromItsOwnContentAndDrawsWhatTheBuildTreeDraws)
{
    const TemporaryDirectory temporary;
    const std::filesystem::path installed = temporary.Path() / "installed";
    const std::string install = std::string(PENMARROW_CMAKE) + " --install " PENMARROW_BUILD_DIR " --prefix " +
                                installed.string() + " >" + (temporary.Path() / "install.log").string() + " 2>&1";
    ASSERT_EQ(0, std::system(install.c_str()));
    const std::filesystem::path moved = temporary.Path() / "elsewhere/penmarrow";
    std::filesystem::create_directories(moved.parent_path());
    // After the move nothing is left at the install prefix, so a path to it kept from installation
    // would lead nowhere. The target's parent folder has to exist before the rename.
    std::filesystem::rename(installed, moved);

    const std::filesystem::path builtPicture = temporary.Path() / "built.png";
    const std::filesystem::path movedPicture = temporary.Path() / "moved.png";
    // Each run starts from no saved data, as a fresh install does.
    const std::string builtData = " --data-dir " + (temporary.Path() / "built-data").string();
    const std::string movedData = " --data-dir " + (temporary.Path() / "moved-data").string();
    const ProgramRun built =
        RunProgram(PENMARROW_BUILD_DIR "/penmarrow", kPictureRun + builtPicture.string() + builtData);
    const ProgramRun relocated = RunProgram(moved / "penmarrow", kPictureRun + movedPicture.string() + movedData);
    ASSERT_EQ(0, built.exitCode) << built.err;
    ASSERT_EQ(0, relocated.exitCode) << relocated.err;
    EXPECT_EQ(built.out, relocated.out);
    const Image expected = Image::ReadPng(builtPicture);
    const Image actual = Image::ReadPng(movedPicture);
    // The sizes must match before the loop, which reads both pictures at the same coordinates.
    ASSERT_EQ(expected.Width(), actual.Width());
    ASSERT_EQ(expected.Height(), actual.Height());
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x) {
            // Stops at the first difference instead of reporting up to 72 x 128 = 9216 of them.
            ASSERT_EQ(expected.At(x, y), actual.At(x, y)) << x << ", " << y;
        }
    }

    // Its content is its own copy, not the build tree's.
    std::filesystem::remove(moved / "assets/Scenes/MainScene.json");
    // The build tree still has its scene, so a copy that fell back to it would end with 0 here.
    // This comes last because it damages the moved copy.
    const ProgramRun withoutScene = RunProgram(moved / "penmarrow", "--headless --frames 1");
    EXPECT_EQ(1, withoutScene.exitCode);
    EXPECT_NE(std::string::npos, withoutScene.err.find("MainScene")) << withoutScene.err;
}

TEST(InstalledGame, TheAssetsOptionReplacesTheAuthoredRootAndKeepsTheGeneratedOne)
{
    const TemporaryDirectory assets;
    WriteText(assets.Path() / "Scenes/MainScene.json", R"({ "roots": [ { "name": "Only" } ] })");
    const ProgramRun own = ProgramRun::Of("--headless --frames 1 --state-hash --assets " + assets.Path().string());
    const TemporaryDirectory data;
    const ProgramRun standard = ProgramRun::Of("--headless --frames 1 --state-hash --data-dir " + data.Path().string());
    ASSERT_EQ(0, own.exitCode) << own.err;
    ASSERT_EQ(0, standard.exitCode) << standard.err;
    // A different hash shows that the scene with the single root "Only" ran instead of the shipped
    // one.
    EXPECT_NE(standard.out, own.out);

    // The build's generated font file, authored as well: the game does not start.
    const std::filesystem::path generated = ContentRoots::Generated() / "Fonts/NotoSans-Regular.ttf";
    std::filesystem::create_directories(assets.Path() / "Fonts");
    std::filesystem::copy_file(generated, assets.Path() / "Fonts/NotoSans-Regular.ttf");
    const ProgramRun twice = ProgramRun::Of("--headless --frames 1 --assets " + assets.Path().string());
    EXPECT_EQ(1, twice.exitCode);
    // The message has to name both files, so the reader can tell which two collide.
    EXPECT_NE(std::string::npos, twice.err.find((assets.Path() / "Fonts/NotoSans-Regular.ttf").string())) << twice.err;
    EXPECT_NE(std::string::npos, twice.err.find(generated.string())) << twice.err;
}

} // namespace
} // namespace engine::test
