/*
 * Plays coin bursts on a live canvas frame by frame and checks what the coins report, where they
 * land and when a burst counts as ended; a last test treats a gliding hand and a spinner on one
 * shared rect the same way. The fixture reads a coin template in SetUp, AddController wires it to
 * a canvas, a manager and a target, and Step advances time and the controller together. Arrivals
 * gather in reports_, which a test has to clear before it counts a second burst. The frame number
 * runs on through a whole test, also when a second canvas replaces the first.
 */
#include "game/progression/UIGetCoinAnimationController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiTest.h"
#include "game/progression/UIExplanationHandController.h"
#include "game/progression/UILoadingSpinner.h"
#include "game/progression/UIManager.h"
#include "game/utilities/LogCapture.h"

using engine::FieldList;
using engine::GameObject;
using engine::Ref;
using engine::RectTransform;
using engine::Vector2;
using Game::UICoin;
using Game::UIGetCoinAnimationController;
using Game::UIManager;

namespace {

using Report = std::tuple<std::int64_t, std::int64_t, bool>;

class UIGetCoinAnimationControllerTest : public engine::test::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // With a fixed seed the random draws come out the same on each run, so the frame counts in
        // the tests stay valid.
        engine::Random::InitState(3);
        coin_ = engine::Template::Read(R"({ "name": "UICoin", "components": [
            { "type": "engine::RectTransform", "id": "rect" },
            { "type": "Game::UICoin", "_rectTransform": { "ref": "#rect" } } ] })",
                                       "UICoin.json", nullptr);
        // The curves are set on the template's own component before a controller gets it.
        // Linear(0, 0, 1, 1) gives back its input, 0.25 for 0.25, which keeps the expected
        // positions free of curve shapes.
        FieldList fields(*coin_->Root().GetComponent<UICoin>());
        for (const char* curve : {"_scatterCurve", "_moveCurve", "_scaleCurve"}) {
            fields.Get<engine::AnimationCurve>(curve) = engine::AnimationCurve::Linear(0, 0, 1, 1);
        }
    }

    // A canvas in the mode with the manager, a stretched coin parent and a target box.
    UIGetCoinAnimationController* AddController(engine::RenderMode mode, int coinNum)
    {
        engine::Canvas* canvas = AddCanvas("Canvas");
        // The camera is shifted and tilted, so the canvas plane lies at an angle to the world
        // axes. World and anchored positions then differ, and code that mixes them up would miss
        // the target.
        if (mode == engine::RenderMode::ScreenSpaceCamera) {
            GameObject* eye = GameObject::Create("Eye");
            eye->GetTransform()->SetPositionAndRotation({5, 1, -3}, engine::Quaternion::Euler(10, 20, 0));
            canvas->renderMode = mode;
            canvas->worldCamera = eye->AddComponent<engine::Camera>();
            canvas->planeDistance = 10;
        }
        // Brings the canvas up to date with its mode and camera before anything is placed under
        // it.
        engine::Canvas::ForceUpdateCanvases();
        GameObject* hub = GameObject::CreateUI("UIManager", canvas->GetTransform());
        // The object stays inactive until its fields are wired, since activation runs the creation
        // step of its components; Initialize comes after that.
        hub->SetActive(false);
        auto* manager = hub->AddComponent<UIManager>();
        FieldList(*manager).Get<Ref<engine::Canvas>>("_mainCanvas") = canvas;
        auto* controller = hub->AddComponent<UIGetCoinAnimationController>();
        // Anchors from corner to corner with zero offsets make the parent fill the canvas, and the
        // middle pivot puts the origin of its coordinates at the canvas centre.
        RectTransform* parent = engine::test::AddRect("Coins", canvas->GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                                                      {0, 0}, {0, 0});
        target_ = engine::test::AddBox("Target", canvas->GetTransform(), {300, 700}, {88, 88});
        FieldList fields(*controller);
        fields.Get<Ref<UIManager>>("_uiManager") = manager;
        fields.Get<int>("_coinNum") = coinNum;
        // This shared pointer points at the component but shares ownership of the whole template,
        // so the prefab can't vanish while the controller holds it.
        fields.Get<std::shared_ptr<UICoin>>("_uiCoinPrefab") =
            std::shared_ptr<UICoin>(coin_, coin_->Root().GetComponent<UICoin>());
        fields.Get<Ref<RectTransform>>("_coinParent") = parent;
        hub->SetActive(true);
        controller->Initialize();
        // Each entry is the burst total, the share of one coin and the first-arrival flag, in
        // order of arrival. The handler captures the fixture, which outlives the controller's
        // updates.
        controller->OnCoinReached.Subscribe([this](std::int64_t total, std::int64_t each, bool first) {
            reports_.emplace_back(total, each, first);
        });
        parent_ = parent;
        return controller;
    }

    void Step(int frames, UIGetCoinAnimationController* controller)
    {
        // The second update falls in the same frame, with no time passed. A controller that
        // advanced per call instead of by frame time would run at double speed and fail the frame
        // counts below.
        for (int i = 0; i < frames; ++i) {
            RunFrame(++frame_);
            controller->ManualUpdate();
            controller->ManualUpdate();
        }
    }

    // Passing true includes inactive coins, so the result doesn't depend on which coins are in
    // flight.
    std::vector<UICoin*> Coins() const { return parent_->GetGameObject()->GetComponentsInChildren<UICoin>(true); }

    std::shared_ptr<engine::Template> coin_;
    RectTransform* target_ = nullptr;
    RectTransform* parent_ = nullptr;
    std::vector<Report> reports_;
    int frame_ = 0;
};

