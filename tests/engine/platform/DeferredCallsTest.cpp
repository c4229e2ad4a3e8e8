#include "engine/platform/DeferredCalls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::DeferredCalls;

TEST(DeferredCalls, CallsRunOnceTheirDelayHasPassedAndNeverInTheStepThatScheduledThem)
{
    DeferredCalls calls;
    std::vector<std::string> ran;
    calls.After(1.0, [&] { ran.push_back("second"); });
    calls.After(0.0, [&] {
        ran.push_back("next");
        calls.After(0.0, [&] { ran.push_back("chained"); });
    });
    calls.Step(1.0 / 60.0);
    EXPECT_EQ((std::vector<std::string>{"next"}), ran);
    calls.Step(1.0 / 60.0);
    EXPECT_EQ((std::vector<std::string>{"next", "chained"}), ran);
    // Sixty frames of 1/60 s add up a hair short of one second and still count as one.
    for (int frame = 3; frame < 60; ++frame) {
        calls.Step(1.0 / 60.0);
    }
    EXPECT_EQ(2u, ran.size());
    calls.Step(1.0 / 60.0);
    EXPECT_EQ("second", ran.back());
    EXPECT_EQ(0u, calls.Pending());
}
