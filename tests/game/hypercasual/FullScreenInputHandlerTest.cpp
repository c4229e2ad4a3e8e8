/*
 * Checks FullScreenInputHandler, which turns on-screen pointers into raycast hits on one receiver,
 * together with PointerState, which tracks presses and takes its positions from the handler. The
 * tests stand in for the event system. In each frame they raycast the pointers that are present,
 * call ManualLateUpdate to drop those not seen in that frame, and then let
 * PointerState::UpdatePositions pick up the result. That order matters, since a pointer is let go
 * only after the handler has dropped it.
 */
#include "game/hypercasual/FullScreenInputHandler.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "engine/time/DateTime.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/LocalClock.h"
#include "engine/ui/PointerEventData.h"
#include "game/hypercasual/PointerState.h"

namespace {

using engine::Vector2;
using Vornik::FullScreenInputHandler;
using Vornik::PointerState;

// A 1080 x 1920 screen, a camera at (0, 0, -10) looking along +z and a handler reporting hits
// 5 units in front of it; frames advance by hand.
class FullScreenInputHandlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The screen size is process-wide and some tests change it, so TearDown puts this one
        // back.
        savedWidth_ = engine::DeviceInfo::Current().ScreenWidth();
        savedHeight_ = engine::DeviceInfo::Current().ScreenHeight();
        engine::DeviceInfo::Current().SetScreenSize(1080, 1920);
        engine::LocalClock::UseStartMoment(engine::DateTime::FromCivil(2026, 1, 1));
        cameraObject_ = engine::GameObject::Create("Camera");
        cameraObject_->GetTransform()->SetPosition({0, 0, -10});
        receiver_ = engine::GameObject::Create("Receiver");
        handler_ = cameraObject_->AddComponent<FullScreenInputHandler>();
        handler_->attachedCamera = cameraObject_->AddComponent<engine::Camera>();
        handler_->receiver = receiver_;
        handler_->distanceFromCamera = 5.0f;
        NextFrame();
    }
    void TearDown() override
    {
        // The fixture has no application to clear the scene, so objects left here would last into
        // the next test. The camera object takes the handler with it.
        engine::DestroyImmediate(cameraObject_);
        engine::DestroyImmediate(receiver_);
        engine::LocalClock::UseSystemClock();
        engine::DeviceInfo::Current().SetScreenSize(savedWidth_, savedHeight_);
    }

    void NextFrame()
    {
        ++frame_;
        // Total time is the frame count times the step, not a running sum, so rounding does not
        // build up.
        loop_.RunFrame(kFrameTime, frame_ * kFrameTime);
    }

    // The event system's raycast of one pointer; returns the results.
    std::vector<engine::RaycastResult> Raycast(int id, Vector2 position, std::size_t resultsBefore = 0)
    {
        engine::PointerEventData pointer(nullptr);
        pointer.pointerId = id;
        pointer.position = position;
        // The entries already present stand for hits found earlier, which the handler must leave
        // in place.
        std::vector<engine::RaycastResult> results(resultsBefore);
        handler_->Raycast(pointer, results);
        return results;
    }

    static constexpr double kFrameTime = 1.0 / 60.0;
    engine::FrameLoop loop_;
    double frame_ = 0;
    engine::GameObject* cameraObject_ = nullptr;
    engine::GameObject* receiver_ = nullptr;
    FullScreenInputHandler* handler_ = nullptr;

private:
    int savedWidth_ = 0;
    int savedHeight_ = 0;
};

TEST_F(FullScreenInputHandlerTest, OnlyOnScreenPointersHitTheReceiverInFrontOfTheCamera)
{
    struct Case {
        Vector2 position;
        bool onScreen;
    };
    const Case cases[] = {
        {{0, 0}, true},     {{1079, 1919}, true}, {{1080, 100}, false},
        {{100, 1920}, false}, {{-1, 100}, false},  {{100, -0.5f}, false},
    };
    // The screen runs from 0 up to but not including its size: x = 1079 is inside, while 1080 and
    // anything below 0 are outside.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position.x << ", " << c.position.y);
        // With two results already there, a hit has to come third and carry index 2.
        const auto results = Raycast(7, c.position, 2);
        ASSERT_EQ(results.size(), c.onScreen ? 3u : 2u);
        EXPECT_EQ(handler_->GetPointer(7) != nullptr, c.onScreen);
        if (c.onScreen) {
            const engine::RaycastResult& hit = results.back();
            EXPECT_EQ(hit.gameObject.Get(), receiver_);
            EXPECT_EQ(hit.index, 2);
            EXPECT_FLOAT_EQ(hit.distance, 5.0f);
            // The camera stands at z = -10 looking along +z, so 5 units ahead is -5, and the
            // normal points back at it.
            EXPECT_FLOAT_EQ(hit.worldPosition.z, -5.0f);
            EXPECT_FLOAT_EQ(hit.worldNormal.z, -1.0f);
            EXPECT_EQ(handler_->ScreenPosition(), c.position);
        }
        // Pointer 7 is not raycast in this new frame, so the late update drops it. Otherwise the
        // next off-screen case would still find it.
        NextFrame();
        handler_->ManualLateUpdate();
    }
}

