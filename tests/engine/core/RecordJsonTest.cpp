/*
 * Sends a small record through Write and Read and checks the text, the defaults and the errors.
 * Sample describes itself once in Fields, and both directions go through that description, so its
 * names and order decide the JSON layout. Failures must surface as ContentError, carrying the
 * source name passed in by the caller.
 */
#include "engine/core/RecordJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/FieldVisitor.h"

namespace {

struct Sample {
    double total = 0.0;
    float ratio = 0.0f;
    // The nonzero defaults here and in flag let the missing-key test tell a kept value from a
    // zeroed one.
    std::int32_t count = 7;
    bool flag = true;
    std::vector<std::string> names;
    std::string nested;

    void Fields(engine::FieldVisitor& v)
    {
        v.Field("total", total);
        v.Field("ratio", ratio);
        v.Field("count", count);
        v.Field("flag", flag);
        v.Field("names", names);
        v.Field("nested", nested);
    }
    bool operator==(const Sample&) const = default;
};

} // namespace

TEST(RecordJsonTest, WritesOneLineInFieldOrderAndReadsEveryValueBackUnchanged)
{
    Sample sample;
    // Chosen to strain the round trip: more digits than a float holds, a float that must print as
    // 0.1 without its widened tail, non-ASCII text, and quotes that need escaping.
    sample.total = 1200.123456789012;
    sample.ratio = 0.1f;
    sample.count = -3;
    sample.flag = false;
    sample.names = {"a_b", "", "é"};
    sample.nested = R"({"money":5,"name":"x\"y"})";

    const std::string text = engine::RecordJson::Write(sample, "sample");
    EXPECT_EQ(std::string::npos, text.find('\n'));
    // Compares the beginning alone, leaving open how the non-ASCII name is written.
    EXPECT_EQ(0u, text.find(R"({"total":1200.123456789012,"ratio":0.1,"count":-3,"flag":false,"names":["a_b","",)"));

    Sample back;
    engine::RecordJson::Read(text, back, "sample");
    // The defaulted comparison is exact, so losing even the last digit of total fails.
    EXPECT_EQ(sample, back);
}

TEST(RecordJsonTest, MissingKeysKeepTheValuesTheRecordStartedWith)
{
    Sample back;
    engine::RecordJson::Read(R"({"ratio":2.5})", back, "sample");
    EXPECT_EQ(2.5f, back.ratio);
    EXPECT_EQ(7, back.count);
    EXPECT_TRUE(back.flag);
}

TEST(RecordJsonTest, BadTextAndUnwritableValuesAreContentErrorsNamingTheSource)
{
    for (const char* text : {"{", "[1]", "", R"({"count":"three"})"}) {
        Sample back;
        try {
            engine::RecordJson::Read(text, back, "Prefs/key");
            // Reached when Read accepts the bad text without throwing.
            ADD_FAILURE() << text;
        } catch (const engine::ContentError& error) {
            EXPECT_NE(std::string::npos, std::string(error.what()).find("Prefs/key")) << text << ": " << error.what();
        }
    }
    Sample nan;
    // JSON has no way to write NaN.
    nan.total = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(engine::RecordJson::Write(nan, "sample"), engine::ContentError);
    Sample badText;
    // The byte 0xFF never occurs in valid UTF-8.
    badText.nested = "\xff";
    EXPECT_THROW(engine::RecordJson::Write(badText, "sample"), engine::ContentError);
}
