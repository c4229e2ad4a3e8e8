/*
 * Checks how an id picks a row from a list of attack settings, including a missing id and an empty
 * list.
 */
#include "game/fighters/AttackSettingsData.h"

#include <gtest/gtest.h>

#include "game/utilities/LogCapture.h"

using Game::AttackSettingsData;

namespace {

TEST(AttackSettingsDataTest, ResolvesTheFirstRowWithTheIdElseTheFirstRow)
{
    const std::vector<AttackSettingsData> rows{{"Default", nullptr}, {"Strong", nullptr}, {"Strong", nullptr}};
    struct Case {
        const char* id;
        int row;
    };
    for (const Case& c : {Case{"Strong", 1}, Case{"Default", 0}, Case{"strong", 0}, Case{"", 0}}) {
        // Addresses are compared because the two "Strong" rows hold equal contents. "strong" lands
        // on row 0, which shows that the match is case-sensitive.
        EXPECT_EQ(&rows[static_cast<std::size_t>(c.row)], AttackSettingsData::ResolveData(rows, c.id)) << c.id;
    }
}

TEST(AttackSettingsDataTest, EmptyListResolvesToNoneWithAnError)
{
    LogCapture log;
    EXPECT_EQ(nullptr, AttackSettingsData::ResolveData({}, "Default"));
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ((LogCapture::Message{engine::LogType::Error, "list is empty."}), log.messages[0]);
}

} // namespace
