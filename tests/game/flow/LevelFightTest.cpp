/*
 * Runs whole levels in code and checks how a fight is decided, which settings each fighter gets
 * and when money is paid. The fixture assembles the level, its services and its arguments; a test
 * adds participants, starts the level and then advances it by single fixed steps or by frames.
 * Results are read from the level's flags, the player record and the money display. Winner, loser
 * and the order of events are read from captured log lines, so the wording of those lines is part
 * of what is tested.
 */
#include "game/flow/Level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/FieldList.h"
#include "engine/core/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/behaviours/DamageData.h"
#include "game/behaviours/InputController/InputController.h"
#include "game/behaviours/PhysicsRoot.h"
#include "game/fighters/AttackSettingsScriptableObject.h"
#include "game/fighters/CharacterSkinScriptableObject.h"
#include "game/fighters/CharacterSkinSet.h"
#include "game/fighters/EnemyAIController.h"
#include "game/fighters/FighterRig.h"
#include "game/fighters/GimmickTreasureBox.h"
#include "game/fighters/ParticipantControllerArgs.h"
#include "game/fighters/ParticipantControllerSpawner.h"
#include "game/fighters/PlayerController.h"
#include "game/flow/CoinSpawner.h"
#include "game/flow/DurabilitySettingsScriptableObject.h"
#include "game/flow/LevelArgs.h"
#include "game/flow/LevelListScriptableObject.h"
#include "game/flow/SaveDataModel.h"
#include "game/progression/UIManagerRig.h"
#include "game/progression/UIToolContainer.h"
#include "game/progression/UnlockResourceScriptableObject.h"
#include "game/utilities/LoggerProxy.h"
#include "game/utilities/ServiceLocator.h"
#include "game/voxel/DestructibleVoxelRagdollArgs.h"

namespace LevelTesting {

// A fighter whose last attacker the test names; only its level steps it.
class LevelFighter : public fighter_test::TestCharacter {
public:
    // Opens up the protected arguments, so a test can see which settings the level handed to this
    // fighter.
    const Game::CharacterArgs& Args() const { return *_characterArgs; }
};

// Kills the fighter it is given when a body enters its trigger, inside the world's step.
class KillOnEnter : public engine::Behaviour {
public:
    // Must be set before the next world step, as the trigger handler uses it without a check.
    Game::CharacterBase* victim = nullptr;

protected:
    void OnTriggerEnter(engine::Collider* /*other*/) override { victim->Kill(Game::DeadCauserType::FallingToDeath); }
};

} // namespace LevelTesting

PENMARROW_REGISTER_COMPONENT(LevelTesting::LevelFighter);
PENMARROW_REGISTER_COMPONENT(LevelTesting::KillOnEnter);