// The share is a whole-number division: 95 over 10 coins gives 9 each, and the remaining 5 show up
// only in the total of 95 that goes with each report. The second pass shows that a finished
// controller can start again and flags a first arrival anew.
TEST_F(UIGetCoinAnimationControllerTest, EveryArrivalReportsTheBurstAndOnlyTheFirstSaysSo)
{
    auto* controller = AddController(engine::RenderMode::ScreenSpaceOverlay, 10);
    EXPECT_FALSE(controller->IsEndedAnimation()) << "before the first burst";
    for (int burst = 0; burst < 2; ++burst) {
        SCOPED_TRACE(burst);
        reports_.clear();
        controller->BeginAnimation(target_, 95, {200, 0});
        for (UICoin* coin : Coins()) {
            EXPECT_TRUE(engine::test::Near(coin->RectTransform()->AnchoredPosition(), {200, 0}));
        }
        // After 12 frames, or 0.2 s, the coins may have spread by up to 100 units per axis around
        // the start at (200, 0); the extra 0.01 allows for float rounding.
        Step(12, controller);
        for (UICoin* coin : Coins()) {
            const Vector2 p = coin->RectTransform()->AnchoredPosition();
            EXPECT_LE(std::abs(p.x - 200), 100.01f);
            EXPECT_LE(std::abs(p.y), 100.01f);
        }
        // This makes 72 frames, or 1.2 s, with coins still under way; the next 80 bring it to 152
        // frames, about 2.5 s, by which time the last one must have landed.
        Step(60, controller);
        EXPECT_FALSE(controller->IsEndedAnimation()) << "coins still wait or fly";
        Step(80, controller);
        EXPECT_TRUE(controller->IsEndedAnimation());
        ASSERT_EQ(10u, reports_.size());
        EXPECT_EQ(Report(95, 9, true), reports_.front());
        for (std::size_t i = 1; i < reports_.size(); ++i) {
            EXPECT_EQ(Report(95, 9, false), reports_[i]);
        }
    }
}

TEST_F(UIGetCoinAnimationControllerTest, CoinsFollowAMovingTargetOnOverlayAndCameraCanvases)
{
    for (engine::RenderMode mode : {engine::RenderMode::ScreenSpaceOverlay, engine::RenderMode::ScreenSpaceCamera}) {
        SCOPED_TRACE(static_cast<int>(mode));
        auto* controller = AddController(mode, 3);
        controller->BeginAnimation(target_, 30, {0, 0});
        Step(60, controller);
        // The target moves one second into the burst, so a coin that had stored its goal at the
        // start would land at the old place, (300, 700).
        target_->SetAnchoredPosition({-200, -500});
        engine::Canvas::ForceUpdateCanvases();
        std::vector<Vector2> landed;
        // The handlers are added after the first 60 frames, so three recorded landings also prove
        // that no coin had arrived before the move. The list they refer to lives until the canvas
        // is destroyed at the end of the pass.
        for (UICoin* coin : Coins()) {
            coin->OnReachedUI.Subscribe([&landed](UICoin* arrived) {
                landed.push_back(arrived->RectTransform()->AnchoredPosition());
            });
        }
        Step(100, controller);
        ASSERT_EQ(3u, landed.size());
        for (const Vector2& point : landed) {
            EXPECT_TRUE(engine::test::Near(point, {-200, -500}, 0.05f));
        }
        // Removes the canvas with its coins before the next mode builds its own; AddController
        // then points target_ and parent_ at new objects.
        DestroyImmediate(engine::Canvas::Of(*target_)->GetGameObject());
    }
}

