/*
 * Checks how a relative path is found under two content roots, one authored and one generated. The
 * fixture points ContentRoots at two temporary folders, the tests write small files into them, and
 * the lookups go through Resources, SceneManager or ContentRoots itself. A file may lie in either
 * root but not in both, and a path must not be able to climb out. The last test uses no fixture
 * and looks at the roots the executable starts with. The roots are shared by the whole process, so
 * the fixture has to put them back.
 */
#include "engine/assets/ContentRoots.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/TemporaryDirectory.h"

using engine::ContentRoots;
using engine::Resources;
using engine::TextAsset;

namespace {

void WriteText(const std::filesystem::path& file, const std::string& text)
{
    // An ofstream creates the file but not its folders, so those come first.
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the caller loads it.
    std::ofstream(file) << text;
}

// Two fresh folders as the authored and the generated root while it lives.
class ContentRootsTest : public testing::Test {
protected:
    // The members are initialised before the body runs, so the old roots are saved and the folders
    // exist by the time Set replaces the roots.
    ContentRootsTest() : previousAuthored_(ContentRoots::Authored()), previousGenerated_(ContentRoots::Generated())
    {
        ContentRoots::Set(authored_.Path(), generated_.Path());
    }
    ~ContentRootsTest() override
    {
        // The cache may still hold assets read from the temporary folders. The release takes
        // effect in the pump, and both happen before the old roots return, so a later test cannot
        // be handed one of these assets by path.
        Resources::UnloadUnusedAssets();
        Resources::PumpAsync();
        ContentRoots::Set(previousAuthored_, previousGenerated_);
    }

    std::filesystem::path Authored(const std::string& relative) const { return authored_.Path() / relative; }
    std::filesystem::path Generated(const std::string& relative) const { return generated_.Path() / relative; }

