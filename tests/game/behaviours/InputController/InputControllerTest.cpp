/*
 * Drives the input controller in its three ways of getting input: polling scripted touches,
 * receiving pointer events directly, and acting as a raycaster. In the polling tests a script
 * supplies touches by frame, and Poll runs the frame before the controller reads it. The expected
 * positions follow from a screen of 1080 by 1920 pixels. The remaining tests cover the GUI hit
 * test, the camera ray helper's null check and the recorder that filters repeated positions.
 */
#include "game/behaviours/InputController/InputController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/MathExpect.h"
#include "engine/core/ProgrammingError.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiTest.h"
#include "game/behaviours/InputController/CameraToInputRaycaster.h"
#include "game/behaviours/InputController/EventSystemsUtilities.h"
#include "game/behaviours/InputController/InputPositionRecorder.h"

using engine::GameObject;
using engine::TouchPhase;
using engine::Vector3;
using Game::InputController;

namespace {

class InputControllerTest : public engine::test::UiTest {
protected:
    InputController* controller = GameObject::Create("Input")->AddComponent<InputController>();

    // Runs the frame, then the controller's polling step, as the game's main object does.
    void Poll(int frame)
    {
        // The frame has to run first, so that the controller reads this frame's touches and not
        // the previous ones.
        RunFrame(frame);
        controller->ManualUpdate();
    }
};

// One expected row of the controller's state. The rows are filled by position, so the order here
// (label, five flags, seven vectors, two axes) must match them.
struct Step {
    const char* what;
    bool pressed, down, move, released, up;
    Vector3 position, normalized, centroid, delta, diff, direction, deltaDirection;
    float forward, right;
};

void ExpectStep(const InputController& c, const Step& s)
{
    // Adds the row's label to a failure, since these checks run for every step from the same
    // lines.
    SCOPED_TRACE(s.what);
    EXPECT_EQ(s.pressed, c.IsPressed());
    EXPECT_EQ(s.down, c.IsDown());
    EXPECT_EQ(s.move, c.IsMove());
    EXPECT_EQ(s.released, c.IsReleased());
    EXPECT_EQ(s.up, c.IsUp());
    EXPECT_TRUE(Near(s.position, c.InputPosition()));
    EXPECT_TRUE(Near(s.normalized, c.NormalizedInputPosition()));
    EXPECT_TRUE(Near(s.centroid, c.NormalizedCentroidInputPosition()));
    EXPECT_TRUE(Near(s.delta, c.DeltaInputPosition()));
    EXPECT_TRUE(Near(s.diff, c.DiffPressedInputPosition()));
    EXPECT_TRUE(Near(s.direction, c.Direction()));
    EXPECT_TRUE(Near(s.deltaDirection, c.DeltaDirection()));
    EXPECT_EQ(s.forward, c.InputForwardAxis());
    EXPECT_EQ(s.right, c.InputRightAxis());
}

} // namespace

