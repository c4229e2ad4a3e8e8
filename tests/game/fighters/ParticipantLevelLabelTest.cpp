/*
 * Checks the level label of an enemy: which participants get one, where it waits at first and how
 * it follows the head. The fixture starts a UI manager, gives it the fight camera and passes both
 * on in ParticipantControllerArgs, from which Initialize gets what it needs to show a label. The
 * test then reads the texts under the label pool and compares the label's position with the head's
 * point on the canvas. The args must be complete before a participant is initialized, and the
 * label moves when the enemy's ManualUpdate runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/behaviours/UI/CanvasUtilities.h"
#include "game/fighters/AIControllerBehaviourScriptableObject.h"
#include "game/fighters/AIControllerWeaponBehaviourScriptableObject.h"
#include "game/fighters/CharacterSkinScriptableObject.h"
#include "game/fighters/DuelFixture.h"
#include "game/fighters/EnemyAIController.h"
#include "game/fighters/ParticipantControllerArgs.h"
#include "game/fighters/PreviewParticipantController.h"
#include "game/fighters/ScreenSizeScope.h"
#include "game/flow/CameraController.h"
#include "game/progression/UIAnnotation.h"
#include "game/progression/UIManagerRig.h"
#include "game/voxel/DestructibleVoxelRagdoll.h"
#include "game/voxel/DestructibleVoxelRagdollArgs.h"
#include "tools/fighter/FighterSkins.h"

using engine::Vector3;
using Game::CharacterSideType;

namespace {

// Participants whose fighter template is a generated duel fighter, in a level whose UI
// manager holds the level-label pool and looks through the fight camera.
class ParticipantLevelLabelTest : public fighter_test::DuelFixture {
protected:
    void SetUp() override
    {
        DuelFixture::SetUp();
        screen_.Set(1080, 1920);
        ui = std::make_unique<UIManagerTesting::UIManagerRig>();
        ui->Start(UIManagerTesting::DefaultArgs());
        // The test projects the head through this same camera; with a different one in the
        // manager, the label and the expected point would not agree.
        ui->manager->SetCamera(camera->CameraEntity());
        args.UIManager = ui->manager;
        args.UILevelAnnotationEnabled = true;
        args.SetCameraController(camera);
        skins = engine::Resources::Load<Game::CharacterSkinScriptableObject>(fighters::kSkinCatalogue);
        // A fatal failure in SetUp makes the test framework skip the test body, so the test never
        // runs with a null catalogue.
        ASSERT_TRUE(skins);
    }

    // A participant placed so that its fighter stands at `at`, the template standing aside.
    template <class T>
    T* AddParticipant(const std::string& name, const Vector3& at)
    {
        // The instance keeps the template's offset under its participant, so the participant is
        // moved by the difference. For at = (4, 0, 0) the template stands at (4, 0, 30) and the
        // participant at (0, 0, -30), which add up to (4, 0, 0).
        const Vector3 aside(at.x, 0, 30);
        fighter_test::TestCharacter* model = AddFighter(name + "Template", CharacterSideType::None, aside, false);
        auto* participant = engine::GameObject::Create(name)->AddComponent<T>();
        participant->GetTransform()->SetPosition(at - aside);
        // With an empty owner the shared_ptr is a mere view of the template: it neither keeps it
        // alive nor deletes it.
        Field<std::shared_ptr<Game::CharacterBase>>(*participant, "_characterBasePrefab") =
            std::shared_ptr<Game::CharacterBase>(std::shared_ptr<void>(), model);
        return participant;
    }

    std::shared_ptr<Game::DestructibleVoxelRagdollArgs> RagdollArgs() const
    {
        auto ragdollArgs = std::make_shared<Game::DestructibleVoxelRagdollArgs>();
        ragdollArgs->ReinforcementRateMultiplier = 1.0;
        return ragdollArgs;
    }

    // The texts of the labels showing under the pool.
    std::vector<std::string> ShownLabels() const
    {
        std::vector<std::string> texts;
        // The false leaves out inactive objects, so labels that wait unused in the pool are not
        // listed.
        for (const engine::Text* text : ui->levelLabels->GetGameObject()->GetComponentsInChildren<engine::Text>(false)) {
            texts.push_back(text->GetText());
        }
        return texts;
    }

    std::unique_ptr<UIManagerTesting::UIManagerRig> ui;
    Game::ParticipantControllerArgs args;
    std::shared_ptr<Game::CharacterSkinScriptableObject> skins;

private:
    // Restores the device's size when the fixture is destroyed, which is after TearDown.
    fighter_test::ScreenSizeScope screen_;
};

TEST_F(ParticipantLevelLabelTest, AnEnemyShowsItsLifeLevelOverItsHeadAndOtherParticipantsShowNone)
{
    auto behaviour = std::make_shared<Game::AIControllerBehaviourScriptableObject>();
    Field<std::shared_ptr<Game::AIControllerWeaponBehaviourScriptableObject>>(*behaviour, "_defaultWeaponBehaviour") =
        std::make_shared<Game::AIControllerWeaponBehaviourScriptableObject>();
    auto* enemy = AddParticipant<Game::EnemyAIController>("Enemy", {4, 0, 0});
    // The two levels differ, 7 and 2, so the text "Lv.7" can only come from the life level.
    enemy->Initialize(CharacterSideType::Enemy, args, characterArgs, skins, RagdollArgs(), nullptr, nullptr, 7, 2,
                      behaviour);
    auto* other = AddParticipant<Game::PreviewParticipantController>("Other", {-4, 0, 0});
    // Gets the same args, UI manager included, and a life level of 5. If this participant took a
    // label too, "Lv.5" would turn up in the list below.
    other->Initialize(CharacterSideType::Player, args, characterArgs, skins, RagdollArgs(), nullptr, nullptr, 5, 2, "");
    ASSERT_EQ(std::vector<std::string>{"Lv.7"}, ShownLabels());

    const std::vector<engine::Text*> texts =
        ui->levelLabels->GetGameObject()->GetComponentsInChildren<engine::Text>(false);
    // The text sits below the annotation, and it is the annotation that moves. The pointer is kept
    // for both rounds, so the label found here is the one that must follow the head.
    const engine::Transform* rect = texts.front()->GetComponentInParent<Game::UIAnnotation>()->GetTransform();
    EXPECT_EQ(10000.0f, rect->LocalPosition().y) << "off screen until the fighter's first frame";

    // Each frame the label moves to the head's point on the canvas.
    for (int frame = 0; frame < 2; ++frame) {
        RunFrames(10);
        // This call moves the label. The head is read right after it with no frame in between, so
        // both belong to the same pose.
        enemy->ManualUpdate({});
        const Vector3 head = enemy->ControlCharacter()->ControlDestructibleVoxelRagdoll()->HeadPosition();
        // The result is in the space of the root canvas rectangle, so it can be compared with the
        // label's local position directly.
        const Vector3 expected = Utilities::CanvasUtilities::WorldToScreenSpaceCamera(
            *camera->CameraEntity(), camera->CameraEntity(), *static_cast<engine::RectTransform*>(ui->root->GetTransform()),
            head);
        EXPECT_LT((expected - rect->LocalPosition()).Magnitude(), 1e-3f) << frame;
        EXPECT_LT(rect->LocalPosition().y, 10000.0f);
    }
}

} // namespace
