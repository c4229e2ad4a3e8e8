/*
 * Checks the choice of data folder from given environment values, where an empty or relative data
 * home falls back to the home folder.
 */
#include "engine/platform/DataDirectory.h"

#include <gtest/gtest.h>

using engine::DataDirectory;

TEST(DataDirectory, FollowsTheXdgRules)
{
    const struct {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/xdg/data", "/home/ann", "/xdg/data/penmarrow"},
        {"", "/home/ann", "/home/ann/.local/share/penmarrow"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/penmarrow"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, DataDirectory::FromEnvironment(c.xdgDataHome, c.home).string()) << c.xdgDataHome;
    // Only the last component is compared, since the rest depends on the real environment.
    EXPECT_EQ("penmarrow", DataDirectory::Default().filename());
}