    // True if a single error names both files; two errors naming one file each do not count.
    bool LoggedBoth(const std::filesystem::path& first, const std::filesystem::path& second) const
    {
        for (const std::string& error : log_.errors) {
            if (error.find(first.string()) != std::string::npos && error.find(second.string()) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    engine::test::LogCapture log_;

private:
    TemporaryDirectory authored_;
    TemporaryDirectory generated_;
    std::filesystem::path previousAuthored_;
    std::filesystem::path previousGenerated_;
};

TEST_F(ContentRootsTest, ResourcesAndScenesLoadByTheirPathFromEitherRoot)
{
    WriteText(Authored("Resources/Notes/Written.txt"), "by hand");
    WriteText(Generated("Resources/Notes/Made.txt"), "by a tool");
    WriteText(Generated("Scenes/Made.json"), R"({ "roots": [ { "name": "Made" } ] })");

    const auto written = Resources::Load<TextAsset>("Notes/Written");
    const auto made = Resources::Load<TextAsset>("Notes/Made");
    ASSERT_NE(nullptr, written);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ("by hand", written->Text());
    EXPECT_EQ("by a tool", made->Text());
    // The synchronous load above put the asset in the cache, so the request has it without a pump.
    const auto request = Resources::LoadAsync<TextAsset>("Notes/Made");
    EXPECT_EQ(made, request->Asset());

    engine::Scene* scene = engine::SceneManager::LoadScene("Made", {engine::LoadSceneMode::Additive});
    ASSERT_NE(nullptr, scene);
    ASSERT_EQ(1u, scene->GetRootGameObjects().size());
    EXPECT_EQ("Made", scene->GetRootGameObjects().front()->Name());
    engine::SceneManager::UnloadSceneAsync(scene);
    Resources::PumpAsync();
    // The streamed part is evaluated only if the expectation fails, and then the list has a first
    // element.
    EXPECT_TRUE(log_.errors.empty()) << log_.errors.front();
}

TEST_F(ContentRootsTest, AFileInBothRootsIsAnErrorNamingBoth)
{
    // The two copies have the same contents, so the conflict comes from the path alone and not
    // from a difference between the files.
    for (const char* file : {"Resources/Notes/Twice.txt", "Scenes/Twice.json"}) {
        WriteText(Authored(file), R"({ "roots": [] })");
        WriteText(Generated(file), R"({ "roots": [] })");
    }
    WriteText(Generated("Resources/Notes/Once.txt"), "once");

    EXPECT_EQ(nullptr, Resources::Load<TextAsset>("Notes/Twice"));
    EXPECT_TRUE(LoggedBoth(Authored("Resources/Notes/Twice.txt"), Generated("Resources/Notes/Twice.txt")));
    EXPECT_EQ(nullptr, Resources::LoadAsync<TextAsset>("Notes/Twice")->Asset());
    EXPECT_EQ(nullptr, engine::SceneManager::LoadScene("Twice", {engine::LoadSceneMode::Additive}));
    EXPECT_TRUE(LoggedBoth(Authored("Scenes/Twice.json"), Generated("Scenes/Twice.json")));

    // Conflicts searches both roots without a load. It reports the two doubled files, the resource
    // before the scene, and leaves out Once.txt, which lies in one root.
    const std::vector<std::string> conflicts = ContentRoots::Conflicts();
    ASSERT_EQ(2u, conflicts.size());
    EXPECT_EQ("Resources/Notes/Twice.txt: in both content roots, " + Authored("Resources/Notes/Twice.txt").string() +
                  " and " + Generated("Resources/Notes/Twice.txt").string(),
              conflicts[0]);
    // A find result of 0 means that the message starts with this text.
    EXPECT_EQ(0u, conflicts[1].find("Scenes/Twice.json: in both content roots, "));
}

TEST_F(ContentRootsTest, APathThatCouldLeaveTheRootsIsRefusedEvenWhenTheFileExists)
{
    WriteText(Authored("Resources/inside.txt"), "inside");
    // The paths are judged by their form. The first leads back to the file just written, yet its
    // ".." is enough to refuse it; the others are absolute or use a backslash.
    for (const char* path : {"Resources/../Resources/inside.txt", "/etc/hostname", "Resources\\inside.txt"}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(ContentRoots::Find(path), engine::ContentError);
    }
    EXPECT_EQ(Authored("Resources/inside.txt"), ContentRoots::Find("Resources/inside.txt"));
    // A well-formed path without a file is an empty result, not an exception.
    EXPECT_EQ(std::nullopt, ContentRoots::Find("Resources/outside.txt"));
}

TEST_F(ContentRootsTest, ARootsFileNamesBothRootsRelativeToItsOwnFolder)
{
    const std::filesystem::path top = Authored("");
    // The file lies in bin, so "../content" means top/bin/../content and "made" means
    // top/bin/made. Paths compare name by name without resolving "..", so the first expectation
    // below holds only if the root is stored in its shortened form, top/content.
    const std::filesystem::path file = top / "bin" / ContentRoots::kRootsFile;
    WriteText(file, R"({ "authored": "../content", "generated": "made" })");
    ContentRoots::UseRootsFile(file);
    EXPECT_EQ(top / "content", ContentRoots::Authored());
    EXPECT_EQ(top / "bin/made", ContentRoots::Generated());

    // The same file is overwritten with text that is not a full pair of roots. Each attempt must
    // throw an error that names the file and leave the authored root as the good file set it.
    for (const char* text : {"", "[]", R"({ "authored": "a" })", R"({ "authored": "a", "generated": "" })"}) {
        SCOPED_TRACE(text);
        WriteText(file, text);
        try {
            ContentRoots::UseRootsFile(file);
            ADD_FAILURE() << "a bad roots file was taken";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string::npos, std::string(error.what()).find(file.string())) << error.what();
        }
        EXPECT_EQ(top / "content", ContentRoots::Authored());
    }
    EXPECT_THROW(ContentRoots::UseRootsFile(top / "nowhere" / ContentRoots::kRootsFile), std::runtime_error);
}

// The test executable finds the roots as the game does, through the file beside it.
TEST(ContentRoots, TheBuildsFontsLieInTheGeneratedRootWhichOverlapsNothingAuthored)
{
    // No fixture replaces the roots here, so this sees the process's own. When other tests run
    // first in the same process, it relies on their having restored the roots.
    const std::optional<std::filesystem::path> font = ContentRoots::Find("Fonts/NotoSans-Regular.ttf");
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(ContentRoots::Generated() / "Fonts/NotoSans-Regular.ttf", *font);
    EXPECT_EQ(std::filesystem::path(PENMARROW_GENERATED_ASSETS_DIR), ContentRoots::Generated());
    EXPECT_EQ(std::filesystem::path(PENMARROW_SOURCE_DIR) / "assets", ContentRoots::Authored());
    EXPECT_EQ(std::vector<std::string>(), ContentRoots::Conflicts());
}

} // namespace
