/*
 * Runs the picture tool twice over the names it lists itself and compares the two outputs byte for
 * byte, then checks that the build's folders hold exactly those names. Each picture is a pair of
 * files with the same stem, a PNG and a JSON sprite. At the end a made-up name must make the tool
 * fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/ProgramRun.h"
#include "engine/platform/TemporaryDirectory.h"

namespace {

// The tool beside the game in the build tree, and the bold face the build copies.
const std::string MakeUiPictures = PENMARROW_BUILD_DIR "/make_ui_pictures";
const std::string BoldFont = PENMARROW_GENERATED_ASSETS_DIR "/Fonts/NotoSans-Bold.ttf";

std::vector<std::string> ListedPictures()
{
    const auto run = engine::test::ProgramRun::Of("--list", "", "", MakeUiPictures);
    EXPECT_EQ(0, run.exitCode) << run.err;
    std::vector<std::string> names;
    std::istringstream lines(run.out);
    // Names are split at white space, so a picture's name cannot hold a space; they are also
    // passed on as bare words in the command below.
    for (std::string name; lines >> name;) {
        names.push_back(name);
    }
    return names;
}

std::vector<char> Bytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Looks at the top level only, and drops the extension so that pictures and sprites can both be
// compared with the listed names.
std::set<std::string> StemsIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().stem().string());
    }
    return names;
}

} // namespace

TEST(MakeUiPictures, WritesTheSameBytesEveryRunAndTheBuildHoldsEveryPicture)
{
    const std::vector<std::string> names = ListedPictures();
    ASSERT_FALSE(names.empty());
    const std::string& arguments = BoldFont;
    TemporaryDirectory first;
    TemporaryDirectory second;
    for (const auto* folder : {&first, &second}) {
        std::string command = arguments + " " + folder->Path().string();
        for (const std::string& name : names) {
            command += " " + name;
        }
        const auto run = engine::test::ProgramRun::Of(command, "", "", MakeUiPictures);
        ASSERT_EQ(0, run.exitCode) << run.err;
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        for (const std::string& file : {"Resources/UI/Pictures/" + name + ".png", "Resources/UI/Sprites/" + name + ".json"}) {
            const auto bytes = Bytes(first.Path() / file);
            // A missing file reads as empty, so without this check two missing files would count
            // as equal.
            EXPECT_FALSE(bytes.empty()) << file;
            EXPECT_EQ(bytes, Bytes(second.Path() / file)) << file;
        }
    }
    const std::set<std::string> listed(names.begin(), names.end());
    const std::filesystem::path built = std::filesystem::path(PENMARROW_GENERATED_ASSETS_DIR) / "Resources/UI";
    // Equal sets work both ways: a listed picture the build lacks fails, and so does a leftover
    // file no longer listed.
    EXPECT_EQ(listed, StemsIn(built / "Pictures"));
    EXPECT_EQ(listed, StemsIn(built / "Sprites"));

    // The font and folder are the ones that worked above, so the failure must come from the name.
    const auto unknown =
        engine::test::ProgramRun::Of(arguments + " " + first.Path().string() + " Nothing", "", "", MakeUiPictures);
    EXPECT_NE(0, unknown.exitCode);
    EXPECT_NE(std::string::npos, unknown.err.find("no picture named Nothing")) << unknown.err;
}
