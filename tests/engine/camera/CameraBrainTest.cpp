/*
 * Checks which virtual camera a CameraBrain picks and how it carries the real camera over to it.
 * Virtual cameras are placed with chosen priorities, frames are run, and the real camera's
 * transform and lens are compared with the expected ones. Selection is tested with Cut, so a
 * single frame shows the winner's pose in full; the parameterised test then checks the poses in
 * between during a blend.
 */
#include "engine/camera/CameraBrain.h"

#include <gtest/gtest.h>

#include "engine/core/Destroy.h"
#include "RigTest.h"

namespace engine::test {
namespace {

class CameraBrainTest : public RigTest {};

TEST_F(CameraBrainTest, FollowsTheHighestPriorityLiveCameraAndOnATieTheLastEnabled)
{
    CameraBrain* brain = AddBrain();
    brain->m_DefaultBlend.m_Style = BlendDefinition::Style::Cut;
    VirtualCamera* a = AddVirtualCamera("A", {1, 0, 0}, 10);
    VirtualCamera* b = AddVirtualCamera("B", {2, 0, 0}, 20, Quaternion::Euler(0, 90, 0));
    const auto expectShows = [&](VirtualCamera* expected) {
        RunFrames(1);
        EXPECT_EQ(expected, brain->ActiveVirtualCamera());
        EXPECT_TRUE(Near(Shown()->Position(), expected->GetTransform()->Position()));
        EXPECT_TRUE(SameRotation(Shown()->Rotation(), expected->GetTransform()->Rotation()));
    };

    expectShows(b);
    b->SetEnabled(false);
    expectShows(a);
    // Ties with A at 10 and wins as the later one enabled. Switching A off and on below makes A
    // the latest again, so the order follows enabling, not creation.
    VirtualCamera* c = AddVirtualCamera("C", {3, 0, 0}, 10);
    expectShows(c);
    a->SetEnabled(false);
    a->SetEnabled(true);
    expectShows(a);
    // B is now the last enabled, but 5 is below A's 10, so priority still decides first. Raising
    // it to 10 makes a tie, which B wins without being enabled again.
    b->Priority = 5;
    b->SetEnabled(true);
    expectShows(a);
    b->Priority = 10;
    expectShows(b);
    DestroyImmediate(b->GetGameObject());
    expectShows(a);
}

struct BlendCase {
    const char* name;
    BlendDefinition::Style style;
    float time;
    // The share of the way shown 0.25 s, 0.5 s and 1 s after the switch.
    float shareAtQuarter;
    float shareAtHalf;
    float shareAtOne;
};

// The eased share is 3t² - 2t³: at a quarter of the time that is 0.1875 - 0.03125 = 0.15625, and
// at half it is 0.5. A zero time acts as a cut and must not divide by it.
const BlendCase kBlendCases[] = {
    {"Cut", BlendDefinition::Style::Cut, 1.0f, 1.0f, 1.0f, 1.0f},
    {"EaseInOverOneSecond", BlendDefinition::Style::EaseInOut, 1.0f, 0.15625f, 0.5f, 1.0f},
    {"EaseWithNoTimeCuts", BlendDefinition::Style::EaseInOut, 0.0f, 1.0f, 1.0f, 1.0f},
};

class CameraBrainBlend : public RigTest, public testing::WithParamInterface<BlendCase> {};

TEST_P(CameraBrainBlend, GoesOverToTheHigherPriorityCameraOverTheBlendTime)
{
    const BlendCase& c = GetParam();
    CameraBrain* brain = AddBrain();
    brain->m_DefaultBlend = {c.style, c.time};
    VirtualCamera* from = AddVirtualCamera("From", {0, 0, 0}, 10);
    from->m_Lens = {40.0f, 0.5f, 100.0f};
    // Starts at priority 0 because it is enabled last and would win a tie with From.
    VirtualCamera* to = AddVirtualCamera("To", {8, 4, 0}, 0, Quaternion::Euler(0, 90, 0));
    to->m_Lens = {80.0f, 1.5f, 300.0f};
    RunFrames(1);
    ASSERT_EQ(from, brain->ActiveVirtualCamera());

    to->Priority = 20;
    RunFrames(1);
    // The incoming camera counts as active from the first frame of the blend, not from its end.
    EXPECT_EQ(to, brain->ActiveVirtualCamera());
    EXPECT_EQ(c.shareAtQuarter < 1.0f, brain->IsBlending());
    // Position, rotation and lens move by the same share. At 0.15625 the position is (1.25, 0.625,
    // 0), the yaw 14.0625 degrees and the field of view 46.25.
    const auto expectShare = [&](int frames, float share) {
        RunFrames(frames);
        EXPECT_TRUE(Near(Shown()->Position(), Vector3{8, 4, 0} * share, 1e-4f));
        EXPECT_TRUE(SameRotation(Shown()->Rotation(), Quaternion::Euler(0, 90 * share, 0)));
        EXPECT_NEAR(40.0f + 40.0f * share, RealCamera()->fieldOfView, 1e-3f);
        EXPECT_NEAR(0.5f + share, RealCamera()->nearClipPlane, 1e-5f);
        EXPECT_NEAR(100.0f + 200.0f * share, RealCamera()->farClipPlane, 1e-3f);
        EXPECT_EQ(share < 1.0f, brain->IsBlending());
    };
    // The calls add up to 16, 32 and 64 frames, or 0.25 s, 0.5 s and 1 s. The frame that made the
    // switch is not counted, as the blend stands at zero there.
    expectShare(16, c.shareAtQuarter);
    expectShare(16, c.shareAtHalf);
    expectShare(32, c.shareAtOne);
}

INSTANTIATE_TEST_SUITE_P(Styles, CameraBrainBlend, testing::ValuesIn(kBlendCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraBrainTest, LeavesTheCameraAloneWhileDisabled)
{
    CameraBrain* brain = AddBrain();
    brain->m_DefaultBlend.m_Style = BlendDefinition::Style::Cut;
    VirtualCamera* first = AddVirtualCamera("First", {1, 2, 3}, 10);
    RunFrames(1);

    brain->SetEnabled(false);
    AddVirtualCamera("Second", {-5, 0, 0}, 20);
    // The shown camera moves and a higher priority one appears, so either way of updating while
    // disabled would show up in the position.
    first->GetTransform()->SetPosition({4, 4, 4});
    RunFrames(5);
    EXPECT_TRUE(Shown()->Position().Equals({1, 2, 3}));

    brain->SetEnabled(true);
    RunFrames(1);
    EXPECT_TRUE(Shown()->Position().Equals({-5, 0, 0}));
}

} // namespace
} // namespace engine::test
