#include "game/fighters/CharacterPID.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/behaviours/InputController/InputController.h"
#include "game/behaviours/LineMoverArgs.h"
#include "game/behaviours/PID/PIDController.h"
#include "game/fighters/CharacterPIDSettings.h"
#include "game/fighters/DuelFixture.h"
#include "game/fighters/PlayerController.h"
#include "game/fighters/ScreenSizeScope.h"
#include "game/fighters/WiredParticipant.h"
#include "game/flow/CameraController.h"
#include "game/voxel/ActiveRagdoll/ActiveRagdollJoint.h"
#include "game/voxel/DestructibleVoxelRagdollArgs.h"
#include "tools/fighter/FighterBody.h"
#include "tools/fighter/FighterExtras.h"

using engine::Vector2;
using engine::Vector3;
using Game::CharacterSideType;

namespace {

using WiredPlayer = fighter_test::WiredParticipant<Game::PlayerController>;

constexpr const char* kHips = "Ragdoll/Body/Hips";

// Steps the player as the level does: its physics step after the world's, its frame step
// after the input's.
class PlayerStepper : public engine::Behaviour {
public:
    Game::InputController* input = nullptr;
    WiredPlayer* player = nullptr;

protected:
    void FixedUpdate() override { player->ManualFixedUpdate({}); }
    void Update() override
    {
        input->ManualUpdate();
        player->ManualUpdate(*input, true, {});
    }
};

// A PID fighter on a generated body, driven by a player through the fight camera on a
// portrait screen, with the tuning the fighter carries by default.
class CharacterPIDDuelTest : public fighter_test::DuelFixture {
protected:
    void SetUp() override
    {
        DuelFixture::SetUp();
        screen_.Set(1080, 1920);
        characterArgs->CharacterPIDSettings = std::make_shared<Game::CharacterPIDSettings>();
    }

    // The duel's generated fighter carrying a CharacterPID in place of the test fighter: the
    // spine PID pulls the spine, the arm PID the right hand.
    Game::CharacterPID* AddPIDFighter(const std::string& name, const Vector3& position)
    {
        const auto prototype = engine::Resources::Load<engine::Template>(fighters::kFighterTemplate);
        engine::GameObject& root = *engine::Instantiate(*prototype);
        root.SetName(name);
        root.GetTransform()->SetPosition(position);
        root.SetActive(false);
        RemoveTemplateFighter(root);
        auto* fighter = root.AddComponent<Game::CharacterPID>();
        fighters::FighterWiring(*fighter);
        const engine::FieldList fields(*fighter);
        // The gains are tuned for the spine and hand pulls alone; the shoulder turn stays off.
        fields.Get<engine::Ref<engine::Rigidbody>>("_rightShoulderRigidbody") = nullptr;
        fields.Get<engine::Ref<PIDUtilities::PIDController>>("_spinePIDController") =
            root.AddComponent<PIDUtilities::PIDController>();
        fields.Get<engine::Ref<PIDUtilities::PIDController>>("_rightArmPIDController") =
            root.AddComponent<PIDUtilities::PIDController>();
        fields.Get<engine::Ref<ActiveRagdoll::ActiveRagdollJoint>>("_spineActiveRagdollJoint") = JointOf(root, "Spine");
        fields.Get<engine::Ref<ActiveRagdoll::ActiveRagdollJoint>>("_rightArmActiveRagdollJoint") =
            JointOf(root, "Spine/Chest/Scapula.R/UpperArm.R/LowerArm.R/Hand.R");
        root.SetActive(true);

        Game::CharacterBase::CharacterBaseArgs args;
        args.CharacterSideType = CharacterSideType::Player;
        args.CharacterArgs = characterArgs;
        args.DestructibleVoxelRagdollArgs = std::make_shared<Game::DestructibleVoxelRagdollArgs>();
        args.DestructibleVoxelRagdollArgs->ReinforcementRateMultiplier = 1.0;
        fighter->Initialize(args);
        return fighter;
    }

    WiredPlayer* AddPlayer(Game::CharacterPID& fighter)
    {
        auto* player = engine::GameObject::Create("Participant")->AddComponent<WiredPlayer>();
        player->Wire(fighter, camera);
        auto* stepper = engine::GameObject::Create("PlayerStepper")->AddComponent<PlayerStepper>();
        stepper->input = engine::GameObject::Create("Input")->AddComponent<Game::InputController>();
        stepper->player = player;
        return player;
    }

    Vector2 Screen(const Vector3& world) const
    {
        const Vector3 pixel = camera->CameraEntity()->WorldToScreenPoint(world);
        return {pixel.x / 1080.0f, pixel.y / 1920.0f};
    }

    // A stroke of `length` units along +x from `from`, one touch a unit.
    void Stroke(WiredPlayer& player, const Vector3& from, int length) const
    {
        player.BeginInput(Screen(from));
        for (int k = 1; k <= length; ++k) {
            // Just past the point: projected back, it is a full spacing from the last one.
            player.ContinuousInput(Screen(from + Vector3(static_cast<float>(k) + 0.01f, 0, 0)));
        }
        player.EndInput();
    }

private:
    static ActiveRagdoll::ActiveRagdollJoint* JointOf(engine::GameObject& root, const std::string& path)
    {
        engine::Transform* bone = root.GetTransform()->Find(std::string(kHips) + "/" + path);
        return bone->GetGameObject()->GetComponent<ActiveRagdoll::ActiveRagdollJoint>();
    }

    fighter_test::ScreenSizeScope screen_;
};

TEST_F(CharacterPIDDuelTest, FollowsAFiveUnitStrokeToItsEndWithinThreeSecondsWithoutOvershooting)
{
    // A level's line: five units a second.
    engine::FieldList line(*characterArgs->LineMoverArgs);
    line.Get<float>("_minDeltaMoveDistance") = 5.0f;
    line.Get<float>("_maxDeltaMoveDistance") = 5.0f;
    Game::CharacterPID* fighter = AddPIDFighter("PID", {-4, 0, 0});
    WiredPlayer* player = AddPlayer(*fighter);
    engine::Transform* head = fighter->GetTransform()->Find(std::string(kHips) + "/Spine/Chest/Neck/Head");
    RunFrames(10);
    const float standingHead = head->Position().y;
    const Vector3 start = fighter->SpinePosition();

    Stroke(*player, fighter->MoveOriginPosition(), 5);
    const Vector3 end = fighter->GetEndPositionOfSpineLineMover();
    ASSERT_NEAR(5.0f, end.x - start.x, 0.05f);
    float furthest = start.x;
    float lowestHead = standingHead;
    const auto step = [&] {
        RunFrames(1);
        furthest = std::max(furthest, fighter->SpinePosition().x);
        lowestHead = std::min(lowestHead, head->Position().y);
    };
    for (int frame = 0; frame < 150 && fighter->HasMovePosition(); ++frame) {
        step();
    }
    EXPECT_FALSE(fighter->HasMovePosition()) << "the line is not done after 3 s";
    // The body coasts on once the line is done.
    for (int frame = 0; frame < 50; ++frame) {
        step();
    }
    const Vector3 rest = fighter->SpinePosition();
    EXPECT_LT(Vector2(rest.x - end.x, rest.y - end.y).Magnitude(), 0.25f) << "in the stage plane";
    EXPECT_LT(std::abs(rest.z - end.z), 0.75f) << "off the stage plane";
    EXPECT_LT(furthest, end.x + 0.25f);
    EXPECT_GT(lowestHead, 0.9f * standingHead) << "dragged off its feet";
}

} // namespace