// The arguments of Add are frame, finger, phase and position. Frame n of the script is checked
// against row n of the table, so adding a row means shifting the later frames.
TEST_F(InputControllerTest, ScriptedTouchesGiveTheEdgesAndPositionsOfEachStep)
{
    engine::ScriptedInput script;
    script.Add(1, 0, TouchPhase::Began, {540, 960});
    script.Add(3, 0, TouchPhase::Moved, {540, 940});
    // Finger 1 goes down while finger 0 is held. Its position (900, 100) must not show up in the
    // rows.
    script.Add(3, 1, TouchPhase::Began, {900, 100});
    script.Add(4, 0, TouchPhase::Ended, {540, 930});
    script.Add(4, 1, TouchPhase::Ended, {900, 100});
    // Press and end fall in the same frame, yet the table expects them spread out: press in row 7,
    // end in row 8 and release in row 9.
    script.Add(7, 0, TouchPhase::Began, {0, 0});
    script.Add(7, 0, TouchPhase::Ended, {0, 0});
    engine::Input::SetScript(script);

    const Vector3 zero;
    const Vector3 centre{540, 960, 0};
    const Vector3 dragged{540, 940, 0};
    const Vector3 draggedNormalized{0.5f, 940.0f / 1920.0f, 0};
    // The centroid form runs from -1 to 1 with 0 at mid-screen: 940 / 960 - 1 is about -0.02, and
    // the corner (0, 0) gives (-1, -1).
    const Vector3 draggedCentroid{0, 940.0f / 960.0f - 1.0f, 0};
    const Vector3 ended{540, 930, 0};
    const Vector3 endedNormalized{0.5f, 930.0f / 1920.0f, 0};
    const Vector3 endedCentroid{0, 930.0f / 960.0f - 1.0f, 0};
    const Vector3 down{0, -1, 0};
    // The delta is taken from the last step and the diff from the press: at the end they are 930 -
    // 940 = -10 and 930 - 960 = -30. The axes are 0 outside move steps. In a move step a negative
    // direction gives -1 and a zero one gives 1, which is why a still finger reads 1, 1. After a
    // release the direction returns to zero, but the delta direction stays until the next move
    // step.
    const Step steps[] = {
        {"first step, no touch", false, false, false, false, true, zero, {0.5f, 0.5f, 0.5f}, zero, zero, zero, zero,
         zero, 0, 0},
        {"press", true, true, false, false, false, centre, {0.5f, 0.5f, 0}, zero, zero, zero, zero, zero, 0, 0},
        {"held still", false, true, true, false, false, centre, {0.5f, 0.5f, 0}, zero, zero, zero, zero, zero, 1, 1},
        {"dragged down, a second finger ignored", false, true, true, false, false, dragged, draggedNormalized,
         draggedCentroid, {0, -20, 0}, {0, -20, 0}, down, down, -1, 1},
        {"ended, still read as down", false, true, true, false, false, ended, endedNormalized, endedCentroid,
         {0, -10, 0}, {0, -30, 0}, down, down, -1, 1},
        {"release", false, false, false, true, true, ended, endedNormalized, endedCentroid, zero, zero, zero, down, 0,
         0},
        {"later up step", false, false, false, false, true, ended, endedNormalized, endedCentroid, zero, zero, zero,
         down, 0, 0},
        {"tap within a frame: press at the corner", true, true, false, false, false, zero, zero, {-1, -1, 0}, zero,
         zero, zero, down, 0, 0},
        {"its end, read as down", false, true, true, false, false, zero, zero, {-1, -1, 0}, zero, zero, zero, zero, 1,
         1},
        {"its release", false, false, false, true, true, zero, zero, {-1, -1, 0}, zero, zero, zero, zero, 0, 0},
    };
    for (int frame = 0; frame < static_cast<int>(std::size(steps)); ++frame) {
        Poll(frame);
        ExpectStep(*controller, steps[frame]);
    }
    // The press position belongs to the latest press, the tap at the corner, and no longer to the
    // first one at the centre.
    EXPECT_TRUE(Near(zero, controller->PressedPosition()));
}

TEST_F(InputControllerTest, ZeroScreenSizeKeepsTheValuesDividedByIt)
{
    engine::ScriptedInput script;
    script.Add(1, 0, TouchPhase::Began, {540, 960});
    script.Add(2, 0, TouchPhase::Moved, {600, 1000});
    script.Add(3, 0, TouchPhase::Moved, {700, 1100});
    engine::Input::SetScript(script);
    Poll(0);
    Poll(1);
    Poll(2);
    // Copied while the screen still has a size: (600 / 1080, 1000 / 1920), and the delta (60, 40)
    // scaled in the same way.
    const Vector3 normalized = controller->NormalizedInputPosition();
    const Vector3 deltaNormalized = controller->DeltaInputPositionNormalizedScreen();

    // From here a division by the screen size would give infinity or NaN. Pixel values must still
    // follow the touch, while the normalized ones keep their last result.
    engine::DeviceInfo::Current().SetScreenSize(0, 0);
    Poll(3);
    EXPECT_TRUE(Near(Vector3(700, 1100, 0), controller->InputPosition()));
    EXPECT_TRUE(Near(Vector3(100, 100, 0), controller->DeltaInputPosition()));
    EXPECT_TRUE(Near(normalized, controller->NormalizedInputPosition()));
    EXPECT_TRUE(Near(deltaNormalized, controller->DeltaInputPositionNormalizedScreen()));
    // These two need only be finite. Their exact values are not fixed here.
    for (const Vector3& v : {controller->NormalizedCentroidInputPosition(),
                             controller->DiffPressedInputPositionNormalizedScreen()}) {
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    }
}

// The events are sent without a frame or a poll, so the handlers alone must update the state.
TEST_F(InputControllerTest, PointerUpSetsTheFlagsAndThenThePosition)
{
    engine::PointerEventData eventData(nullptr);
    eventData.position = {270, 480};
    controller->OnPointerDown(eventData);
    EXPECT_TRUE(controller->IsDown());
    EXPECT_FALSE(controller->IsUp());
    eventData.position = {1080, 0};
    controller->OnPointerUp(eventData);
    EXPECT_TRUE(controller->IsUp());
    EXPECT_FALSE(controller->IsDown());
    // 1080 / 1080 is 1 and 0 / 1920 is 0, so this is the position of the up event. The press would
    // have given (0.25, 0.25).
    EXPECT_TRUE(Near(Vector3(1, 0, 0), controller->NormalizedInputPosition()));
}

