/*
 * Checks that the shared preferences survive a save and a reopen, and that a reopen reads from
 * wherever the device's data path now points. The fixture points that path at a temporary
 * directory, and both the path and the preferences are shared by the whole process, so each test
 * has to hand them back as it found them.
 */
#include "engine/platform/Preferences.h"

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/TemporaryDirectory.h"

#include <gtest/gtest.h>

using engine::DeviceInfo;
using engine::Preferences;

namespace {

class PreferencesTest : public testing::Test {
protected:
    void SetUp() override
    {
        savedDataPath_ = DeviceInfo::Current().DataPath();
        DeviceInfo::Current().SetDataPath(temporary_.Path());
        Preferences::Reopen();
    }
    void TearDown() override
    {
        // The path goes back before the reopen, so the shared preferences have left the directory
        // by the time temporary_ is destroyed with the fixture.
        DeviceInfo::Current().SetDataPath(savedDataPath_);
        Preferences::Reopen();
    }

    TemporaryDirectory temporary_;
    std::filesystem::path savedDataPath_;
};

// Two parts of the program each change their own key and save.
void SaveSettings()
{
    Preferences::Shared().SetString("settings", "{\"sound\":true}");
    ASSERT_TRUE(Preferences::Shared().Save());
}
void SavePlayer()
{
    Preferences::Shared().SetInt("level", 7);
    ASSERT_TRUE(Preferences::Shared().Save());
}

} // namespace

TEST_F(PreferencesTest, TwoCallersSavingDifferentKeysBothReadBackAfterAReopen)
{
    SaveSettings();
    SavePlayer();
    // Drops what is in memory, so both values must come from the file.
    Preferences::Reopen();
    EXPECT_EQ("{\"sound\":true}", Preferences::Shared().GetString("settings"));
    EXPECT_EQ(7, Preferences::Shared().GetInt("level"));
    EXPECT_EQ(temporary_.Path() / engine::PreferenceStore::FileName, Preferences::Shared().FilePath());
}

TEST_F(PreferencesTest, ReopenDropsUnsavedChangesAndFollowsTheDataPath)
{
    Preferences::Shared().SetInt("unsaved", 1);
    TemporaryDirectory other;
    DeviceInfo::Current().SetDataPath(other.Path());
    Preferences::Reopen();
    EXPECT_FALSE(Preferences::Shared().HasKey("unsaved"));
    EXPECT_EQ(other.Path() / engine::PreferenceStore::FileName, Preferences::Shared().FilePath());
}
