/*
 * Plays a scripted finger stroke through input, camera projection, line building and body
 * movement, then checks the line and where the body ends up. The fixture's frame loop feeds the
 * script to the input system by frame number, and Drawer turns the finger's state into calls on
 * the line mover. Update extends or starts the line, while FixedUpdate hands the mover's position
 * to the body. Screen size, input and time scale are global, so the fixture puts them back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/FieldList.h"
#include "engine/core/MathExpect.h"
#include "engine/core/Plane.h"
#include "engine/core/Ray.h"
#include "engine/core/SceneTest.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/behaviours/InputController/InputController.h"
#include "game/behaviours/LineMover.h"
#include "game/behaviours/LineView.h"

using engine::GameObject;
using engine::Time;
using engine::Vector3;

namespace {

constexpr double kFrame = 0.02;

// The player's side of a fight in small: while the finger is down time stands still and its
// points, projected onto the stage plane z = 0, extend the line; on release the body follows.
class Drawer : public engine::Behaviour {
public:
    Game::InputController* input = nullptr;
    engine::Camera* camera = nullptr;
    Game::LineMover* mover = nullptr;
    engine::Rigidbody* body = nullptr;
    int physicsStepsWhileDrawing = 0;

protected:
    void Update() override
    {
        // Input is polled first so that the pressed, down and released checks below describe the
        // current frame.
        input->ManualUpdate();
        // Clearing comes ahead of the down branch, so a point taken in the press frame goes into
        // the new line and not the old one.
        if (input->IsPressed()) {
            Time::SetTimeScale(0);
            mover->Clear();
        }
        if (input->IsDown()) {
            const engine::Ray ray = camera->ScreenPointToRay(input->InputPosition());
            float enter = 0.0f;
            // The normal points along -z, towards a camera placed at negative z. A ray that misses
            // the plane adds no point, since enter is a usable distance only after a hit.
            if (engine::Plane(Vector3(0, 0, -1), Vector3::zero).Raycast(ray, enter)) {
                mover->AddPosition(ray.GetPoint(enter));
            }
        }
        if (input->IsReleased()) {
            Time::SetTimeScale(1);
            mover->StartMove(0);
        }
        mover->ManualUpdate();
    }

    void FixedUpdate() override
    {
        if (input->IsDown()) {
            ++physicsStepsWhileDrawing;
        }
        mover->ManualFixedUpdate();
        // Arrived counts as well as moving, so the body is still sent to the end point once the
        // mover has stopped.
        if (mover->IsMoving() || mover->IsArrived()) {
            body->MovePosition(mover->CurrentMovedPosition());
        }
    }
};

class DrawnLineTest : public scene_test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        savedWidth_ = engine::DeviceInfo::Current().ScreenWidth();
        savedHeight_ = engine::DeviceInfo::Current().ScreenHeight();
        engine::DeviceInfo::Current().SetScreenSize(1080, 1920);
        engine::Input::Reset();
        loop_.InputHook().Subscribe([this] { engine::Input::BeginFrame(frame_, static_cast<float>(kFrame)); });
        loop_.SimulationHook().Subscribe([](float step) { engine::PhysicsScene::Default().Simulate(step); });
    }

    void TearDown() override
    {
        Time::SetTimeScale(1);
        SceneTest::TearDown();
        engine::Input::Reset();
        engine::DeviceInfo::Current().SetScreenSize(savedWidth_, savedHeight_);
    }

    void RunFrame()
    {
        // Counted up before the loop runs, so the first frame is 1 and matches the script's Began
        // entry.
        ++frame_;
        loop_.RunFrame(kFrame, kFrame * frame_);
    }

    engine::FrameLoop loop_;
    int frame_ = 0;

private:
    int savedWidth_ = 0;
    int savedHeight_ = 0;
};

} // namespace

TEST_F(DrawnLineTest, ScriptedStrokeBecomesALineThatABodyFollowsToItsEnd)
{
    engine::ScriptedInput script;
    script.Add(1, 0, engine::TouchPhase::Began, {300, 900});
    // Twenty even moves: k = 20 gives 300 + 600 = 900 and 900 + 300 = 1200, the point where the
    // finger lifts in frame 22.
    for (int k = 1; k <= 20; ++k) {
        script.Add(1 + k, 0, engine::TouchPhase::Moved, {300.0f + 30.0f * k, 900.0f + 15.0f * k});
    }
    script.Add(22, 0, engine::TouchPhase::Ended, {900, 1200});
    engine::Input::SetScript(script);

    auto* camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->GetTransform()->SetPosition({0, 0, -10});
    behaviours_test::LineView view(true);
    auto* mover = view.root->AddComponent<Game::LineMover>();
    mover->SetLineRendererController(view.controller);
    engine::FieldList(*mover).Get<engine::AnimationCurve>("_gainDeltaMoveDistanceCurve") =
        engine::AnimationCurve::Linear(0, 0, 1, 1);
    mover->Initialize();
    GameObject* ball = GameObject::Create("Ball");
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
    auto* body = ball->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    auto* drawer = GameObject::Create("Player")->AddComponent<Drawer>();
    drawer->input = GameObject::Create("Input")->AddComponent<Game::InputController>();
    drawer->camera = camera;
    drawer->mover = mover;
    drawer->body = body;

    for (int i = 0; i < 23; ++i) {
        RunFrame();
    }
    EXPECT_EQ(0, drawer->physicsStepsWhileDrawing) << "time stands still while drawing";
    ASSERT_GE(mover->PositionCount(), 4);
    const std::vector<Vector3> line = mover->Positions();
    for (std::size_t i = 1; i < line.size(); ++i) {
        EXPECT_NEAR(0.0f, line[i].z, 1e-4f);
        EXPECT_NEAR(1.0f, Vector3::Distance(line[i - 1], line[i]), 1e-4f) << "one spacing apart";
    }
    EXPECT_GT(line.back().x, line.front().x) << "drawn to the right";
    EXPECT_TRUE(mover->IsMoving());

    // The limit of 2000 frames, 40 s of frame time, makes a mover that never arrives fail the
    // check below instead of hanging the run.
    for (int i = 0; i < 2000 && !mover->IsArrived(); ++i) {
        RunFrame();
    }
    EXPECT_TRUE(mover->IsArrived());
    // One more frame lets the last MovePosition take effect before the body is compared with the
    // line's end.
    RunFrame();
    EXPECT_TRUE(Near(body->Position(), line.back(), 1e-4f));
    EXPECT_EQ(line.size(), view.ribbonRenderer->points.size()) << "the ribbon shows the drawn line";
}
