/*
 * Checks ranges, repeatability and shapes of the random draws. Range tests use their own seeded
 * RandomGenerator, while the others seed the global Random state first, so failures can be
 * reproduced.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Random;
using engine::RandomGenerator;

TEST(Random, ClosedFloatRangeReachesBothEnds)
{
    RandomGenerator generator(7);
    bool sawMin = false;
    bool sawMax = false;
    // Stops as soon as both ends have appeared; the limit keeps a generator that never reaches one
    // from looping forever.
    for (int i = 0; i < 200'000'000 && !(sawMin && sawMax); ++i) {
        const float v = generator.Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sawMin |= v == 0.0f;
        sawMax |= v == 1.0f;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMax);
}

TEST(Random, FloatRangeStaysInsideUnevenBounds)
{
    RandomGenerator generator(3);
    for (int i = 0; i < 10000; ++i) {
        // Neither bound is exact in binary, so scaling and adding could round to just outside the
        // range.
        const float v = generator.Range(0.1f, 0.3f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.3f);
        // Reversed float bounds cover the same interval.
        const float w = generator.Range(5.0f, -5.0f);
        ASSERT_GE(w, -5.0f);
        ASSERT_LE(w, 5.0f);
    }
}

TEST(Random, IntRangeIsHalfOpen)
{
    RandomGenerator generator(11);
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 3000; ++i) {
        const int v = generator.Range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        ++seen[v - 2];
    }
    for (int count : seen) {
        // An even spread puts 1000 draws on each of the three values; 800 leaves room for chance.
        EXPECT_GT(count, 800);
    }
    // An empty range returns its first argument.
    EXPECT_EQ(4, generator.Range(4, 4));
    for (int i = 0; i < 100; ++i) {
        // Reversed bounds still exclude the second argument, leaving 3, 4 and 5.
        const int v = generator.Range(5, 2);
        ASSERT_GT(v, 2);
        ASSERT_LE(v, 5);
    }
}

TEST(Random, SeededRunRepeatsGlobalAndFreshDraws)
{
    auto run = [] {
        Random::InitState(42);
        std::vector<float> draws;
        for (int i = 0; i < 5; ++i) {
            draws.push_back(Random::Value());
        }
        // Fresh generators take their seeds from the global state, so InitState must make them
        // repeat too. Their draws land at indices 5 and 6.
        RandomGenerator first = Random::Fresh();
        RandomGenerator second = Random::Fresh();
        draws.push_back(first.Value());
        draws.push_back(second.Value());
        return draws;
    };
    const std::vector<float> a = run();
    const std::vector<float> b = run();
    EXPECT_EQ(a, b);
    EXPECT_NE(a[5], a[6]) << "two fresh generators should not share a stream";
    Random::InitState(43);
    EXPECT_NE(a[0], Random::Value());
}

TEST(Random, SpherePointsAndRotationsAreInsideOrOnTheirShapes)
{
    Random::InitState(5);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_LE(Random::InsideUnitSphere().SqrMagnitude(), 1.0f);
        ASSERT_NEAR(1.0f, Random::OnUnitSphere().Magnitude(), 1e-5f);
        const engine::Vector2 c = Random::InsideUnitCircle();
        // Compared without slack, since points outside the disc are not allowed.
        ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f);
        const engine::Quaternion q = Random::Rotation();
        ASSERT_NEAR(1.0f, engine::Quaternion::Dot(q, q), 1e-5f);
    }
}
