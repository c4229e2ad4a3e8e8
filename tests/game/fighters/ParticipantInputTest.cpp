/*
 * Draws strokes for a player's fighter and checks the weapon line, the spine line, the facing and
 * the state that come out of them. Most tests turn world points into normalized screen points with
 * Screen and pass them to BeginInput, ContinuousInput and EndInput in that order. The last test
 * takes the whole path: scripted pixel touches enter engine::Input, an InputController reads them,
 * and PlayerStepper steps the player. Input, the time scale and the screen size are shared with
 * other tests, so the fixture sets them up and puts them back.
 */
#include "game/fighters/ParticipantController.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/behaviours/DamageData.h"
#include "game/behaviours/InputController/InputController.h"
#include "game/behaviours/LineMover.h"
#include "game/fighters/Character.h"
#include "game/fighters/FighterRig.h"
#include "game/fighters/PlayerController.h"
#include "game/fighters/ScreenSizeScope.h"
#include "game/fighters/WiredParticipant.h"
#include "game/flow/CameraController.h"

using engine::Vector2;
using engine::Vector3;
using Game::CharacterBase;
using Game::CharacterSideType;
using fighter_test::FighterRigTest;

namespace {

using WiredPlayer = fighter_test::WiredParticipant<Game::PlayerController>;

// Side of the screen in pixels. Screen divides by it, so it must match the size the device is
// given in SetUp.
constexpr int kScreen = 1000;

// A player's fighter with its spine at (0, 2, 0) on the stage plane, seen by a perspective
// camera at (0, 3, -25) on a square screen.
class ParticipantInputTest : public FighterRigTest {
protected:
    void SetUp() override
    {
        FighterRigTest::SetUp();
        screen_.Set(kScreen, kScreen);
        engine::GameObject* object = engine::GameObject::Create("Camera");
        object->GetTransform()->SetPosition({0, 3, -25});
        camera = object->AddComponent<engine::Camera>();
        cameraController = object->AddComponent<Game::CameraController>();
        cameraController->SetCameraEntity(camera);
        engine::Input::Reset();
        // The lambda reads frame_ when the loop runs the hook, not when it subscribes. Scripted
        // touches are keyed by this number, so RunFrame raises it before it runs the loop.
        loop.InputHook().Subscribe([this] { engine::Input::BeginFrame(frame_, kStep); });
    }

    void TearDown() override
    {
        // Drawing a line sets the time scale to 0. A test that ends in mid-stroke would otherwise
        // leave time frozen for the next one.
        engine::Time::SetTimeScale(1.0f);
        engine::Input::Reset();
        FighterRigTest::TearDown();
    }

    template <class T = fighter_test::TestCharacter>
    WiredPlayer* AddPlayer(const Vector3& spine = {0, 2, 0})
    {
        T* fighter = AddFighter<T>("Player", CharacterSideType::Player, spine);
        auto* player = engine::GameObject::Create("Participant")->AddComponent<WiredPlayer>();
        player->Wire(*fighter, cameraController);
        return player;
    }

    // Turns a world point into the 0 to 1 coordinates that the input calls take, the inverse of
    // CalcInputWorldPosition for points on the stage plane. The camera looks along +z from (0, 3,
    // -25), so (0, 3, 0) becomes (0.5, 0.5).
    Vector2 Screen(const Vector3& world) const
    {
        const Vector3 pixel = camera->WorldToScreenPoint(world);
        return {pixel.x / kScreen, pixel.y / kScreen};
    }

    // A box on the stage layers that input may not pass through.
    static void AddStageBox(const Vector3& center, const Vector3& size)
    {
        engine::GameObject* box = engine::GameObject::Create("Stage");
        box->SetLayer(13);
        box->GetTransform()->SetPosition(center);
        box->AddComponent<engine::BoxCollider>()->SetSize(size);
    }

    // Returns a copy, so the points stay as they were at the call even if a later stroke changes
    // the line.
    static std::vector<Vector3> WeaponLine(const CharacterBase& fighter)
    {
        return fighter.WeaponLineMover()->Positions();
    }

    void RunFrame()
    {
        ++frame_;
        Frame(kStep);
    }

