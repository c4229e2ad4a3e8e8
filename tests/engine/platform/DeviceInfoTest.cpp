/*
 * Checks the record of device facts: its defaults, that each setter is read back, how unusable
 * values are replaced, and where folder creation times come from. Most tests use an instance of
 * their own and so leave the process-wide one alone. Creation times are looked up on disk unless a
 * value has been set for that folder, and a set value wins even when it says the time is unknown.
 */
#include "engine/platform/DeviceInfo.h"

#include "engine/platform/DataDirectory.h"
#include "engine/platform/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::AppFolder;
using engine::DeviceInfo;
using engine::RefreshRate;

TEST(DeviceInfo, StartsAsAHeadlessDesktopThatIsOnline)
{
    const DeviceInfo info;
    EXPECT_EQ(0, info.ScreenWidth());
    EXPECT_EQ(0, info.ScreenHeight());
    EXPECT_EQ(DeviceInfo::DefaultDpi, info.Dpi());
    EXPECT_EQ(60.0, info.ScreenRefreshRate().Value());
    EXPECT_TRUE(info.InternetReachable());
    EXPECT_TRUE(info.IsDesktopPlatform());
    EXPECT_FALSE(info.TouchSupported());
    EXPECT_FALSE(info.SystemLanguage().empty());
    EXPECT_EQ(PENMARROW_VERSION, info.ApplicationVersion());
    EXPECT_FALSE(info.EngineName().empty());
    EXPECT_EQ(engine::DataDirectory::Default(), info.DataPath());
    EXPECT_TRUE(info.StreamingAssetsPath().empty());
}

TEST(DeviceInfo, EveryFactCanBeSet)
{
    DeviceInfo info;
    info.SetScreenSize(1080, 2340);
    info.SetDpi(450.0f);
    // The rate is kept as a fraction because some rates are not whole numbers: 60000 / 1001 is
    // about 59.94.
    info.SetScreenRefreshRate({60000, 1001});
    info.SetInternetReachable(false);
    info.SetSystemLanguage("Japanese");
    info.SetApplicationVersion("2.0.1");
    info.SetEngineName("Engine");
    info.SetEngineVersion("9.9");
    info.SetDesktopPlatform(false);
    info.SetTouchSupported(true);
    info.SetDataPath("/data/app");
    info.SetStreamingAssetsPath("/assets/app");

    EXPECT_EQ(1080, info.ScreenWidth());
    EXPECT_EQ(2340, info.ScreenHeight());
    EXPECT_EQ(450.0f, info.Dpi());
    EXPECT_EQ(60000u, info.ScreenRefreshRate().numerator);
    EXPECT_EQ(1001u, info.ScreenRefreshRate().denominator);
    EXPECT_NEAR(59.94, info.ScreenRefreshRate().Value(), 1e-3);
    EXPECT_FALSE(info.InternetReachable());
    EXPECT_EQ("Japanese", info.SystemLanguage());
    EXPECT_EQ("2.0.1", info.ApplicationVersion());
    EXPECT_EQ("Engine", info.EngineName());
    EXPECT_EQ("9.9", info.EngineVersion());
    EXPECT_FALSE(info.IsDesktopPlatform());
    EXPECT_TRUE(info.TouchSupported());
    EXPECT_EQ("/data/app", info.DataPath());
    EXPECT_EQ("/assets/app", info.StreamingAssetsPath());

    // Current hands back the same instance on each call, so a change made through one call is
    // visible through the next.
    DeviceInfo::Current().SetDpi(300.0f);
    EXPECT_EQ(300.0f, DeviceInfo::Current().Dpi());
}

TEST(DeviceInfo, UnknownOrInvalidFactsReadAsSafeValues)
{
    DeviceInfo info;
    for (const float dpi : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        // A valid value goes in first, so the check can tell a return to the default from an
        // invalid value that was merely ignored and left 440 in place.
        info.SetDpi(440.0f);
        info.SetDpi(dpi);
        EXPECT_EQ(DeviceInfo::DefaultDpi, info.Dpi()) << dpi;
    }
    // A zero in either half makes the rate unusable, and a zero denominator would also divide by
    // zero; all three read as 60 and not as the earlier 120.
    for (const RefreshRate rate : {RefreshRate{0, 1}, RefreshRate{60, 0}, RefreshRate{0, 0}}) {
        info.SetScreenRefreshRate({120, 1});
        info.SetScreenRefreshRate(rate);
        EXPECT_EQ(60.0, info.ScreenRefreshRate().Value()) << rate.numerator << "/" << rate.denominator;
    }
    info.SetScreenSize(-5, 0);
    EXPECT_EQ(0, info.ScreenWidth());
    EXPECT_EQ(0, info.ScreenHeight());
}

TEST(DeviceInfo, FolderCreationTimesComeFromTheFileSystemUnlessSet)
{
    TemporaryDirectory temporary;
    DeviceInfo info;
    // The empty last part adds a trailing separator. The standard parent_path would turn "data/"
    // into "data", so the parent has to be found with the separator disregarded.
    info.SetDataPath(temporary.Path() / "data" / "");
    info.SetStreamingAssetsPath(temporary.Path() / "missing");
    std::filesystem::create_directory(temporary.Path() / "data");

    EXPECT_EQ(temporary.Path(), info.FolderPath(AppFolder::DataPathParent));
    // The parent is worked out from the path alone, so it is available although the folder itself
    // does not exist.
    EXPECT_EQ(temporary.Path(), info.FolderPath(AppFolder::StreamingAssetsPathParent));
    EXPECT_FALSE(info.CreationTime(AppFolder::StreamingAssetsPath).has_value());
    // Birth times depend on the file system: present or absent, both are valid here.
    const auto data = info.CreationTime(AppFolder::DataPath);
    if (data) {
        EXPECT_LT(std::chrono::abs(std::chrono::system_clock::now() - *data), std::chrono::minutes(1));
    }

    const DeviceInfo::TimePoint moment{std::chrono::seconds(1'700'000'000)};
    info.SetCreationTime(AppFolder::StreamingAssetsPath, moment);
    // Setting nullopt is different from setting nothing: it hides whatever time the file system
    // has for the existing folder.
    info.SetCreationTime(AppFolder::DataPath, std::nullopt);
    EXPECT_EQ(moment, info.CreationTime(AppFolder::StreamingAssetsPath));
    EXPECT_FALSE(info.CreationTime(AppFolder::DataPath).has_value());
}
