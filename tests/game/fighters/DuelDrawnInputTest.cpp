/*
 * Turns strokes given in world space into screen touches for a player controller and checks the
 * line and facing its fighter ends up with. World points are projected through the fight camera
 * into fractions of the screen, then passed to BeginInput, ContinuousInput and EndInput in that
 * order. The outcome is read from the fighter's line mover, direction and state. The controller is
 * wired last in SetUp, since it needs the fighter, the enemy and the camera to exist.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/behaviours/LineMover.h"
#include "game/fighters/DuelFixture.h"
#include "game/fighters/PlayerController.h"
#include "game/fighters/ScreenSizeScope.h"
#include "game/fighters/WiredParticipant.h"
#include "game/flow/CameraController.h"

using engine::Vector2;
using engine::Vector3;
using Game::CharacterSideType;
using fighter_test::DuelFixture;
using fighter_test::TestCharacter;

namespace {

using WiredPlayer = fighter_test::WiredParticipant<Game::PlayerController>;

// The player's strokes on a generated fighter facing an enemy to its right, through the
// fight camera on a portrait screen.
class DuelDrawnInputTest : public DuelFixture {
protected:
    void SetUp() override
    {
        DuelFixture::SetUp();
        screen_.Set(1080, 1920);
        fighter = AddFighter("Player", CharacterSideType::Player, {-4, 0, 0});
        enemy = AddFighter("Enemy", CharacterSideType::Enemy, {4, 0, 0});
        RunFrames(2);
        player = engine::GameObject::Create("Participant")->AddComponent<WiredPlayer>();
        player->Wire(*fighter, camera);
        player->SetTargetCharacters({enemy});
    }

    Vector2 Screen(const Vector3& world) const
    {
        const Vector3 pixel = camera->CameraEntity()->WorldToScreenPoint(world);
        // Dividing by the size set in SetUp turns pixels into fractions, so pixel (540, 960)
        // becomes (0.5, 0.5). The two sizes have to be changed together.
        return {pixel.x / 1080.0f, pixel.y / 1920.0f};
    }

    TestCharacter* fighter = nullptr;
    TestCharacter* enemy = nullptr;
    WiredPlayer* player = nullptr;

private:
    fighter_test::ScreenSizeScope screen_;
};

TEST_F(DuelDrawnInputTest, StrokeStartsAtTheMoveOriginIsFlattenedAndFacesTheOpponent)
{
    const Vector3 origin = fighter->MoveOriginPosition();
    const float floor = 0.4f * fighter->GetTransform()->LossyScale().x;
    // Touched anywhere: the line starts at the move origin and runs down and right.
    const Vector3 touch{-1, 5, 0};
    player->BeginInput(Screen(touch));
    // The drag moves 5 right and 8 down, ending at (4, -3, 0) under the floor, so the line would
    // break the minimum height below if it were not flattened.
    player->ContinuousInput(Screen(touch + Vector3(5, -8, 0)));
    const std::vector<Vector3> line = fighter->WeaponLineMover()->Positions();
    ASSERT_GE(line.size(), 3u);
    EXPECT_LT((line.front() - origin).Magnitude(), 1e-3f);
    for (const Vector3& point : line) {
        EXPECT_GE(point.y, floor - 1e-4f);
    }
    player->EndInput();
    EXPECT_TRUE(fighter->HasMovePosition());
    EXPECT_EQ(1.0f, fighter->ForwardDir().x);
    EXPECT_EQ(Game::CharacterBase::CharacterState::Idle, fighter->CurrentState());
}

TEST_F(DuelDrawnInputTest, TapLeavesNoLineToFollow)
{
    // Starting from Damaged makes the final check count: no frame runs in this test, so the Idle
    // state must come from the tap itself.
    fighter->ChangeState(Game::CharacterBase::CharacterState::Damaged);
    const Vector2 at = Screen(fighter->MoveOriginPosition());
    player->BeginInput(at);
    player->EndInput(at);
    EXPECT_FALSE(fighter->HasMovePosition());
    EXPECT_EQ(Game::CharacterBase::CharacterState::Idle, fighter->CurrentState());
}

} // namespace