namespace {

using LevelTesting::LevelFighter;
using State = Game::MainGameState;

// A level built in code over rig fighters: a spawner per participant with the participant
// below it, a physics root, the player record in the registry, a full UI manager, the coin
// templates of the game and an economy table; no camera.
class LevelFightTest : public fighter_test::FighterRigTest {
protected:
    void SetUp() override
    {
        FighterRigTest::SetUp();
        registry_ = engine::GameObject::Create("Registry")->AddComponent<Utilities::ServiceLocator>();
        registry_->Clear();
        // The registry gets a raw pointer while record_ keeps the ownership, so the registry has
        // to be cleared before the fixture's members are destroyed.
        registry_->Register<Game::SaveDataModel>(record_.get(), true);
        engine::GameObject* levelObject = engine::GameObject::Create("Level");
        level = levelObject->AddComponent<Game::Level>();
        spawners_ = engine::GameObject::Create("Spawners", levelObject->GetTransform())->GetTransform();
        // The level's fields are filled by name, in place of the values an authored level would
        // carry.
        engine::FieldList fields(*level);
        fields.Get<engine::Ref<engine::Transform>>("_participantControllerSpawnersParent") = spawners_;
        fields.Get<engine::Ref<Game::PhysicsRoot>>("_physicsRoot") = levelObject->AddComponent<Game::PhysicsRoot>();

        engine::FieldList skinFields(*skins_);
        skinFields.Get<std::shared_ptr<engine::Material>>("_baseMaterial") = material;
        // The catalogue holds just these two skin sets, each with nothing but its id filled in.
        for (const char* id : {Game::CharacterSkinSet::YellowId, Game::CharacterSkinSet::PurpleId}) {
            Game::CharacterSkinSet set;
            set.Id = id;
            skinFields.Get<std::vector<Game::CharacterSkinSet>>("_characterSkinSetList").push_back(set);
        }
        ui.Start(UIManagerTesting::DefaultArgs());
        // The two money tests expect payments, so the table's money function is switched on for
        // the whole fixture.
        table_->_moneyFunctionEnabled = true;
        const auto coins = engine::Resources::Load<engine::Template>("Coins/CoinSpawner");
        args.LevelList = table_;
        args.UiManager = ui.manager;
        args.UnlockResourceScriptableObject = economy_;
        // This pointer aims at the component inside the template but shares ownership of the
        // template itself, so the coins stay loaded for as long as the arguments hold it.
        args.CoinSpawnerPrefab = std::shared_ptr<Game::CoinSpawner>(coins, coins->Root().GetComponent<Game::CoinSpawner>());
        args.CharacterSkinScriptableObject = skins_;
        args.CharacterArgs = characterArgs;
        args.ParticipantControllerArgs = std::make_shared<Game::ParticipantControllerArgs>();
        args.DestructibleVoxelRagdollArgs = std::make_shared<Game::DestructibleVoxelRagdollArgs>();
        args.DestructibleVoxelRagdollArgs->ReinforcementRateMultiplier = 1.0;
        args.DestructibleVoxelRagdollArgs->UsePartsCollider = false;
        // Collects the text of the log lines in the order they are written; the tests compare
        // positions in this list to prove what happened first.
        Utilities::LoggerProxy::TestSink = [this](engine::LogType, std::string_view text) {
            log_.emplace_back(text);
        };
    }

    void TearDown() override
    {
        // The sink is static and captures this fixture, so it is taken away before the fixture is
        // gone.
        Utilities::LoggerProxy::TestSink = nullptr;
        registry_->Clear();
        FighterRigTest::TearDown();
    }

    // A participant of kind T under its own spawner, whose fighter's spine stands at `spine`.
    template <class T>
    T* AddParticipant(const std::string& name, const engine::Vector3& spine, const std::string& attackId = "Default",
                      const std::string& durabilityId = "Default")
    {
        // The fighter is built directly in the scene and then handed to the participant as its
        // prefab below.
        auto* model = AddFighter<LevelFighter>(name + "Model", Game::CharacterSideType::None, spine, false);
        engine::GameObject* spawnerObject = engine::GameObject::Create(name + "Spawner", spawners_);
        auto* spawner = spawnerObject->AddComponent<Game::ParticipantControllerSpawner>();
        // The participant's parent is the level itself, not the spawner it is created under.
        Field<engine::Ref<engine::Transform>>(*spawner, "_participantParent") = level->GetTransform();
        auto* participant = engine::GameObject::Create(name, spawnerObject->GetTransform())->AddComponent<T>();
        // Aliases an empty shared pointer: it points at the fighter but owns nothing, so dropping
        // it never deletes an object that belongs to the scene. Its use count is 0, so a weak
        // pointer made from it would already be expired.
        Field<std::shared_ptr<Game::CharacterBase>>(*participant, "_characterBasePrefab") =
            std::shared_ptr<Game::CharacterBase>(std::shared_ptr<void>(), model);
        Game::ParticipantControllerBehaviour behaviour;
        behaviour.AttackSettingsId = attackId;
        behaviour.DurabilitySettingsId = durabilityId;
        // The two ids are only stored with the participant here; the level resolves them against
        // its lists when it starts.
        participant->SetBehaviourData(behaviour);
        return participant;
    }

