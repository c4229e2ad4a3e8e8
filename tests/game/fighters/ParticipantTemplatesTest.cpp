/*
 * Spawns the player and the enemy participant from their templates and checks the controller,
 * fighter, skin and weapon each ends up with. AddSpawner loads a template and makes it the one row
 * of a new spawner's table, Spawn creates the participant from that row under level, and
 * Initialize builds the fighter with the skin and weapon catalogues. That order is fixed: the
 * catalogues and level come from SetUp, and the fighter is read only after Initialize. The engine
 * log is captured throughout, so a message logged on the way also fails the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/fighters/AIControllerBehaviourScriptableObject.h"
#include "game/fighters/Character.h"
#include "game/fighters/CharacterSkinScriptableObject.h"
#include "game/fighters/CharacterWeaponManager.h"
#include "game/fighters/DuelFixture.h"
#include "game/fighters/EnemyAIController.h"
#include "game/fighters/EngineLogCapture.h"
#include "game/fighters/ParticipantControllerArgs.h"
#include "game/fighters/ParticipantControllerSpawner.h"
#include "game/fighters/PlayerController.h"
#include "game/fighters/WeaponDataScriptableObject.h"
#include "game/fighters/WeaponMelee.h"
#include "game/voxel/DestructibleVoxelRagdollArgs.h"
#include "tools/fighter/FighterSkins.h"
#include "tools/fighter/FighterWeapons.h"

namespace {

using Game::CharacterSideType;
using Game::CharacterType;

// The shipped participant templates, spawned by a level's spawner from its table keyed by the
// kind of fighter and initialized with the generated catalogues, as the level does.
class ParticipantTemplatesTest : public fighter_test::DuelFixture {
protected:
    Game::ParticipantControllerSpawner* AddSpawner(const std::string& path)
    {
        const auto prototype = engine::Resources::Load<engine::Template>(path);
        // An ASSERT cannot be used in a function that returns a value. The failure is recorded
        // here, and the null returned below stops the test at the caller's own check.
        EXPECT_TRUE(prototype) << path;
        if (!prototype) {
            return nullptr;
        }
        engine::GameObject* object = engine::GameObject::Create("Spawner");
        object->GetTransform()->SetPosition({4, 0, 0});
        auto* spawner = object->AddComponent<Game::ParticipantControllerSpawner>();
        engine::FieldList fields(*spawner);
        fields.Get<engine::Ref<engine::Transform>>("_participantParent") = level;
        Game::ParticipantControllerSpawnerData row;
        row.CharacterType = CharacterType::Default;
        // Points at the controller on the template's root but shares ownership of the whole
        // template. The row thereby keeps the template alive after prototype goes out of scope.
        row.ParticipantControllerPrefab = std::shared_ptr<Game::ParticipantController>(
            prototype, prototype->Root().GetComponent<Game::ParticipantController>());
        // Replaces the whole list, so Default is the one kind this spawner has a template for.
        fields.Get<std::vector<Game::ParticipantControllerSpawnerData>>("_participantControllerSpawnerDataList") = {row};
        return spawner;
    }

    void Initialize(Game::ParticipantController& participant, CharacterSideType side) const
    {
        auto ragdollArgs = std::make_shared<Game::DestructibleVoxelRagdollArgs>();
        ragdollArgs->ReinforcementRateMultiplier = 1.0;
        const Game::ParticipantControllerArgs args;
        // The two controllers take different trailing arguments, so the object's real type picks
        // the call. A participant of another type would be left uninitialized.
        if (auto* player = dynamic_cast<Game::PlayerController*>(&participant)) {
            player->Initialize(side, args, characterArgs, skins, ragdollArgs, weapons, nullptr, 0, 0, "", "", 0.0f);
        } else if (auto* enemy = dynamic_cast<Game::EnemyAIController*>(&participant)) {
            // The last argument is a null AI table, so the enemy is initialized without one.
            enemy->Initialize(side, args, characterArgs, skins, ragdollArgs, weapons, nullptr, 0, 0,
                              std::shared_ptr<Game::AIControllerBehaviourScriptableObject>());
        }
    }

    // After the fixture's set-up: the catalogues name the project's layers.
    void SetUp() override
    {
        DuelFixture::SetUp();
        level = engine::GameObject::Create("Level")->GetTransform();
        skins = engine::Resources::Load<Game::CharacterSkinScriptableObject>(fighters::kSkinCatalogue);
        weapons = engine::Resources::Load<Game::WeaponDataScriptableObject>(fighters::kWeaponCatalogue);
    }

    engine::Transform* level = nullptr;
    std::shared_ptr<Game::CharacterSkinScriptableObject> skins;
    std::shared_ptr<Game::WeaponDataScriptableObject> weapons;
};

TEST_F(ParticipantTemplatesTest, EachSideSpawnsItsParticipantWithTheTemplatesFighterSwordInHand)
{
    struct Row {
        const char* path;
        CharacterSideType side;
        // A type_info cannot be copied, hence the reference. The object behind a typeid lives
        // until the program ends, so the reference stays valid.
        const std::type_info& participant;
        const char* skin;
    };
    const Row rows[] = {
        {"Participants/PlayerDefault", CharacterSideType::Player, typeid(Game::PlayerController), "Yellow"},
        {"Participants/EnemyDefault", CharacterSideType::Enemy, typeid(Game::EnemyAIController), "Purple"},
    };
    ASSERT_TRUE(skins);
    ASSERT_TRUE(weapons);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        // Made anew in each pass and before the template is loaded, so it catches messages from
        // loading, spawning and initializing, and none from the other pass.
        fighter_test::EngineLogCapture log;
        Game::ParticipantControllerSpawner* spawner = AddSpawner(row.path);
        ASSERT_NE(nullptr, spawner);
        Game::ParticipantController* participant = spawner->Spawn({.CharacterType = CharacterType::Default});
        ASSERT_NE(nullptr, participant);
        // typeid of the dereferenced pointer gives the object's real class, so a class derived
        // from the expected one would fail too.
        EXPECT_EQ(row.participant, typeid(*participant));
        EXPECT_EQ(level, participant->GetTransform()->Parent());
        Initialize(*participant, row.side);

        Game::CharacterBase* fighter = participant->ControlCharacter();
        ASSERT_NE(nullptr, fighter);
        EXPECT_EQ(typeid(Game::Character), typeid(*fighter));
        EXPECT_EQ(participant->GetTransform(), fighter->GetTransform()->Parent());
        EXPECT_EQ(row.skin, participant->SkinId());
        EXPECT_EQ("Sword", fighter->CurrentMainWeaponId());
        const Game::WeaponBase* sword = fighter->CharacterWeaponManager()->MainWeaponBase();
        // A dynamic_cast of null gives null, so this catches a missing weapon as well as one of
        // another kind, and it guards the use of sword in the next check.
        ASSERT_NE(nullptr, dynamic_cast<const Game::WeaponMelee*>(sword));
        // The sword follows the hand through its parent, so it must hang from the right hand's
        // anchor and not merely be the main weapon.
        EXPECT_EQ(Bone(*fighter, "Spine/Chest/Scapula.R/UpperArm.R/LowerArm.R/Hand.R/WeaponAnchor"),
                  sword->GetTransform()->Parent());
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(log.messages.empty()) << log.messages.front().text;
    }
}

} // namespace