TEST_F(InputControllerTest, IsHitGUIOverAButtonAndNotBesideIt)
{
    engine::Canvas* canvas = AddRaycastCanvas("Canvas");
    engine::Graphic* graphic = AddGraphic("Button", canvas->GetTransform(), {0, 0}, {200, 100});
    graphic->GetGameObject()->AddComponent<engine::Button>();
    // The IsHitGUI overload that takes just a position needs an event system and throws without
    // one.
    AddEventSystem();
    RunFrame(0);

    auto* raycaster = canvas->GetGameObject()->GetComponent<engine::GraphicRaycaster>();
    EXPECT_TRUE(Game::EventSystemsUtilities::IsHitGUI(raycaster, {540, 960, 0}));
    // 240 pixels above the centre, well past a button 100 high.
    EXPECT_FALSE(Game::EventSystemsUtilities::IsHitGUI(raycaster, {540, 1200, 0}));
    EXPECT_TRUE(Game::EventSystemsUtilities::IsHitGUI({560, 940, 0}));
    EXPECT_FALSE(Game::EventSystemsUtilities::IsHitGUI({100, 960, 0}));
    // A null raycaster is an error even though an event system exists by now.
    EXPECT_THROW(Game::EventSystemsUtilities::IsHitGUI(nullptr, {540, 960, 0}), engine::ProgrammingError);
}

TEST_F(InputControllerTest, MissingEventSystemOrCameraIsAProgrammingError)
{
    // The fixture adds no event system itself, so the lookup fails here.
    EXPECT_THROW(Game::EventSystemsUtilities::IsHitGUI({540, 960, 0}), engine::ProgrammingError);
    EXPECT_THROW(Game::CameraToInputRaycaster::TryHitRay(nullptr, {540, 960, 0}), engine::ProgrammingError);
}

// In this mode the controller does not poll. The event system's raycast hands it pointers, and
// each on-screen pointer yields both a hit and a record that ManualLateUpdate gives out in a later
// frame.
TEST_F(InputControllerTest, RaycastModeReportsOnScreenPointersAndRecordsThem)
{
    auto* camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->GetTransform()->SetPosition({0, 0, -10});
    GameObject* receiver = GameObject::Create("Receiver");
    controller->SetEventCamera(camera);
    engine::PointerEventData eventData(nullptr);
    eventData.pointerId = 3;
    std::vector<engine::RaycastResult> results;

    eventData.position = {540, 960};
    controller->Raycast(eventData, results);
    EXPECT_TRUE(results.empty()) << "raycast mode is off";

    controller->Initialize(true);
    EXPECT_FALSE(controller->NeedsUpdate());
    // The valid range of x ends just before the width of 1080. A rejected pointer must leave no
    // record either, as the empty late update shows.
    eventData.position = {1080, 960};
    controller->Raycast(eventData, results);
    EXPECT_TRUE(results.empty()) << "x at the screen width is off the screen";
    EXPECT_TRUE(controller->ManualLateUpdate().empty());

    RunFrame(0);
    eventData.position = {540, 960};
    controller->Raycast(eventData, results);
    ASSERT_EQ(1u, results.size());
    EXPECT_EQ(controller, results[0].module.Get());
    EXPECT_FLOAT_EQ(1000.0f, results[0].distance);
    // The camera stands at z = -10 and looks along z, so a hit 1000 units away lies at z = 990.
    // The normal points back at the camera.
    EXPECT_TRUE(Near(Vector3(0, 0, 990), results[0].worldPosition));
    EXPECT_TRUE(Near(Vector3(0, 0, -1), results[0].worldNormal));
    EXPECT_TRUE(Near(Vector3(0.5f, 0.5f, 0), controller->NormalizedInputPosition()));
    EXPECT_TRUE(controller->ManualLateUpdate().empty()) << "recorded this frame";

    // The record made in frame 0 is held back until the frame number has moved on.
    RunFrame(1);
    const std::vector<Game::PointerInfo> pointers = controller->ManualLateUpdate();
    ASSERT_EQ(1u, pointers.size());
    // The integer pointer id 3 comes back as a float.
    EXPECT_EQ(3.0f, pointers[0].Id);
    EXPECT_EQ(540.0f, pointers[0].Position.x);
    EXPECT_TRUE(controller->ManualLateUpdate().empty()) << "handed out once";
    (void)receiver;
}

TEST(InputPositionRecorder, DropsAPositionEqualToTheLast)
{
    Game::InputPositionRecorder recorder;
    recorder.AddNormalizedInputPosition({0.1f, 0.2f, 0});
    // 5e-6 from the stored position counts as equal and is dropped, while 2e-5 on the next line is
    // kept, so the tolerance lies between the two.
    recorder.AddNormalizedInputPosition({0.1f, 0.2f + 5e-6f, 0});
    recorder.AddNormalizedInputPosition({0.1f, 0.2f + 2e-5f, 0});
    EXPECT_EQ(2u, recorder.NormalizedInputPositions().size());
    recorder.ClearPositions();
    EXPECT_TRUE(recorder.NormalizedInputPositions().empty());
}
