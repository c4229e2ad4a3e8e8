/*
 * Pins down the list helpers: searches, folds, filters, edits in place, random picks and tree
 * walks. Most of what is fixed here concerns edges, such as which of several equal elements wins,
 * what an empty list gives, how often a callback runs and whether the input is changed. Searches
 * without a match return a default value and do not throw, while sampling from nothing and a
 * negative offset are treated as programming errors. The random helpers draw from different
 * sources, which matters to code that relies on a seeded sequence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ProgrammingError.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/utilities/ListUtilities.h"

using engine::ProgrammingError;
using Utilities::ListUtilities;

namespace {

struct Item {
    std::string name;
    float value = 0.0f;
    bool operator==(const Item&) const = default;
};

// B and C share the lowest value, so the name of the result shows which end of a tie was kept.
const std::vector<Item> kTwoTies = {{"A", 3.0f}, {"B", 1.0f}, {"C", 1.0f}};

float ValueOf(const Item& item) { return item.value; }

} // namespace

TEST(ListUtilities, EmptyListGivesTheNeutralResults)
{
    std::vector<int> empty;
    // Throws when called, so the checks using it also prove that an empty list never reaches the
    // callback.
    const auto never = [](int) -> bool { throw std::logic_error("called"); };
    EXPECT_TRUE(ListUtilities::All(empty, never));
    EXPECT_TRUE(ListUtilities::Every(empty, never));
    EXPECT_FALSE(ListUtilities::Some(empty, never));
    EXPECT_EQ(0, ListUtilities::Sum(empty, [](int v) { return v; }));
    EXPECT_EQ(0.0f, ListUtilities::Min(empty, [](int v) { return float(v); }));
    EXPECT_EQ(0.0f, ListUtilities::Average(empty, [](int v) { return float(v); }));
    EXPECT_EQ(0, ListUtilities::MatchMin(empty, [](int v) { return float(v); }));
    // The default value looks the same as a found 0. FindIndex with its -1 is the way to tell them
    // apart.
    EXPECT_EQ(0, ListUtilities::Find(empty, never));
    EXPECT_EQ(-1, ListUtilities::FindIndex(empty, never));
    EXPECT_EQ(0, ListUtilities::FindWith(empty, [](int, int) { return true; }));
    EXPECT_EQ(0, ListUtilities::First(empty));
    EXPECT_EQ(engine::Vector3::zero, ListUtilities::Last(std::vector<engine::Vector3>{}));
    EXPECT_EQ(0, ListUtilities::TryShiftQueue(empty));
    // With nothing to fold, the starting value comes back unchanged.
    EXPECT_EQ(7, ListUtilities::Reduce(empty, [](int v, int acc) { return v + acc; }, 7));
    EXPECT_TRUE(ListUtilities::IsEmpty(empty));
    EXPECT_TRUE(ListUtilities::Filter(empty, never).empty());
    EXPECT_TRUE(ListUtilities::Shuffle(empty).empty());
    const auto pair = ListUtilities::DifferenceList(empty, never);
    EXPECT_TRUE(pair.TrueList.empty() && pair.FalseList.empty());
}

TEST(ListUtilities, SomeAndAllStopAtTheDecidingElement)
{
    const std::vector<int> list = {1, 2, 3, 4};
    std::vector<int> seen;
    EXPECT_TRUE(ListUtilities::Some(list, [&](int v) { seen.push_back(v); return v == 2; }));
    // The calls are recorded to show that 3 and 4 are never tested once 2 has decided the answer.
    // Callbacks with side effects must not count on seeing the whole list.
    EXPECT_EQ((std::vector<int>{1, 2}), seen);
    seen.clear();
    EXPECT_FALSE(ListUtilities::All(list, [&](int v) { seen.push_back(v); return v < 3; }));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), seen);
    EXPECT_TRUE(ListUtilities::Every(list, [](int v) { return v > 0; }));
}

TEST(ListUtilities, FoldsSumAccumulateAverageAndReduceInOrder)
{
    const std::vector<int> list = {1, 2, 3, 4};
    EXPECT_EQ(10, ListUtilities::Sum(list, [](int v) { return v; }));
    // The integer sum wraps round on overflow: the largest int plus one gives the smallest.
    EXPECT_EQ(std::numeric_limits<std::int32_t>::min(),
              ListUtilities::Sum(std::vector<int>{std::numeric_limits<int>::max(), 1}, [](int v) { return v; }));
    EXPECT_EQ(10.0f, ListUtilities::Accumulate(list, [](int v) { return float(v); }));
    EXPECT_EQ(2.5f, ListUtilities::Average(list, [](int v) { return float(v); }));
    // The element is the first argument, the accumulator the second.
    EXPECT_EQ("4321", ListUtilities::Reduce(list, [](int v, std::string acc) { return std::to_string(v) + acc; },
                                            std::string()));
}

TEST(ListUtilities, MinAndMatchMinKeepTheEarliestOfTies)
{
    EXPECT_EQ("B", ListUtilities::MatchMin(kTwoTies, ValueOf).name);
    EXPECT_EQ("B", ListUtilities::FilterMin(kTwoTies, ValueOf).name);
    EXPECT_EQ(1.0f, ListUtilities::Min(kTwoTies, ValueOf));

    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A list of nothing but infinities still gives its first element, so infinity as a value is
    // not mistaken for "none found".
    EXPECT_EQ("A", ListUtilities::MatchMin(std::vector<Item>{{"A", inf}, {"B", inf}}, ValueOf).name);
    // No comparison with NaN is true. A leading NaN therefore stays the best, since 1 < NaN fails,
    // and a later NaN never replaces a number.
    EXPECT_EQ("A", ListUtilities::MatchMin(std::vector<Item>{{"A", nan}, {"B", 1.0f}}, ValueOf).name);
    EXPECT_EQ("A", ListUtilities::MatchMin(std::vector<Item>{{"A", 2.0f}, {"B", nan}}, ValueOf).name);
}

// The last element is the first candidate and the walk goes towards the front. A strict comparison
// lets only smaller values take over, so C survives the equal B. This is the opposite of MatchMin.
TEST(ListUtilities, FindWithWalksFromTheEndSoTheLastOfTiesWins)
{
    const std::vector<Item> list = {{"A", 2.0f}, {"B", 1.0f}, {"C", 1.0f}};
    const auto smaller = [](const Item& candidate, const Item& best) { return candidate.value < best.value; };
    EXPECT_EQ("C", ListUtilities::FindWith(list, smaller).name);

    int calls = 0;
    const std::vector<Item> single = {{"A", 5.0f}};
    // A single element is returned without asking the comparison, which would otherwise have
    // raised the counter.
    EXPECT_EQ("A", ListUtilities::FindWith(single, [&](const Item&, const Item&) { return ++calls > 0; }).name);
    EXPECT_EQ(0, calls);
}

TEST(ListUtilities, LastWithOffsetCountsBackFromTheEnd)
{
    const std::vector<int> list = {10, 20, 30};
    struct Case {
        int offset;
        int expected;
    };
    // Offset 2 reaches the first of three elements. From 3 on the default comes back, and even the
    // largest int does not upset the index calculation.
    for (const Case& c : {Case{0, 30}, Case{2, 10}, Case{3, 0}, Case{std::numeric_limits<int>::max(), 0}}) {
        EXPECT_EQ(c.expected, ListUtilities::Last(list, c.offset)) << "offset " << c.offset;
    }
    EXPECT_EQ(30, ListUtilities::Last(list));
    EXPECT_EQ(10, ListUtilities::First(list));
    EXPECT_THROW(ListUtilities::Last(list, -1), ProgrammingError);
}

TEST(ListUtilities, ForwardWalksVisitAppendedElementsBackwardWalksDoNot)
{
    std::vector<int> list = {1, 2};
    std::vector<int> seen;
    // The size is read again on each turn, so 1 appends 3, 2 appends 4, and both are visited. The
    // limit of 3 in the callback is what ends the walk.
    ListUtilities::EachExec(list, [&](int v) {
        seen.push_back(v);
        if (v < 3) {
            list.push_back(v + 2);
        }
    });
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), seen);

    seen.clear();
    // The backward walk starts at the old end, index 3, and counts down, so the zeros appended
    // behind it are never reached.
    ListUtilities::EachExecLast(list, [&](int v) {
        seen.push_back(v);
        list.push_back(0);
    });
    EXPECT_EQ((std::vector<int>{4, 3, 2, 1}), seen);

    std::vector<int> indexed;
    ListUtilities::EachExec(std::vector<int>{5, 6}, [&](int v, int index) { indexed.push_back(v * 10 + index); });
    // The second argument is the position: 5 * 10 + 0 and 6 * 10 + 1.
    EXPECT_EQ((std::vector<int>{50, 61}), indexed);
}

TEST(ListUtilities, FindExecRunsTheActionOnceOnTheFirstMatchOnly)
{
    const std::vector<int> list = {1, 4, 6};
    std::vector<int> executed;
    EXPECT_EQ(4, ListUtilities::FindExec(
                     list, [](int v) { return v % 2 == 0; }, [&](int v) { executed.push_back(v); }));
    // Without a match the default comes back and the action does not run, so the recorded list
    // still holds only the 4.
    EXPECT_EQ(0, ListUtilities::FindExec(
                     list, [](int v) { return v > 9; }, [&](int v) { executed.push_back(v); }));
    EXPECT_EQ(std::vector<int>{4}, executed);
    EXPECT_EQ(6, ListUtilities::Find(list, [](int v) { return v > 4; }));
    EXPECT_EQ(2, ListUtilities::FindIndex(list, [](int v) { return v > 4; }));
}

TEST(ListUtilities, MapFilterAndFlattenKeepOrder)
{
    const std::vector<int> list = {1, 2, 3};
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3"}),
              ListUtilities::Map(list, [](int v) { return std::to_string(v); }));
    EXPECT_EQ((std::vector<int>{10, 21, 32}),
              ListUtilities::Map(list, [](int v, int index) { return v * 10 + index; }));
    EXPECT_EQ((std::vector<int>{1, 3}), ListUtilities::Filter(list, [](int v) { return v != 2; }));
    // FLat joins a list of lists and Flat first turns each element into a list. An empty inner
    // list adds nothing.
    EXPECT_EQ((std::vector<int>{1, 2, 3}), ListUtilities::FLat(std::vector<std::vector<int>>{{1}, {}, {2, 3}}));
    EXPECT_EQ((std::vector<int>{1, 2, 2, 3, 3, 3}),
              ListUtilities::Flat(list, [](int v) { return std::vector<int>(static_cast<std::size_t>(v), v); }));
}

TEST(ListUtilities, DifferenceKeepsDuplicatesOfWhatIsNotExcluded)
{
    const std::vector<std::string> list = {"a", "b", "a", "c"};
    // An excluded value goes in all its copies, here both "a". Duplicates among the kept values
    // remain, as the next check with nothing excluded shows.
    EXPECT_EQ((std::vector<std::string>{"b", "c"}), ListUtilities::Difference(list, std::vector<std::string>{"a"}));
    EXPECT_EQ(list, ListUtilities::Difference(list, std::vector<std::string>{}));

    std::vector<int> calls;
    const std::vector<int> numbers = {1, 2, 3};
    const auto matched = ListUtilities::Difference(numbers, std::vector<int>{2, 20, 2}, [&](int item, int excluded) {
        calls.push_back(item * 100 + excluded);
        return item == excluded;
    });
    EXPECT_EQ((std::vector<int>{1, 3}), matched);
    // The first match ends the inner walk.
    EXPECT_EQ((std::vector<int>{102, 120, 102, 202, 302, 320, 302}), calls);

    // Splits the list by the predicate in one call, and both halves keep the original order.
    const auto pair = ListUtilities::DifferenceList(numbers, [](int v) { return v != 2; });
    EXPECT_EQ((std::vector<int>{1, 3}), pair.TrueList);
    EXPECT_EQ(std::vector<int>{2}, pair.FalseList);
}

TEST(ListUtilities, RangeCountsUpFromZero)
{
    EXPECT_TRUE(ListUtilities::Range(0).empty());
    // A negative count gives an empty list, like zero, and does not throw.
    EXPECT_TRUE(ListUtilities::Range(-3).empty());
    EXPECT_EQ((std::vector<int>{0, 1, 2}), ListUtilities::Range(3));
    EXPECT_EQ((std::vector<int>{0, 1, 2}), ListUtilities::CreateIndicesList(3));
}

TEST(ListUtilities, InPlaceEditsAddOnceRemoveFirstAndShiftTheFront)
{
    std::vector<std::string> list = {"a", "b", "a"};
    // The value is removed when it is present, and only its first occurrence: the "a" at the end
    // stays. The result tells whether something was removed.
    EXPECT_TRUE(ListUtilities::TryRemoveIfNotExists(list, std::string("a")));
    EXPECT_EQ((std::vector<std::string>{"b", "a"}), list);
    EXPECT_FALSE(ListUtilities::TryRemoveIfNotExists(list, std::string("z")));

    EXPECT_TRUE(ListUtilities::TryAddIfNotExists(list, std::string("c")));
    EXPECT_FALSE(ListUtilities::TryAddIfNotExists(list, std::string("c")));
    EXPECT_EQ((std::vector<std::string>{"b", "a", "c"}), list);

    // Returns the front element and takes it out of the list, so the rest moves up.
    EXPECT_EQ("b", ListUtilities::TryShiftQueue(list));
    EXPECT_EQ((std::vector<std::string>{"a", "c"}), list);
}

// The draw expected after seeding is noted first and the generator is seeded again. If Shuffle
// used the global generator, the draw after it would differ.
TEST(ListUtilities, ShuffleReordersACopyWithoutTouchingTheGlobalGenerator)
{
    const std::vector<int> list = ListUtilities::Range(20);
    engine::Random::InitState(3);
    const float nextGlobalDraw = engine::Random::Value();
    engine::Random::InitState(3);

    const std::vector<int> first = ListUtilities::Shuffle(list);
    const std::vector<int> second = ListUtilities::Shuffle(list);
    EXPECT_EQ(nextGlobalDraw, engine::Random::Value());
    EXPECT_EQ(ListUtilities::Range(20), list);
    // Two shuffles of the same list differ, so the helper does not start from the same state on
    // each call. With 20 elements a chance match is practically impossible.
    EXPECT_NE(first, second);
    for (std::vector<int> shuffled : {first, second}) {
        EXPECT_NE(list, shuffled);
        // Sorting a copy back to the original shows that no element was lost or doubled.
        std::sort(shuffled.begin(), shuffled.end());
        EXPECT_EQ(list, shuffled);
    }
}

// The same seed is set twice, once for a direct draw and once for Sample. Both have to give the
// same index, so Sample must make its draw as Range(0, size), with the upper bound excluded.
// Changing how it draws would alter seeded sequences.
TEST(ListUtilities, SampleDrawsTheIndexFromTheEngineGenerator)
{
    const std::vector<std::string> list = {"a", "b", "c", "d", "e"};
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        const int index = engine::Random::Range(0, 5);
        engine::Random::InitState(seed);
        EXPECT_EQ(list[static_cast<std::size_t>(index)], ListUtilities::Sample(list));
    }
    for (int i = 0; i < 20; ++i) {
        // The second list holds indices to leave out. Only index 3 remains, so every draw has to
        // give "d".
        EXPECT_EQ("d", ListUtilities::Sample(list, std::vector<int>{0, 1, 2, 4}));
    }
}

TEST(ListUtilities, SamplingNothingIsAProgrammingError)
{
    EXPECT_THROW(ListUtilities::Sample(std::vector<int>{}), ProgrammingError);
    // Indices 1 and 0 cover the whole list. Read as values they would leave the 2 and nothing
    // would be thrown.
    EXPECT_THROW(ListUtilities::Sample(std::vector<int>{1, 2}, std::vector<int>{1, 0}), ProgrammingError);
}

TEST(ListUtilities, TrimDropsOnlyUnsetReferences)
{
    struct Thing : engine::Object {};
    auto kept = std::make_unique<Thing>();
    auto destroyed = std::make_unique<Thing>();
    // The reference has to be taken while the object still exists; the reset after it then leaves
    // a reference that is set but no longer alive.
    const engine::Ref<Thing> destroyedRef(destroyed.get());
    destroyed.reset();

    const std::vector<engine::Ref<Thing>> list = {kept.get(), nullptr, destroyedRef, engine::Ref<Thing>()};
    const auto trimmed = ListUtilities::Trim(list);
    // The null and the default reference go, the dead one stays. Callers still have to check
    // IsAlive on what Trim returns.
    ASSERT_EQ(2u, trimmed.size());
    EXPECT_TRUE(trimmed[0] == list[0]);
    EXPECT_TRUE(trimmed[1] == destroyedRef);
    EXPECT_FALSE(trimmed[1].IsAlive());

    // For plain values there is no unset state, so a 0 is kept.
    EXPECT_EQ((std::vector<int>{0, 1}), ListUtilities::Trim(std::vector<int>{0, 1}));
}

TEST(ListUtilities, RecursiveWalksDepthFirstInPreOrder)
{
    struct Node {
        std::string name;
        std::vector<std::string> children;
    };
    const std::vector<Node> nodes = {{"A", {"C"}}, {"B", {}}, {"C", {"D"}}, {"D", {}}};
    // Returning no value marks a leaf and ends the branch.
    const auto childrenOf = [&](const std::string& name) -> std::optional<std::vector<std::string>> {
        for (const Node& node : nodes) {
            if (node.name == name && !node.children.empty()) {
                return node.children;
            }
        }
        return std::nullopt;
    };
    std::vector<std::string> visited;
    ListUtilities::Recursive(std::vector<std::string>{"A", "B"},
                             [&](const std::string& name) { visited.push_back(name); }, childrenOf);
    // C and D, the branch below A, come before A's sibling B, and each parent comes before its
    // children.
    EXPECT_EQ((std::vector<std::string>{"A", "C", "D", "B"}), visited);
}
