#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "UiTest.h"

namespace engine::test {
namespace {

// A 600 x 400 view on the screen's centre scrolling a 1000-unit column whose top starts at
// the view's top.
class ScrollRectTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        AddEventSystem();
        Canvas* canvas = AddRaycastCanvas("Canvas");
        Graphic* view = AddGraphic("View", canvas->GetTransform(), {0, 0}, {600, 400});
        content_ = AddRect("Content", view->GetTransform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
        scroll_ = view->GetGameObject()->AddComponent<ScrollRect>();
        scroll_->content = content_;
        scroll_->horizontal = false;
    }

    // Press at (540, 900) and move up by step pixels a frame for the moves; the lift is due
    // in the frame after the returned one.
    int Drag(float step, int moves)
    {
        ScriptedInput script;
        Vector2 point{540, 900};
        script.Add(1, 1, TouchPhase::Began, point);
        for (int i = 0; i < moves; ++i) {
            point.y += step;
            script.Add(2 + i, 1, TouchPhase::Moved, point);
        }
        script.Add(2 + moves, 1, TouchPhase::Ended, point);
        Input::SetScript(script);
        RunFrames(1, 1 + moves);
        return 1 + moves;
    }

    float ContentY() const { return content_->AnchoredPosition().y; }

    RectTransform* content_ = nullptr;
    ScrollRect* scroll_ = nullptr;
};

TEST_F(ScrollRectTest, TheNormalizedPositionMovesTheContentAndReadsBack)
{
    struct Case {
        float normalized;
        float contentY;
    };
    const Case cases[] = {{1, 0}, {0, 600}, {0.5f, 300}, {0.25f, 450}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.normalized);
        scroll_->SetVerticalNormalizedPosition(c.normalized);
        EXPECT_NEAR(ContentY(), c.contentY, 1e-3f);
        EXPECT_NEAR(scroll_->VerticalNormalizedPosition(), c.normalized, 1e-5f);
        EXPECT_EQ(content_->AnchoredPosition().x, 0.0f);
    }
}

TEST_F(ScrollRectTest, ADragMovesTheContentWithTheFingerThenItGlidesToAStopWithinItsRange)
{
    scroll_->movementType = ScrollRect::MovementType::Clamped;
    int lastFrame = Drag(50, 4);
    // The drag begins once past the threshold, at the first move, and follows from there.
    EXPECT_NEAR(ContentY(), 150, 1e-3f);
    EXPECT_GT(scroll_->Velocity().y, 0.0f);

    RunFrames(lastFrame + 1, lastFrame + 2);
    const float gliding = ContentY();
    EXPECT_GT(gliding, 150);
    RunFrames(lastFrame + 3, lastFrame + 600);
    EXPECT_EQ(scroll_->Velocity(), Vector2::zero);
    EXPECT_GT(ContentY(), gliding);
    EXPECT_LE(ContentY(), 600);

    // Pushed far past the end, clamped content stops at the end.
    Input::Reset();
    lastFrame = Drag(200, 4);
    EXPECT_NEAR(ContentY(), 600, 1e-3f);
    RunFrames(lastFrame + 1, lastFrame + 10);
    EXPECT_NEAR(ContentY(), 600, 1e-3f);
}

TEST_F(ScrollRectTest, ElasticContentPulledPastItsEndGivesWayLessThanTheFingerAndSpringsBack)
{
    int lastFrame = Drag(-50, 4);
    EXPECT_LT(ContentY(), 0);
    EXPECT_GT(ContentY(), -150);
    RunFrames(lastFrame + 1, lastFrame + 120);
    EXPECT_NEAR(ContentY(), 0, 0.5f);
}

TEST_F(ScrollRectTest, ValueChangedReportsTheNormalizedPositionOnceTheContentMoved)
{
    std::vector<Vector2> reports;
    scroll_->onValueChanged.Subscribe([&reports](Vector2 position) { reports.push_back(position); });
    RunFrame(1);
    reports.clear();
    RunFrame(2);
    EXPECT_TRUE(reports.empty());
    scroll_->SetVerticalNormalizedPosition(0.5f);
    RunFrame(3);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NEAR(reports[0].y, 0.5f, 1e-5f);
}

} // namespace
} // namespace engine::test
