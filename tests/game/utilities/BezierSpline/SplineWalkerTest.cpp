/*
 * Checks a walker that moves its object along a spline as frames pass. Each frame adds the frame
 * time divided by the duration to its progress, here 0.75 / 2 = 0.375, and the mode decides what
 * happens when a pass ends. Frames are driven by hand through the frame loop, so the results do
 * not depend on real time.
 */
#include "game/utilities/BezierSpline/SplineWalker.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MathExpect.h"
#include "engine/core/SceneTest.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

using engine::GameObject;
using engine::Time;
using engine::Vector3;
using Utilities::BezierSpline;
using Utilities::SplineWalker;
using Utilities::SplineWalkerMode;

namespace {

// A straight spline from (1, 0, 0) to (4, 0, 0) and a walker taking two seconds a pass, in
// frames of 0.75 s.
class SplineWalkerTest : public scene_test::SceneTest {
protected:
    engine::FrameLoop loop;
    BezierSpline* spline = GameObject::Create("spline")->AddComponent<BezierSpline>();
    SplineWalker* walker = GameObject::Create("walker")->AddComponent<SplineWalker>();

    void SetUp() override
    {
        // The base fixture is set up first, before the walker is configured.
        SceneTest::SetUp();
        walker->spline = spline;
        walker->duration = 2.0f;
    }

    std::vector<float> ProgressOverFrames(int frames)
    {
        std::vector<float> progress;
        for (int i = 0; i < frames; ++i) {
            // Allows frame steps of up to one second, so that the 0.75 s frames are not cut short.
            Time::SetMaximumFrameStep(1.0f);
            // The end time is derived from the global frame count, so time keeps rising when
            // several cases run in one test.
            loop.RunFrame(0.75, 0.75 * static_cast<double>(Time::FrameCount() + 1));
            progress.push_back(walker->progress);
        }
        return progress;
    }
};

void ExpectNear(const std::vector<float>& expected, const std::vector<float>& actual)
{
    // Stops on a size mismatch, since the loop indexes both lists.
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(expected[i], actual[i], 1e-6f) << "frame " << i + 1;
    }
}

} // namespace

TEST_F(SplineWalkerTest, ModesAtTheEndOfAPass)
{
    struct Case {
        SplineWalkerMode mode;
        std::vector<float> progress;
    };
    // The third step would reach 1.125. Once holds at 1, Loop keeps the remainder 0.125, and
    // PingPong reflects it to 2 - 1.125 = 0.875. Going back, 0.125 - 0.375 = -0.25 is reflected
    // again to 0.25.
    const Case cases[] = {
        {SplineWalkerMode::Once, {0.375f, 0.75f, 1.0f, 1.0f}},
        {SplineWalkerMode::Loop, {0.375f, 0.75f, 0.125f, 0.5f}},
        {SplineWalkerMode::PingPong, {0.375f, 0.75f, 0.875f, 0.5f, 0.125f, 0.25f}},
    };
    for (const Case& c : cases) {
        walker->mode = c.mode;
        // All cases share one walker, so progress and direction are put back; PingPong's direction
        // in particular changes along the way.
        walker->progress = 0.0f;
        walker->goingForward = true;
        ExpectNear(c.progress, ProgressOverFrames(static_cast<int>(c.progress.size())));
    }
}

TEST_F(SplineWalkerTest, PlacesItsObjectOnTheSplineFacingAlongIt)
{
    spline->GetTransform()->SetPosition({0, 5, 0});
    walker->lookForward = true;
    ProgressOverFrames(1);
    // The walker has no parent, so its local position can be compared with the spline's
    // world-space point.
    EXPECT_TRUE(Near(walker->GetTransform()->LocalPosition(), spline->GetPoint(0.375f)));
    EXPECT_TRUE(Near(walker->GetTransform()->Forward(), {1, 0, 0}));
}