    static LevelFighter& FighterOf(const Game::ParticipantController& participant)
    {
        // Needs a participant that controls a LevelFighter, since the result of the cast is
        // dereferenced at once. The tests call it after StartPlaying.
        return *dynamic_cast<LevelFighter*>(participant.ControlCharacter());
    }

    void StartPlaying()
    {
        // Both calls read the same arguments, so a test that changes args, such as the settings
        // lists, must do so before StartPlaying.
        level->Initialize(args);
        level->StartFight(args);
    }
    // Advances the level by one fixed update, with the state machine created in Playing. No frames
    // pass here; tests that need time to move on call RunFrames themselves.
    void Step() { level->ManualFixedUpdate(machine_, *input_, false); }

    bool Logged(const std::string& line) const
    {
        // Matches a complete line, not a part of one, so a result line with anything added to it
        // does not count.
        return std::find(log_.begin(), log_.end(), line) != log_.end();
    }
    // The amount the interface shows, as opposed to record_->Money, which is the amount the player
    // owns.
    std::int64_t DisplayedMoney() const { return ui.manager->UIToolContainer()->MoneyDisplay()->GetCurrentMoney(); }

    UIManagerTesting::UIManagerRig ui;
    Game::LevelArgs args;
    Game::Level* level = nullptr;

