/*
 * Checks a pulsing prompt and an install canvas by driving real components and reading what they
 * leave behind. The prompt test moves the fixture's frame loop to absolute times and compares the
 * scale with a table, so its samples must come in rising time order. The canvas test hands a local
 * runtime to the platform services, sends one press and release, and then reads the log messages
 * and the runtime's call counter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneTest.h"
#include "engine/platform/LocalPlayableRuntime.h"
#include "engine/platform/PlatformServices.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/PointerEventData.h"
#include "game/behaviours/PlayableUtilities/InstallAppCanvasRect.h"
#include "game/behaviours/PlayableUtilities/UIPingPongScaleAnimationController.h"
#include "game/behaviours/UI/UIControllerBase.h"

using engine::GameObject;
namespace pu = PlayableUtilities;

namespace {

class PlayableUITest : public scene_test::SceneTest {
protected:
    // Takes an absolute time and gives the loop the difference from the previous call, so times
    // must not go backwards: 0.5 followed by 0.625 makes a frame of 0.125 seconds.
    void RunFrameAt(double seconds)
    {
        loop_.RunFrame(seconds - last_, seconds);
        last_ = seconds;
    }

    engine::FrameLoop loop_;

private:
    double last_ = 0.0;
};

TEST_F(PlayableUITest, PromptPulsesThroughOnePeriodAndOnlyItsOwnStepAnimates)
{
    GameObject* prompt = GameObject::CreateUI("Prompt");
    auto* pulse = prompt->AddComponent<pu::UIPingPongScaleAnimationController>();
    engine::RectTransform* rect = prompt->GetComponent<engine::RectTransform>();
    pulse->Initialize();
    pulse->ManualUpdate();
    EXPECT_EQ(engine::Vector3::one, rect->LocalScale()) << "not started";

    RunFrameAt(0.5);
    // The pulse starts at 0.5, so the rows lie 0.125 to 0.5 seconds into it: the scale peaks at
    // 1.2 after 0.25 seconds and is back at 1 after 0.5.
    pulse->BeginAnimation();
    const struct {
        double at;
        float scale;
    } table[] = {{0.625, 1.1f}, {0.75, 1.2f}, {0.875, 1.1f}, {1.0, 1.0f}};
    for (const auto& row : table) {
        RunFrameAt(row.at);
        // The extra step through the base must not disturb the pulse; the component's own step
        // still has to land on the row's value.
        static_cast<Utilities::UIControllerBase*>(pulse)->ManualUpdate();
        pulse->ManualUpdate();
        EXPECT_NEAR(row.scale, rect->LocalScale().x, 1e-4f) << row.at;
        EXPECT_NEAR(row.scale, rect->LocalScale().y, 1e-4f) << row.at;
        EXPECT_EQ(1.0f, rect->LocalScale().z);
    }

    // Through the base the prompt holds still.
    RunFrameAt(1.125);
    // The component's own step would give 1.1 here, 0.125 seconds into the second period, so a
    // scale of 1 shows that nothing animated.
    static_cast<Utilities::UIControllerBase*>(pulse)->ManualUpdate();
    EXPECT_NEAR(1.0f, rect->LocalScale().x, 1e-4f);

    // A second Initialize keeps the first default scale.
    rect->SetLocalScale({3, 3, 1});
    pulse->Initialize();
    RunFrameAt(1.25);
    pulse->ManualUpdate();
    // This is the peak of the second period. Had the second Initialize taken 3 as the default
    // scale, the result would lie far above 1.2.
    EXPECT_NEAR(1.2f, rect->LocalScale().x, 1e-4f);
}

TEST_F(PlayableUITest, PressOnTheInstallCanvasInstallsThenEndsTheGameOnce)
{
    auto runtime = std::make_unique<engine::LocalPlayableRuntime>();
    // Taken before the move empties `runtime`; the call counts are read through it before the
    // services are reset.
    engine::LocalPlayableRuntime* local = runtime.get();
    engine::PlatformServices::SetPlayable(std::move(runtime));
    auto* canvas = GameObject::CreateUI("Install")->AddComponent<pu::InstallAppCanvasRect>();
    canvas->Hide();
    EXPECT_FALSE(canvas->GetGameObject()->ActiveSelf());
    canvas->Show();
    EXPECT_TRUE(canvas->GetGameObject()->ActiveSelf());

    std::vector<std::string> messages;
    engine::Log::SetEcho(false);
    const auto token = engine::Log::MessageReceived().Subscribe(
        [&](const std::string& text, const std::string&, engine::LogType) { messages.push_back(text); });
    engine::PointerEventData data(nullptr);
    canvas->OnPointerDown(data);
    canvas->OnPointerUp(data);
    // The handler holds a reference to the local vector, so it has to go before the test returns.
    engine::Log::MessageReceived().Unsubscribe(token);
    engine::Log::SetEcho(true);

    ASSERT_EQ(3u, messages.size());
    EXPECT_EQ("[InstallAppCanvasRect.OnPointerDown]", messages[0]);
    EXPECT_NE(std::string::npos, messages[1].find("install"));
    EXPECT_NE(std::string::npos, messages[2].find("game ended"));
    EXPECT_EQ(1, local->Counter().Calls("InstallFullGame"));
    EXPECT_EQ(1, local->Counter().Calls("GameEnded"));
    engine::PlatformServices::Reset();
}

} // namespace
