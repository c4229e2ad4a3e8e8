/*
 * Checks which object the key factory returns and how its ids and tokens look. A program subclass
 * is found and made anew per call, and a type that has no subclass is made itself, after one
 * logged error.
 */
#include "game/hypercasual/AdKeys.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/core/LogCapture.h"
#include "game/flow/AdKeysPenmarrow.h"

using Vornik::AdKeys;

namespace {

// Derived by nothing the program registers.
struct UnextendedKeys : AdKeys {};

// regex_match has to cover the whole string, so {16} means exactly sixteen characters. A missing
// value answers false before it is dereferenced.
bool Matches(const std::optional<std::string>& value, const char* pattern)
{
    return value && std::regex_match(*value, std::regex(pattern));
}

} // namespace

TEST(AdKeys, InstantiateMakesANewInstanceOfTheProgramsOwnSubclassEachCall)
{
    const std::unique_ptr<AdKeys> first = AdKeys::Instantiate();
    // Both objects are alive when their addresses are compared, so a reused address can't make two
    // instances look like one.
    const std::unique_ptr<AdKeys> second = AdKeys::Instantiate();
    ASSERT_NE(nullptr, dynamic_cast<AdKeysPenmarrow*>(first.get()));
    EXPECT_NE(first.get(), second.get());

    EXPECT_TRUE(Matches(first->InterstitialAdUnitId(), "[0-9a-f]{16}"));
    EXPECT_TRUE(Matches(first->RewardedAdUnitId(), "[0-9a-f]{16}"));
    EXPECT_TRUE(Matches(first->BannerAdUnitId(), "[0-9a-f]{16}"));
    EXPECT_TRUE(Matches(first->AttributionAppToken(), "[0-9a-z]{12}"));
    // Empty and none differ: the level and engagement tokens are empty, the rest are none.
    for (const auto& empty : {first->EngagementEventToken(), first->LevelEndEventToken(),
                              first->LevelLoopEventToken(), first->LevelStartEventToken()}) {
        EXPECT_EQ(std::optional<std::string>(""), empty);
    }
    for (const auto& none : {first->GenericEventToken(), first->PurchaseEventToken(), first->SessionStartEventToken()}) {
        EXPECT_EQ(std::nullopt, none);
    }
}

TEST(AdKeys, WithoutASubclassTheBaseAnswersAfterAnError)
{
    engine::test::LogCapture log;
    // The template argument is the type whose subclasses are looked for. Finding none, the factory
    // makes that type itself, so the ids are the base class's none.
    const std::unique_ptr<UnextendedKeys> keys = AdKeys::InstantiateDerivative<UnextendedKeys>();
    ASSERT_NE(nullptr, keys);
    EXPECT_EQ(std::nullopt, keys->InterstitialAdUnitId());
    EXPECT_EQ((std::vector<std::string>{"UnextendedKeys の派生クラスが見当たりません。"}), log.errors);
}
