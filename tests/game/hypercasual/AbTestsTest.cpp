/*
 * Checks how A/B tests are registered into slots and how a drawn value is read back as text, bool,
 * int or float. A small catalogue registers prefixes whose slots come from an enum's name table,
 * and the captured log shows which registrations were rejected. The reading tests build lists of
 * drawn values by hand and query them with entries, covering the fallbacks when a value is missing
 * or cannot be converted.
 */
#include "game/hypercasual/AbTestsBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"

using Vornik::HyperCasual::AbTestEntry;
using Vornik::HyperCasual::AbTestsBase;
using Vornik::HyperCasual::AbTestValueList;

namespace {

// Value 1 is left out so that a gap appears between slots, and 100 is the first index that is too
// high.
enum class TestIndex { First = 0, Third = 2, Far = 100 };

} // namespace

// Specialised before Catalogue uses the enum in Set<TestIndex>. Two values have two names each, so
// that different prefixes can compete for slot 0 and for slot 2.
template <>
struct engine::EnumNames<TestIndex> {
    static constexpr engine::EnumName<TestIndex> table[] = {
        {TestIndex::First, "First"}, {TestIndex::First, "Lone"}, {TestIndex::Third, "Third"},
        {TestIndex::Third, "Twin"},  {TestIndex::Far, "Far"}};
};

namespace {

// A catalogue whose tests a test sets up before CreateEntries.
class Catalogue final : public AbTestsBase {
public:
    struct Registration {
        std::string prefix;
        std::vector<std::string> values;
    };

    explicit Catalogue(std::vector<Registration> registrations) : registrations_(std::move(registrations)) {}

    void FetchAssigned(const AbTestValueList&) override {}

protected:
    // Registers in the order given, which matters because the earlier of two tests for a slot
    // keeps it.
    void OnCreateEntries() override
    {
        for (const Registration& registration : registrations_) {
            Set<TestIndex>(registration.prefix, registration.values);
        }
    }

private:
    std::vector<Registration> registrations_;
};

// Shows an empty slot as "-", so one comparison checks both the order and the gaps.
std::vector<std::string> Prefixes(const AbTestsBase::Entries& entries)
{
    std::vector<std::string> prefixes;
    for (const auto& entry : entries) {
        prefixes.push_back(entry ? entry->prefix : "-");
    }
    return prefixes;
}

AbTestValueList Stored(std::vector<std::string> values)
{
    return AbTestValueList(std::make_shared<const std::vector<std::string>>(std::move(values)));
}

} // namespace

TEST(AbTestsTest, EntriesTakeTheirSlotsByEnumValueAndTheFirstRealTestAtAnIndexWins)
{
    engine::test::LogCapture log;
    // "Lone" has a single value, so it neither takes slot 0 nor logs an error, and "First" gets
    // the slot. "Twin" loses slot 2 to "Third". The index error comes last in the log although
    // "Twin" is registered before "Nowhere" and the second "First".
    Catalogue catalogue({{"Lone", {"z"}},
                         {"Third", {"x", "y"}},
                         {"Twin", {"u", "v"}},
                         {"First", {"a", "b"}},
                         {"Nowhere", {"p", "q"}},
                         {"First", {"c", "d"}}});
    const AbTestsBase::Entries entries = catalogue.CreateEntries();
    EXPECT_EQ((std::vector<std::string>{"First", "-", "Third"}), Prefixes(entries));
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), entries[0]->values);
    ASSERT_EQ(3u, log.errors.size()); // the unknown prefix, the repeated one, the duplicate index
    EXPECT_NE(std::string::npos, log.errors[2].find("AB Test Index Duplication: 2: Third and Twin values:2"));
}

TEST(AbTestsTest, AnIndexAboveNinetyNineDisablesEveryTest)
{
    engine::test::LogCapture log;
    // One index that is too high empties the whole result, including "First", which would be valid
    // alone.
    Catalogue catalogue({{"First", {"a", "b"}}, {"Far", {"x", "y"}}});
    EXPECT_TRUE(catalogue.CreateEntries().empty());
    ASSERT_EQ(1u, log.errors.size());
    EXPECT_NE(std::string::npos, log.errors[0].find("AB Test index over 100. BUG!"));
}

TEST(AbTestsTest, TypedReadsFallBackWhenNothingFitsThePrefix)
{
    const AbTestEntry level(0, "LevelTable", {"v103mi2", "v106fu1"});
    const AbTestEntry toggle = AbTestEntry::CreateBool(2, "Toggle");
    const AbTestEntry number(3, "Count", {"12", "20"});
    // A drawn value is the prefix, an underscore and the group, so "LevelTable_v106fu1" reads as
    // "v106fu1". "Other_off" carries another prefix and does not switch the toggle off.
    const AbTestValueList drawn = Stored({"LevelTable_v106fu1", "", "Other_off", "Count_20"});
    EXPECT_EQ("v106fu1", drawn.GetTestGroupStringValue(level));
    EXPECT_TRUE(drawn.HasTestGroupValue(level));
    EXPECT_FALSE(drawn.HasTestGroupValue(toggle));
    EXPECT_TRUE(drawn.GetTestGroupBoolValue(toggle)); // its first value, "on"
    // A default passed by the caller comes before the entry's own first value.
    EXPECT_FALSE(drawn.GetTestGroupBoolValue(toggle, false));
    EXPECT_EQ(20, drawn.GetTestGroupIntValue(number));
    EXPECT_EQ(1.5f, drawn.GetTestGroupFloatValue(1, "Speed", 1.5f));
    // The list has four slots, so index 9 lies past its end and gives no value instead of failing.
    EXPECT_EQ(std::nullopt, drawn.GetTestGroupRawValue(9));
    EXPECT_EQ("fallback", drawn.GetTestGroupStringValue(std::nullopt, std::string("fallback")));

    // A prefix without a group after it does not count as a value. With no list at all, the
    // entry's first value is used.
    EXPECT_FALSE(Stored({"LevelTable"}).HasTestGroupValue(level));
    EXPECT_EQ("v103mi2", AbTestValueList(nullptr).GetTestGroupStringValue(level));
}

TEST(AbTestsTest, TextConversionsTakeOnlyWhatTheyRecognise)
{
    struct BoolCase {
        std::optional<std::string> text;
        bool defaultValue;
        bool expected;
    };
    // "ON" is recognised in capitals. "yes" is not a known word, so it gives back whichever
    // default was passed, as empty and absent text do.
    for (const BoolCase& c : std::vector<BoolCase>{{"ON", false, true},
                                                   {"yes", true, true},
                                                   {"yes", false, false},
                                                   {"off", true, false},
                                                   {"", true, true},
                                                   {std::nullopt, false, false}}) {
        EXPECT_EQ(c.expected, AbTestValueList::ToBool(c.text, c.defaultValue)) << c.text.value_or("<none>");
    }
    EXPECT_EQ(-4, AbTestValueList::ToInt("-4", 0));
    // The whole text has to be an integer: "4x" is not cut to 4, nor "2.5" to 2, and both give the
    // default 9.
    EXPECT_EQ(9, AbTestValueList::ToInt("4x", 9));
    EXPECT_EQ(9, AbTestValueList::ToInt("2.5", 9));
    EXPECT_EQ(0.25f, AbTestValueList::ToFloat("0.25", 1.0f));
    EXPECT_EQ(1.0f, AbTestValueList::ToFloat("quarter", 1.0f));
}
