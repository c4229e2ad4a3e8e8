/*
 * Checks what ParticipantController::Initialize leaves behind once it has built a participant's
 * fighter from a template and chosen its skin. AddParticipant writes the template into the
 * participant through FieldList and stores the wanted skin id; Initialize then does the work, and
 * the tests read the participant, its fighter and the captured engine log. The catalogue filled in
 * SetUp has to be ready by then, because an id it lacks is replaced by one of its two entries
 * according to the side. The second test takes the enemy controller's own call, which hands over
 * an AI table as well.
 */
#include "game/fighters/ParticipantController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/FieldList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/fighters/AIControllerBehaviourScriptableObject.h"
#include "game/fighters/Character.h"
#include "game/fighters/CharacterSkinScriptableObject.h"
#include "game/fighters/CharacterSkinSet.h"
#include "game/fighters/EnemyAIController.h"
#include "game/fighters/EngineLogCapture.h"
#include "game/fighters/FighterRig.h"
#include "game/fighters/ParticipantControllerArgs.h"
#include "game/fighters/PreviewParticipantController.h"
#include "game/voxel/DestructibleVoxelRagdollArgs.h"

using Game::CharacterSideType;
using fighter_test::FighterRigTest;

namespace {

// Participants that instantiate a rig-built fighter as their fighter template, with a skin
// catalogue of the two fallback skins.
class ParticipantInitializeTest : public FighterRigTest {
protected:
    void SetUp() override
    {
        FighterRigTest::SetUp();
        engine::FieldList fields(*skins);
        fields.Get<std::shared_ptr<engine::Material>>("_baseMaterial") = material;
        // A reference into the catalogue, so the sets pushed below land in the asset itself and
        // not in a copy.
        auto& sets = fields.Get<std::vector<Game::CharacterSkinSet>>("_characterSkinSetList");
        for (const char* id : {Game::CharacterSkinSet::YellowId, Game::CharacterSkinSet::PurpleId}) {
            Game::CharacterSkinSet set;
            set.Id = id;
            sets.push_back(set);
        }
    }

    template <class T = Game::PreviewParticipantController>
    T* AddParticipant(const std::string& name, const std::string& skinId)
    {
        auto* model = AddFighter<Game::Character>(name, CharacterSideType::None, {0, 2, 0}, false);
        auto* participant = engine::GameObject::Create(name + "Participant")->AddComponent<T>();
        // An aliasing shared_ptr with an empty owner: it points at model but never deletes it, so
        // dropping the participant leaves the template alone.
        engine::FieldList(*participant).Get<std::shared_ptr<Game::CharacterBase>>("_characterBasePrefab") =
            std::shared_ptr<Game::CharacterBase>(std::shared_ptr<void>(), model);
        Game::ParticipantControllerBehaviour behaviour;
        behaviour.SkinId = skinId;
        // The skin id travels in the behaviour data, so it has to be set before Initialize looks
        // it up.
        participant->SetBehaviourData(behaviour);
        return participant;
    }

    static std::shared_ptr<Game::DestructibleVoxelRagdollArgs> RagdollArgs()
    {
        auto ragdollArgs = std::make_shared<Game::DestructibleVoxelRagdollArgs>();
        ragdollArgs->ReinforcementRateMultiplier = 1.0;
        ragdollArgs->UsePartsCollider = false;
        return ragdollArgs;
    }

    void Initialize(Game::ParticipantController& participant, CharacterSideType side) const
    {
        // The 3 is the life level that the first test reads back from the fighter. The first null
        // stands in the weapon catalogue's place, so these fighters are initialized without one.
        participant.Initialize(side, Game::ParticipantControllerArgs(), characterArgs, skins, RagdollArgs(), nullptr,
                               nullptr, 3, 2, "");
    }

    std::shared_ptr<Game::CharacterSkinScriptableObject> skins =
        std::make_shared<Game::CharacterSkinScriptableObject>();
};

TEST_F(ParticipantInitializeTest, FighterIsInstantiatedUnderTheParticipantAndAnUnknownSkinFallsBackWithAWarning)
{
    fighter_test::EngineLogCapture log;
    Game::ParticipantController* player = AddParticipant("Player", "Nope");
    Initialize(*player, CharacterSideType::Player);
    Game::CharacterBase* fighter = player->ControlCharacter();
    ASSERT_NE(nullptr, fighter);
    EXPECT_EQ(player->GetTransform(), fighter->GetTransform()->Parent());
    EXPECT_EQ(CharacterSideType::Player, fighter->SideType());
    EXPECT_EQ(3, fighter->CurrentLifeLevel());
    EXPECT_EQ(1, log.Count(engine::LogType::Warning,
                           "[ParticipantController.Initialize] skin data not found for id: Nope -> fallback: Yellow"));

    Game::ParticipantController* enemy = AddParticipant("Enemy", "Nope");
    Initialize(*enemy, CharacterSideType::Enemy);
    // Count also matches a part of a message. This part names Purple, so the player's Yellow
    // warning in the same log is not counted.
    EXPECT_EQ(1, log.Count(engine::LogType::Warning, "for id: Nope -> fallback: Purple"));

    Game::ParticipantController* known = AddParticipant("Known", "Purple");
    Initialize(*known, CharacterSideType::Player);
    // The enemy's earlier message has Purple after "fallback:", not after "for id:", so it cannot
    // raise this count.
    EXPECT_EQ(0, log.Count(engine::LogType::Warning, "for id: Purple"));
}

TEST_F(ParticipantInitializeTest, EnemyTakesThePurpleSkinAndTheLevelsAITable)
{
    fighter_test::EngineLogCapture log;
    auto weapon = std::make_shared<Game::AIControllerWeaponBehaviourScriptableObject>();
    auto table = std::make_shared<Game::AIControllerBehaviourScriptableObject>();
    engine::FieldList(*table).Get<std::shared_ptr<Game::AIControllerWeaponBehaviourScriptableObject>>(
        "_defaultWeaponBehaviour") = weapon;
    // Asks for the unknown "Nope", yet the enemy's own Initialize settles on Purple without the
    // fallback warning that the general call logs.
    auto* enemy = AddParticipant<Game::EnemyAIController>("Enemy", "Nope");
    enemy->Initialize(CharacterSideType::Enemy, Game::ParticipantControllerArgs(), characterArgs, skins,
                      RagdollArgs(), nullptr, nullptr, 4, 4, table);
    EXPECT_EQ(Game::CharacterSkinSet::PurpleId, enemy->SkinId());
    EXPECT_EQ(0, log.Count(engine::LogType::Warning, "fallback"));
    EXPECT_TRUE(enemy->IsEnemy());
    // Its auto play starts from the table's weapon behaviour.
    enemy->ManualFixedUpdate({}, true);
    EXPECT_TRUE(enemy->IsWaitingInput());
}

} // namespace