TEST_F(FullScreenInputHandlerTest, NormalizesByTheShorterSideAndToZeroOnAnEmptyScreen)
{
    // Both axes are divided by the shorter side, 1080: 540 gives 0.5 and 1920 gives 1.7778, so the
    // longer axis goes past 1.
    const Vector2 normalized = FullScreenInputHandler::NormalizePointer({540, 1920});
    EXPECT_FLOAT_EQ(normalized.x, 0.5f);
    EXPECT_NEAR(normalized.y, 1.7778f, 1e-4f);
    engine::DeviceInfo::Current().SetScreenSize(0, 1920);
    EXPECT_EQ(FullScreenInputHandler::NormalizePointer({540, 1920}), Vector2::zero);
}

TEST_F(FullScreenInputHandlerTest, APointerLiftedWithoutReleaseIsDroppedAndLetGo)
{
    PointerState state;
    state.OnDown(1, {100, 100});
    state.OnDown(2, {500, 500});
    Raycast(1, {100, 100});
    Raycast(2, {500, 500});
    // Both pointers were raycast in this frame, so both stay.
    handler_->ManualLateUpdate();
    state.UpdatePositions(*handler_);
    ASSERT_EQ(handler_->GetPointers().size(), 2u);

    NextFrame();
    // Only pointer 2 is seen now; pointer 1 vanishes without an OnUp.
    Raycast(2, {510, 500});
    handler_->ManualLateUpdate();
    ASSERT_EQ(handler_->GetPointers().size(), 1u);
    EXPECT_EQ(handler_->GetPointer(1), nullptr);

    // Pointer 1 is still down in the state, and the update lets it go because the handler no
    // longer has it.
    state.UpdatePositions(*handler_);
    EXPECT_FALSE(state.GetPointer(1).Down());
    EXPECT_TRUE(state.GetPointer(2).Down());
    // The previous position is the one from the last update, so the move from 500 to 510 gives a
    // delta of 10.
    EXPECT_EQ(state.GetPointer(2).PrevScreenPosition(), Vector2(500, 500));
    EXPECT_EQ(state.GetPointer(2).ScreenPositionDelta(), Vector2(10, 0));
}

TEST_F(FullScreenInputHandlerTest, DeltaSumsCountHeldPointersOnly)
{
    PointerState state;
    EXPECT_EQ(state.DownPointerDeltaSum(), Vector2::zero);
    state.OnDown(1, {100, 100});
    state.OnDown(2, {500, 500});
    state.OnDown(3, {800, 800});
    // Pointer 3 is released but raycast again below, 100 further along both axes; that move must
    // stay out of the sum.
    state.OnUp(3);
    Raycast(1, {110, 100});
    Raycast(2, {500, 520});
    Raycast(3, {900, 900});
    state.UpdatePositions(*handler_);

    // (10, 0) from pointer 1 plus (0, 20) from pointer 2.
    EXPECT_EQ(state.DownPointerDeltaSum(), Vector2(10, 20));
    const Vector2 normalized = state.DownNormalizedPointerDeltaSum();
    EXPECT_NEAR(normalized.x, 10.0f / 1080.0f, 1e-6f);
    EXPECT_NEAR(normalized.y, 20.0f / 1080.0f, 1e-6f);

    state.ResetDownPointers();
    EXPECT_EQ(state.DownPointerDeltaSum(), Vector2::zero);
    // The reset ends the held deltas but keeps where a pointer was last pressed.
    EXPECT_EQ(state.GetPointer(3).DownScreenPosition(), Vector2(800, 800));
}

TEST_F(FullScreenInputHandlerTest, TheNewestHeldPressWinsAndTheFirstOnATie)
{
    PointerState state;
    EXPECT_FALSE(state.NewestNormalizedPointer().has_value());
    state.OnDown(1, {108, 0});
    // Puts a frame between the two presses, so the second is newer and not a tie.
    NextFrame();
    state.OnDown(2, {216, 0});
    EXPECT_FLOAT_EQ(state.NewestNormalizedPointer()->x, 0.2f);
    // Once the newest is released, the older press that is still held takes over: 108 / 1080 =
    // 0.1.
    state.OnUp(2);
    EXPECT_FLOAT_EQ(state.NewestNormalizedPointer()->x, 0.1f);

    NextFrame();
    state.OnDown(4, {432, 0});
    // Pressed in the same frame as pointer 4, so the two tie and the earlier call wins, 432 / 1080
    // = 0.4, not the lower id.
    state.OnDown(3, {324, 0});
    EXPECT_FLOAT_EQ(state.NewestNormalizedPointer()->x, 0.4f);
}

} // namespace