    std::unique_ptr<Game::SaveDataModel> record_ = std::make_unique<Game::SaveDataModel>();
    std::shared_ptr<Game::LevelListScriptableObject> table_ = std::make_shared<Game::LevelListScriptableObject>();
    std::shared_ptr<Game::UnlockResourceScriptableObject> economy_ =
        std::make_shared<Game::UnlockResourceScriptableObject>();
    std::vector<std::string> log_;

private:
    std::shared_ptr<Game::CharacterSkinScriptableObject> skins_ = std::make_shared<Game::CharacterSkinScriptableObject>();
    Utilities::ServiceLocator* registry_ = nullptr;
    engine::Transform* spawners_ = nullptr;
    Game::InputController* input_ = engine::GameObject::Create("Input")->AddComponent<Game::InputController>();
    Game::Level::GameStateMachine machine_{State::Playing};
};

// How a fighter ends in a case. The middle two name the last attacker, while Uncredited is a death
// by falling.
enum class Death { Alive, ByPlayer, ByOpponent, Uncredited };

// One row of the outcome table: first what happens to the three fighters, then what the level must
// report. Rows are filled by position and hold several booleans in a row, so reordering or
// inserting fields changes the meaning of existing rows without a compile error.
struct ResultCase {
    const char* name;
    Death player, near, far;
    bool playerHeavyHit, nearHeavyHit;
    // The far opponent dies a frame before the others.
    bool farDiesFirst;
    // Cleared and failed are not simply opposites of the player's survival: when all three die,
    // the rows expect cleared to be true and failed to be false.
    bool cleared, failed, perfect;
    // The part of the result line that follows the "[Level.ConfirmResult] " prefix.
    const char* result;
};

// Player, Near and Far stand at x = 0, 2 and 9. A killer is the player for opponents and
// Near for the player.
class LevelResultTest : public LevelFightTest, public ::testing::WithParamInterface<ResultCase> {};

// Sets up the hits and deaths of one row by hand, lets the level take a single step and compares
// its verdict. No real attack takes place: damage and attackers are assigned directly, which
// leaves the positions and death times under the test's control.
TEST_P(LevelResultTest, NamesLoserAndWinnerAndGivesTheFlawlessBonusOnlyForAnUnhurtPlayer)
{
    const ResultCase& c = GetParam();
    auto* player = AddParticipant<Game::PlayerController>("Player", {0, 5, 0});
    auto* near = AddParticipant<Game::EnemyAIController>("Near", {2, 5, 0});
    auto* far = AddParticipant<Game::EnemyAIController>("Far", {9, 5, 0});
    StartPlaying();
    LevelFighter& p = FighterOf(*player);
    LevelFighter& n = FighterOf(*near);
    LevelFighter& f = FighterOf(*far);
    if (c.playerHeavyHit) {
        // Only the player's own heavy hit costs the bonus. A row where Near is hit hard, and the
        // unhurt player dies with the rest, still expects a perfect result.
        p.OnReceivedHeavyDamage();
    }
    if (c.nearHeavyHit) {
        n.OnReceivedHeavyDamage();
    }
    const auto kill = [&](LevelFighter& fighter, Death death) {
        if (death == Death::Alive) {
            return;
        }
        // Each death not credited to the player names Near as last attacker, an uncredited one
        // included; that one differs by its cause, FallingToDeath.
        fighter.SetLastAttacker(death == Death::ByPlayer ? static_cast<Game::CharacterBase*>(&p) : &n);
        fighter.Kill(death == Death::Uncredited ? Game::DeadCauserType::FallingToDeath : Game::DeadCauserType::None);
    };
    kill(f, c.far);
    if (c.farDiesFirst) {
        // A frame passes between the deaths, so Far's death time is earlier than the others'. The
        // level's own step is still called just once, below.
        RunFrames(1);
    }
    kill(n, c.near);
    kill(p, c.player);

    Step();

    EXPECT_EQ(c.cleared, level->IsCleared());
    EXPECT_EQ(c.failed, level->IsFailed());
    EXPECT_EQ(c.perfect, level->IsPerfect());
    // With Far dead a frame early and the player alive, the loser is Near, the last opponent to
    // die. With the player dead as well, the loser is Far, the first to die, and its killer, the
    // player, is the winner.
    EXPECT_TRUE(Logged(std::string("[Level.ConfirmResult] ") + c.result)) << c.result;
}

// A step with everyone dead ties their death times: the first of the list loses and its
// killer (or the nearest) is the winner, and still the bonus follows the player's own damage.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, LevelResultTest,
    ::testing::Values(
        ResultCase{"OpponentsKilledByThePlayer", Death::Alive, Death::ByPlayer, Death::ByPlayer, false, false, true,
                   true, false, true, "winner: Player, loser: Near"},
        ResultCase{"PlayerKilledByAnOpponent", Death::ByOpponent, Death::Alive, Death::Alive, false, false, false,
                   false, true, false, "winner: Near, loser: Player"},
        ResultCase{"PlayerFallsAndTheNearestSurvivorWins", Death::Uncredited, Death::Alive, Death::Alive, false,
                   false, false, false, true, false, "winner: Near, loser: Player"},
        ResultCase{"AllDieInOneStepAfterThePlayerWasHitHard", Death::ByOpponent, Death::ByPlayer, Death::ByPlayer,
                   true, false, false, true, false, false, "winner: Near, loser: Player"},
        ResultCase{"AllDieInOneStepTheUnhurtPlayerBeatenByAHurtOpponent", Death::Uncredited, Death::ByPlayer,
                   Death::ByPlayer, false, true, false, true, false, true, "winner: Near, loser: Player"},
        ResultCase{"TheLastOpponentToDieLoses", Death::Alive, Death::ByPlayer, Death::ByPlayer, false, false, true,
                   true, false, true, "winner: Player, loser: Near"},
        ResultCase{"WithNoSurvivorTheFirstToDieLoses", Death::ByOpponent, Death::ByPlayer, Death::ByPlayer, false,
                   false, true, true, false, true, "winner: Player, loser: Far"}),
    [](const ::testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

// With no opponent left to beat from the start, the first step already clears the level. The
// player is then named as the loser with no winner, and even an unhurt player gets no bonus.
TEST_F(LevelFightTest, ALevelWithoutOpponentsClearsAtOnceWithoutWinnerOrBonus)
{
    AddParticipant<Game::PlayerController>("Player", {0, 5, 0});
    StartPlaying();
    Step();
    EXPECT_TRUE(level->IsCleared());
    EXPECT_FALSE(level->IsPerfect());
    EXPECT_TRUE(Logged("[Level.ConfirmResult] winner: null, loser: Player"));
}

TEST_F(LevelFightTest, UnknownSettingsIdsFallBackToTheFirstRowsAndAreWrittenBack)
{
    auto strong = std::make_shared<Game::AttackSettingsScriptableObject>();
    auto light = std::make_shared<Game::AttackSettingsScriptableObject>();
    // The player asks for the second row of each list and the enemy for ids that are in neither. A
    // lookup that ignored the id would therefore fail for the player, and one without a fallback
    // would fail for the enemy.
    args.AttackSettingsDataList = {{"Light", light}, {"Strong", strong}};
    auto tough = std::make_shared<Game::DurabilitySettingsScriptableObject>();
    tough->_characterScaleMultiplierWithReinforcementRate = 1.5f;
    tough->_reinforcementRate = 2.0f;
    auto frail = std::make_shared<Game::DurabilitySettingsScriptableObject>();
    frail->_characterScaleMultiplierWithReinforcementRate = 0.5f;
    args.DurabilitySettingsDataList = {{"Frail", frail}, {"Tough", tough}};
    auto* player = AddParticipant<Game::PlayerController>("Player", {0, 5, 0}, "Strong", "Tough");
    auto* enemy = AddParticipant<Game::EnemyAIController>("Enemy", {3, 5, 0}, "Nope", "Nope");

    StartPlaying();

    EXPECT_EQ("Strong", player->AttackSettingsId());
    EXPECT_EQ(strong, FighterOf(*player).Args().AttackSettingsScriptableObject);
    EXPECT_FLOAT_EQ(1.5f, FighterOf(*player).Args().CharacterSizeMultiplierWithReinforcementRate);
    // The participant now reports the id of the row it was really given, not the "Nope" it asked
    // for.
    EXPECT_EQ("Light", enemy->AttackSettingsId());
    EXPECT_EQ("Frail", enemy->DurabilitySettingsId());
    EXPECT_EQ(light, FighterOf(*enemy).Args().AttackSettingsScriptableObject);
    EXPECT_FLOAT_EQ(0.5f, FighterOf(*enemy).Args().CharacterSizeMultiplierWithReinforcementRate);
    // Each fighter has its own copy; the level's record is untouched.
    EXPECT_EQ(nullptr, characterArgs->AttackSettingsScriptableObject);
}

TEST_F(LevelFightTest, KillMoneyIsSavedInsideTheStepOfTheDeathBeforeTheWinTest)
{
    AddParticipant<Game::PlayerController>("Player", {0, 5, 0});
    auto* enemy = AddParticipant<Game::EnemyAIController>("Enemy", {3, 5, 0});
    StartPlaying();
    // A body resting inside a trigger: their first contact, in the next world step, kills the enemy.
    engine::GameObject* trap = engine::GameObject::Create("Trap");
    // At x = 50 the trap is far from both fighters, at 0 and 3, so the stone placed with it is
    // what enters the trigger.
    trap->GetTransform()->SetPosition({50, 0, 0});
    trap->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    // The enemy's character is looked up after StartPlaying, when the level has set up its
    // participants.
    trap->AddComponent<LevelTesting::KillOnEnter>()->victim = enemy->ControlCharacter();
    engine::GameObject* stone = engine::GameObject::Create("Stone");
    stone->GetTransform()->SetPosition({50, 0, 0});
    stone->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
    stone->AddComponent<engine::Rigidbody>();
    // Worked out while the enemy is still alive, from its present scale, so the expected sum does
    // not depend on what death does to the fighter.
    const std::int32_t amount =
        economy_->CalculateMoneyFromEnemySize(enemy->ControlCharacter()->RelativeScaleWithDefault());
    // A sum of 0 would let the money check below pass without any payment.
    ASSERT_GT(amount, 0);

    // One step has to cover contact, death, payment and result, as no frames are run before the
    // checks.
    Step();

    EXPECT_TRUE(level->IsCleared());
    EXPECT_EQ(amount, record_->Money);
    const auto paid = std::find_if(log_.begin(), log_.end(), [](const std::string& line) {
        return line.starts_with("[Level.CoGetMoneyForEnemyDeath] Got");
    });
    const auto result = std::find_if(log_.begin(), log_.end(), [](const std::string& line) {
        return line.starts_with("[Level.ConfirmResult] winner");
    });
    ASSERT_NE(log_.end(), paid);
    // Compares positions in the log: the payment line must come before the line that announces the
    // winner.
    EXPECT_LT(paid, result);
}

TEST_F(LevelFightTest, OnlyAPlayersTreasureBoxPaysAndItsBurstCountsTheDisplayUpOnce)
{
    auto* player = AddParticipant<Game::PlayerController>("Player", {0, 5, 0});
    auto* enemy = AddParticipant<Game::EnemyAIController>("Enemy", {3, 5, 0});
    StartPlaying();
    const auto box = engine::Resources::Load<engine::Template>("Gimmicks/TreasureBox");
    const std::int32_t amount = economy_->CalculateTreasureBoxMoney(record_->TotalLevelIndex);
    ASSERT_GT(amount, 0);
    // Breaks a fresh box in the name of the given participant, starts the level's payment routine
    // for it and runs 200 frames, so the coins have time to fly and land before anything is
    // checked.
    const auto breakBox = [&](Game::ParticipantController& breaker) {
        auto* treasure = engine::Instantiate(*box)->GetComponent<Game::GimmickTreasureBox>();
        treasure->Initialize(nullptr);
        Game::DamageData hit;
        hit.Damage = 1000.0;
        // The causer is the one thing that differs between the two boxes, so it alone decides
        // whether the box pays.
        hit.CauserObject = breaker.ControlCharacter();
        hit.CauserGameObject = breaker.ControlCharacter()->GetGameObject();
        EXPECT_TRUE(treasure->ApplyDamage(hit));
        engine::StartRoutine(*level, level->CoGetMoneyByTreasureBox(treasure));
        RunFrames(200);
    };

    const auto countUps = [this] {
        return std::count_if(log_.begin(), log_.end(), [](const std::string& line) {
            return line.starts_with("[UIManager.AddMoneyDisplay] add: ");
        });
    };

    // The enemy's box goes first, while the record and the display are still at 0, so any payment
    // for it would show.
    breakBox(*enemy);
    EXPECT_EQ(0, record_->Money);
    EXPECT_EQ(0, DisplayedMoney());
    EXPECT_EQ(0, countUps());

    // Cleared so that the searches below see only the lines of the player's box.
    log_.clear();
    breakBox(*player);
    EXPECT_EQ(amount, record_->Money);
    EXPECT_EQ(amount, DisplayedMoney());
    // The whole burst counts up once, when its first coin lands.
    ASSERT_EQ(1, countUps());
    const auto isCoin = [](const std::string& line) {
        return line.starts_with("[CoinSpawner.OnCoinReachedHandler] Coin reached target");
    };
    const auto firstCoin = std::find_if(log_.begin(), log_.end(), isCoin);
    ASSERT_NE(log_.end(), firstCoin);
    // Starts one past the first coin, which is valid only because the assertion above has ruled
    // out the end of the list.
    const auto secondCoin = std::find_if(firstCoin + 1, log_.end(), isCoin);
    ASSERT_NE(log_.end(), secondCoin) << "a burst of one coin cannot show a single count-up";
    const auto countUp = std::find_if(log_.begin(), log_.end(), [](const std::string& line) {
        return line.starts_with("[UIManager.AddMoneyDisplay] add: ");
    });
    // The count-up lies between the first and the second landing, so it neither runs ahead of the
    // coins nor waits for the last one.
    EXPECT_LT(firstCoin, countUp);
    EXPECT_LT(countUp, secondCoin);
    // The comma closes the number: without it an expected 10 would also accept a logged 100. The
    // full amount is added at once, not a share for each coin.
    EXPECT_TRUE(countUp->starts_with("[UIManager.AddMoneyDisplay] add: " + std::to_string(amount) + ",")) << *countUp;
}

} // namespace
