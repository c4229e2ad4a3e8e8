/*
 * Drives a first-person controller with simulated mouse and keys and checks the rotations,
 * positions and cursor state that follow. Each test queues its input, calls BeginFrame to make it
 * current and then runs the controller, either through the engine's lifecycle calls or directly.
 * Input is shared by the whole process, so the fixture resets it before and after each test.
 */
#include "game/utilities/FPSController.h"

#include <gtest/gtest.h>

#include "engine/core/MathExpect.h"
#include "engine/core/SceneTest.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::KeyCode;
using engine::Quaternion;
using engine::Vector3;
using Utilities::FPSController;

namespace {

class FPSControllerTest : public scene_test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        Input::Reset();
    }
    void TearDown() override
    {
        SceneTest::TearDown();
        Input::Reset();
    }

    // Camera and character are separate roots, so the turn of one doesn't carry over to the other
    // and their local rotations can be checked apart.
    void MakeRig()
    {
        camera = engine::GameObject::Create("Camera");
        controller = engine::GameObject::Create("Character")->AddComponent<FPSController>();
        controller->cam = camera;
    }

    // The frame number keeps rising through a test, even across Input::Reset, so no two frames
    // share one.
    void BeginFrame() { Input::BeginFrame(++frame, 1.0f / 60.0f); }

    engine::GameObject* camera = nullptr;
    FPSController* controller = nullptr;
    std::int64_t frame = 0;
};

} // namespace

TEST_F(FPSControllerTest, PointerTurnsTheCharacterFreelyAndPitchesTheCameraUpToNinetyDegrees)
{
    // 20 units of axis a frame at the default sensitivity of 3: 60 degrees a frame.
    const struct {
        float mouseDeltaY;
        float pitchLimit;
    } cases[] = {{-200.0f, 90.0f}, {200.0f, -90.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mouse moving " << c.mouseDeltaY);
        MakeRig();
        // Four frames ask for 240 degrees on each axis. The turn reaches all 240, while the pitch
        // stops at 90, with its sign opposite to the mouse's movement.
        for (int i = 0; i < 4; ++i) {
            Input::System().MoveMouse({}, {200.0f, c.mouseDeltaY});
            BeginFrame();
            engine::Lifecycle::Update();
        }
        EXPECT_TRUE(SameRotation(camera->GetTransform()->LocalRotation(),
                                 Quaternion::AngleAxis(c.pitchLimit, Vector3::right)));
        // The stored rotation is scaled so that w is 1. A unit quaternion for 90 degrees would
        // have a w of about 0.707 instead.
        EXPECT_EQ(1.0f, controller->cameraRot.w);
        EXPECT_TRUE(SameRotation(controller->GetTransform()->LocalRotation(), Quaternion::Euler(0.0f, 240.0f, 0.0f)));
        // Removes this rig before the next case builds one, so that Lifecycle::Update doesn't
        // drive two controllers with the same input.
        engine::DestroyImmediate(camera);
        engine::DestroyImmediate(controller->GetGameObject());
    }
}

TEST_F(FPSControllerTest, WalksAlongTheCameraRightAndForwardEachPhysicsStep)
{
    MakeRig();
    // Turned by 90 degrees, the camera's right is (0, 0, -1) and its forward is (1, 0, 0). With
    // 0.1 on both axes each step moves the character by (0.1, 0, -0.1), and two steps double that.
    camera->GetTransform()->SetLocalRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    Input::System().PressKey(KeyCode::D);
    Input::System().PressKey(KeyCode::W);
    BeginFrame();
    engine::Lifecycle::FixedUpdate();
    engine::Lifecycle::FixedUpdate();
    EXPECT_FLOAT_EQ(0.1f, controller->x);
    EXPECT_FLOAT_EQ(0.1f, controller->z);
    EXPECT_TRUE(Near(controller->GetTransform()->Position(), {0.2f, 0.0f, -0.2f}));
}

TEST_F(FPSControllerTest, EscapeUnlocksTheCursorAndThePrimaryButtonLocksIt)
{
    const struct {
        bool escape;
        bool button;
        bool cursorLockBefore;
        // Escape wins when both are pressed, the button alone locks, and with neither the state
        // stays as it was.
        bool cursorLockAfter;
    } cases[] = {
        {true, true, true, false},
        {false, true, false, true},
        {false, false, true, true},
        {false, false, false, false},
    };
    MakeRig();
    for (const auto& c : cases) {
        // Clears the keys and buttons of the case before, which would otherwise still be held
        // down.
        Input::Reset();
        controller->cursorLock = c.cursorLockBefore;
        if (c.escape) {
            Input::System().PressKey(KeyCode::Escape);
        }
        if (c.button) {
            Input::System().PressMouseButton(0);
        }
        BeginFrame();
        controller->UpdateCursorLock();
        EXPECT_EQ(c.cursorLockAfter, controller->cursorLock);
        EXPECT_EQ(c.cursorLockAfter ? engine::CursorLockMode::Locked : engine::CursorLockMode::None,
                  Input::GetCursorLockMode());
    }
}