TEST_F(UIGetCoinAnimationControllerTest, ABurstWithoutCoinsEndsAtOnceAndANegativeCountIsNone)
{
    // The capture has to start before AddController, because the message comes from the Initialize
    // call in there.
    LogCapture log;
    auto* controller = AddController(engine::RenderMode::ScreenSpaceOverlay, -2);
    EXPECT_EQ(0, controller->CoinNum());
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ("[UIGetCoinAnimationController.Initialize] UIManager: _coinNum -2 is negative; no coins",
              log.messages[0].text);
    controller->BeginAnimation(target_, 50, {0, 0});
    EXPECT_TRUE(controller->IsEndedAnimation());
    Step(10, controller);
    EXPECT_TRUE(reports_.empty());
}

TEST_F(UIGetCoinAnimationControllerTest, TheHandGlidesEasingOutAndTheSpinnerTurnsClockwise)
{
    engine::Canvas* canvas = AddCanvas("Canvas");
    RectTransform* hand = engine::test::AddBox("Hand", canvas->GetTransform(), {0, 0}, {100, 100});
    RectTransform* from = engine::test::AddBox("From", canvas->GetTransform(), {0, 0}, {10, 10});
    RectTransform* to = engine::test::AddBox("To", canvas->GetTransform(), {100, 0}, {10, 10});
    GameObject* object = GameObject::CreateUI("Tutorial", canvas->GetTransform());
    auto* controller = object->AddComponent<Game::UIExplanationHandController>();
    auto* spinner = object->AddComponent<Game::UILoadingSpinner>();
    FieldList fields(*controller);
    fields.Get<Ref<RectTransform>>("_handImageAnchor") = hand;
    fields.Get<Ref<RectTransform>>("_fromAnchor") = from;
    // Whatever its name suggests, this field takes the end of the glide: the hand starts at x 0
    // and heads for 100.
    fields.Get<Ref<RectTransform>>("_fromPosition") = to;
    FieldList(*spinner).Get<Ref<RectTransform>>("_anchor") = hand;

    // A frame runs before the start so that the glide begins at a known time and 30 further frames
    // are exactly half a second.
    RunFrame(++frame_);
    controller->BeginAnimation();
    // The expected x is 100 times the sine of progress times 90 degrees: half way gives sin 45 =
    // 0.7071, so 70.71. The glide lasts one second, so frame 65 is 5 frames into the next one: sin
    // 7.5 = 0.1305, so 13.05.
    const struct {
        int frames;
        float x;
    } rows[] = {{30, 70.71f}, {15, 92.39f}, {20, 13.05f}};  // 0.5 s, 0.75 s, and again from the start
    for (const auto& row : rows) {
        for (int i = 0; i < row.frames; ++i) {
            RunFrame(++frame_);
            controller->ManualUpdate();
            spinner->ManualUpdate();
        }
        EXPECT_NEAR(row.x, hand->AnchoredPosition().x, 0.5f) << frame_;
    }
    // 250 degrees a second clockwise for 65 frames: 270.8 clockwise, 89.2 counter-clockwise.
    EXPECT_NEAR(89.17f, hand->Rotation().EulerAngles().z, 0.1f);

    LogCapture log;
    // Progress can't be worked out by dividing by a duration of zero; the hand has to stay at its
    // start, with one message logged.
    fields.Get<float>("_animationDuration") = 0.0f;
    controller->BeginAnimation();
    RunFrame(++frame_);
    controller->ManualUpdate();
    EXPECT_EQ(0.0f, hand->AnchoredPosition().x) << "a glide of no length stays at the start";
    EXPECT_EQ(1u, log.messages.size());
}

} // namespace