    engine::Camera* camera = nullptr;
    Game::CameraController* cameraController = nullptr;
    int frame_ = 0;

private:
    fighter_test::ScreenSizeScope screen_;
};

// Compares by distance and not axis by axis, so tolerance is a radius around expected, with the
// bound itself included.
testing::AssertionResult Near(const Vector3& expected, const Vector3& actual, float tolerance = 1e-3f)
{
    if ((expected - actual).Magnitude() <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                       << ") is not within " << tolerance << " of (" << expected.x << ", "
                                       << expected.y << ", " << expected.z << ")";
}

TEST_F(ParticipantInputTest, ProjectionMeetsTheStagePlaneOrFails)
{
    WiredPlayer* player = AddPlayer();
    Vector3 world;
    for (const Vector3& point : {Vector3(0, 0, 0), Vector3(4, -1, 0), Vector3(-3, 5, 0)}) {
        // A round trip: the camera takes the point to the screen and the player's ray brings it
        // back. The points lie left and right of the camera's axis and above and below it, so a
        // mirrored axis would show.
        ASSERT_TRUE(player->CalcInputWorldPosition(Screen(point), world));
        EXPECT_TRUE(Near(point, world));
    }

    // Looking along the plane, the ray through the centre never meets it.
    camera->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    // Starts away from zero to prove that a failed call clears the result instead of leaving it as
    // it was.
    world = {1, 1, 1};
    EXPECT_FALSE(player->CalcInputWorldPosition({0.5f, 0.5f}, world));
    EXPECT_TRUE(Near(Vector3::zero, world));

    camera->GetTransform()->SetRotation(engine::Quaternion::identity);
    // The camera faces the plane again, so the empty screen alone must make the call fail. The
    // fixture's screen scope saved the device's own size in SetUp and still restores that one.
    engine::DeviceInfo::Current().SetScreenSize(0, 0);
    EXPECT_FALSE(player->CalcInputWorldPosition({0.5f, 0.5f}, world));
}

TEST_F(ParticipantInputTest, StrokeStartsAtTheMoveOriginAndKeepsTheFingersOffset)
{
    WiredPlayer* player = AddPlayer();
    CharacterBase& fighter = *player->ControlCharacter();
    const Vector3 origin = fighter.MoveOriginPosition();
    // Touched far from the fighter: the line still starts at its move origin.
    const Vector3 touch{-5, 6, 0};
    player->BeginInput(Screen(touch));
    ASSERT_EQ(1, fighter.WeaponLineMover()->PositionCount());
    EXPECT_TRUE(Near(origin, WeaponLine(fighter).front()));
    // Only the movement since the touch counts. The finger goes from (-5, 6) to (-1, 6), which is
    // 4 along x, so the weapon line ends 4 to the right of its origin although the finger was
    // never near it.
    player->ContinuousInput(Screen(touch + Vector3(4, 0, 0)));
    EXPECT_TRUE(Near(origin + Vector3(4, 0, 0), WeaponLine(fighter).back(), 2e-3f));
    // The same offset is applied to the spine line from the spine's own position. A length of 4
    // gives the start and 4 points 1 apart.
    EXPECT_EQ(5, fighter.SpineLineMoverPositionCount());
    EXPECT_TRUE(Near(fighter.SpinePosition() + Vector3(4, 0, 0), fighter.GetEndPositionOfSpineLineMover(), 2e-3f));
}

TEST_F(ParticipantInputTest, LowStrokeIsFlattenedToTheMinimumHeights)
{
    WiredPlayer* player = AddPlayer();
    // The first value bounds the weapon line and the second the spine line; the checks below read
    // 1.5 from the one and 1.0 from the other.
    player->SetLineMinHeights(1.5f, 1.0f);
    CharacterBase& fighter = *player->ControlCharacter();
    const Vector3 origin = fighter.MoveOriginPosition();
    player->BeginInput(Screen(origin));
    player->ContinuousInput(Screen(origin + Vector3(5, -6, 0)));
    // Unflattened, 5 across and 6 down would be about 7.8 long. With the drop cut off at the
    // minimum height, the stroke is short enough for its start and 5 points 1 apart.
    ASSERT_EQ(6, fighter.WeaponLineMover()->PositionCount());
    for (const Vector3& point : WeaponLine(fighter)) {
        EXPECT_GE(point.y, 1.5f - 1e-4f);
    }
    EXPECT_NEAR(1.5f, WeaponLine(fighter).back().y, 0.01f);
    EXPECT_NEAR(1.0f, fighter.GetEndPositionOfSpineLineMover().y, 0.05f);
}

TEST_F(ParticipantInputTest, TapAbortsTheAttackAndLeavesTheFighterIdle)
{
    WiredPlayer* player = AddPlayer();
    CharacterBase& fighter = *player->ControlCharacter();
    // Starts from Damaged so that the final check proves a change of state; a fighter that was
    // Idle all along would pass it untouched.
    fighter.ChangeState(CharacterBase::CharacterState::Damaged);
    const Vector2 touch = Screen(fighter.MoveOriginPosition());
    player->BeginInput(touch);
    // Lifted where it was pressed, the stroke has no length. That counts as a tap: the line is
    // dropped and the fighter goes back to Idle.
    player->EndInput(touch);
    EXPECT_FALSE(fighter.HasMovePosition());
    EXPECT_EQ(CharacterBase::CharacterState::Idle, fighter.CurrentState());
}

TEST_F(ParticipantInputTest, FreeMoveRejectsPointsBehindTheStageAndDownwardStrokesThroughIt)
{
    WiredPlayer* player = AddPlayer();
    player->SetFreeMove(true);
    CharacterBase& fighter = *player->ControlCharacter();
    // Between the camera and (4, 2, 0); and a thin bar across x = 0 at y 4.5.
    AddStageBox({2, 2.5f, -12.5f}, {1, 1, 1});
    AddStageBox({0, 4.5f, 0}, {1, 0.4f, 0.2f});
    RunFrames(1);
    const Vector3 origin = fighter.MoveOriginPosition();
    player->BeginInput(Screen(origin));

    // The first box is centred on (2, 2.5, -12.5), the midpoint between the camera at (0, 3, -25)
    // and this point, so it blocks the view of it. The point is refused and the line keeps only
    // its start.
    player->ContinuousInput(Screen({4, 2, 0}));
    EXPECT_EQ(1, fighter.WeaponLineMover()->PositionCount());

    // Up through the bar is allowed.
    player->ContinuousInput(Screen({0, 7, 0}));
    // The bar covers y 4.3 to 4.7, and the stroke to y 7 crosses it from below. The count is kept
    // as the base for the two downward strokes that follow.
    const int up = fighter.SpineLineMoverPositionCount();
    EXPECT_EQ(6, up);
    // Down through it is not; down beside it is.
    player->ContinuousInput(Screen({0, 3, 0}));
    EXPECT_EQ(up, fighter.SpineLineMoverPositionCount());
    // The refused point left the line ending where the upward stroke put it. From there, going
    // down to 5.5 stays above the bar's top at 4.7, and the roughly 1.5 of length adds one point.
    player->ContinuousInput(Screen({0, 5.5f, 0}));
    EXPECT_EQ(up + 1, fighter.SpineLineMoverPositionCount());
}

TEST_F(ParticipantInputTest, StrokeEndExtendsTheSpineLineOnlyWhenTheFacingIsKept)
{
    WiredPlayer* player = AddPlayer();
    player->SetExtension(2.0f);
    CharacterBase& fighter = *player->ControlCharacter();
    CharacterBase* right = AddFighter("Right", CharacterSideType::Enemy, {8, 2, 0});
    CharacterBase* left = AddFighter("Left", CharacterSideType::Enemy, {-8, 2, 0});
    // Draws one whole stroke and returns the spine line's end before the release, with the number
    // of points the release added. Both are read before EndInput because that call inserts the
    // begin point and may extend the line.
    auto stroke = [&](const Vector3& offset) {
        // Read again for each stroke, since the fighter may have moved or turned since the last
        // one.
        const Vector3 origin = fighter.MoveOriginPosition();
        player->BeginInput(Screen(origin));
        player->ContinuousInput(Screen(origin + offset));
        const Vector3 end = fighter.GetEndPositionOfSpineLineMover();
        const int count = fighter.SpineLineMoverPositionCount();
        player->EndInput();
        return std::pair{end, fighter.SpineLineMoverPositionCount() - count};
    };

    player->SetTargetCharacters({right});
    // The first look sets no facing to keep.
    // The begin point is inserted again at the front; the extension adds points 1 apart.
    EXPECT_EQ(1, stroke({3, 0, 0}).second);
    EXPECT_FALSE(player->NeedsExtension());
    // The first stroke left the fighter facing right towards its target, and this one finds it
    // facing the same way. The facing is kept, so the release extends the line.
    const auto [end, added] = stroke({3, 0, 0});
    EXPECT_TRUE(player->NeedsExtension());
    EXPECT_EQ(1 + 2, added);
    // The extension goes on in the direction of the stroke, so for a stroke along +x the end moves
    // by 2 in x alone.
    EXPECT_TRUE(Near(end + Vector3(2, 0, 0), fighter.GetEndPositionOfSpineLineMover(), 2e-3f));
    EXPECT_NEAR(1.0f, fighter.ForwardDir().x, 1e-6f);

    // The target is now at x = -8, so the look turns the fighter from +x to -x. The facing is not
    // kept, and the release adds the begin point alone.
    player->SetTargetCharacters({left});
    EXPECT_EQ(1, stroke({3, 0, 0}).second);
    EXPECT_FALSE(player->NeedsExtension());
    EXPECT_NEAR(-1.0f, fighter.ForwardDir().x, 1e-6f);
}

TEST_F(ParticipantInputTest, NoTargetFacesPlusX)
{
    WiredPlayer* player = AddPlayer();
    // No target has been set, so the look falls back to +x. Being the first look, it has no
    // earlier facing to keep and asks for no extension.
    player->LookToNearestParticipant();
    EXPECT_NEAR(1.0f, player->ControlCharacter()->ForwardDir().x, 1e-6f);
    EXPECT_FALSE(player->NeedsExtension());
}

// Steps the player as the level does: its physics step after the world's, its frame step
// after the input's.
class PlayerStepper : public engine::Behaviour {
public:
    // Both pointers must be set before the first frame runs, because the steps use them without
    // checking for null.
    Game::InputController* input = nullptr;
    WiredPlayer* player = nullptr;

    void FixedUpdate() override { player->ManualFixedUpdate({}); }
    void Update() override
    {
        // The controller takes in this frame's touches before the player reads them from it; in
        // the other order the player would act on the previous frame's input.
        input->ManualUpdate();
        player->ManualUpdate(*input, true, {});
    }
};

TEST_F(ParticipantInputTest, TimeStandsStillWhileDrawingAndTheFighterFollowsAfterTheRelease)
{
    WiredPlayer* player = AddPlayer<Game::Character>();
    CharacterBase& fighter = *player->ControlCharacter();
    auto* stepper = engine::GameObject::Create("PlayerStepper")->AddComponent<PlayerStepper>();
    stepper->input = engine::GameObject::Create("Input")->AddComponent<Game::InputController>();
    stepper->player = player;
    const Vector3 start = fighter.SpinePosition();
    // Scripted touches are given in pixels, so the normalized point is scaled back up by kScreen.
    auto pixel = [&](const Vector3& world) {
        const Vector2 n = Screen(world);
        return Vector2(n.x * kScreen, n.y * kScreen);
    };
    engine::ScriptedInput script;
    // Frame 2 presses on the spine, frames 3 to 6 move 1.5 further each up to 6 along x, and frame
    // 7 lifts there.
    script.Add(2, 0, engine::TouchPhase::Began, pixel(start));
    for (int k = 1; k <= 4; ++k) {
        script.Add(2 + k, 0, engine::TouchPhase::Moved, pixel(start + Vector3(1.5f * static_cast<float>(k), 0, 0)));
    }
    script.Add(7, 0, engine::TouchPhase::Ended, pixel(start + Vector3(6, 0, 0)));
    engine::Input::SetScript(script);

    // Frame 1 passes without a touch and frame 2 brings the press, which starts the line and stops
    // time.
    RunFrame();
    RunFrame();
    EXPECT_TRUE(player->IsDrawingLine());
    EXPECT_EQ(0.0f, engine::Time::TimeScale());
    const float frozen = engine::Time::PhysicsTime();
    const Vector3 pressed = fighter.SpinePosition();
    // These are the four frames with a Moved touch. The line grows, but at time scale 0 neither
    // the physics time nor the fighter may move.
    for (int i = 0; i < 4; ++i) {
        RunFrame();
    }
    EXPECT_EQ(frozen, engine::Time::PhysicsTime());
    EXPECT_TRUE(Near(pressed, fighter.SpinePosition(), 1e-5f));

    // The finger lifts with its last touch or the frame after.
    for (int i = 0; i < 2 && player->IsDrawingLine(); ++i) {
        RunFrame();
    }
    EXPECT_FALSE(player->IsDrawingLine());
    EXPECT_EQ(1.0f, engine::Time::TimeScale());
    EXPECT_TRUE(fighter.IsMoving());
    for (int i = 0; i < 30; ++i) {
        RunFrame();
    }
    EXPECT_GT(engine::Time::PhysicsTime(), frozen);
    // The spine is placed on the line's point, which runs along +x.
    EXPECT_GT(fighter.CurrentMovedPosition().x, start.x + 0.03f);
    EXPECT_NEAR(fighter.CurrentMovedPosition().x, fighter.SpinePosition().x, 0.02f);

    // A hit that aborts the attack stops the fighter on its line.
    if (fighter.IsMoving()) {
        // Tried only while the fighter is still on its line; if it reached the end within the 30
        // frames, there is no movement left to abort.
        Game::DamageData hit;
        player->OnReceivedDamageHandler(hit, true, false);
        EXPECT_FALSE(fighter.IsMoving());
        EXPECT_FALSE(fighter.HasMovePosition());
    }
}

} // namespace
