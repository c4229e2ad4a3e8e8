/*
 * Runs Main through the end of a level and checks what follows: bonus, coins, unlock windows,
 * interstitial, saved position and the next load. StartMain builds the UI rig, instantiates Main
 * from its template and fills in the fields the tests need; RunUntilPlaying then steps frames
 * until a level plays. A test adjusts the economy, the table or the record, ends the level through
 * EndingLevel, and lets FinishLevel click through the windows up to the next level. Results are
 * read from the live record, the stored one and the static facts EndingLevel leaves behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../hypercasual/KitTest.h"
#include "../progression/UIManagerRig.h"
#include "FlowFixture.h"
#include "engine/assets/TemporaryAssetsRoot.h"
#include "engine/core/FieldList.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/LocalAdMediationService.h"
#include "engine/platform/LocalAnalyticsService.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/behaviours/BlurredSceneEffect/BlurredSceneRenderer.h"
#include "game/behaviours/Sound/SoundController.h"
#include "game/behaviours/Sound/SoundPlayerBase.h"
#include "game/fighters/WeaponData.h"
#include "game/fighters/WeaponDataScriptableObject.h"
#include "game/fighters/WeaponMelee.h"
#include "game/flow/Level.h"
#include "game/flow/LevelListScriptableObject.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Main.h"
#include "game/flow/SaveData.h"
#include "game/flow/SaveDataModel.h"
#include "game/flow/SaveDataUtilities.h"
#include "game/progression/UICharacterSkinSelectWindow.h"
#include "game/progression/UIToolContainer.h"
#include "game/progression/UIWeaponSelectWindow.h"
#include "game/progression/UIUnlockCharacterSkinWindow.h"
#include "game/progression/UIUnlockIncreaseMoneyWindow.h"
#include "game/progression/UIUnlockMoneyByRewardWindow.h"
#include "game/progression/UIUnlockWeaponWindow.h"
#include "game/hypercasual/SystemService.h"
#include "game/hypercasual/SoundManager.h"
#include "game/progression/CharacterSkinSelectManager.h"
#include "game/progression/ReinforcementSelectManager.h"
#include "game/progression/UIOpenResourceSelectButton.h"
#include "game/progression/UnlockIncreaseMoneyController.h"
#include "game/progression/UnlockMoneyByRewardController.h"
#include "game/progression/UnlockResourceScriptableObject.h"
#include "game/progression/WeaponSelectManager.h"
#include "game/utilities/ServiceLocator.h"

namespace FlowTesting {

// A level the test ends by hand, with the result facts the test gives it. What it saw
// outlives it, since the next level replaces it.
class EndingLevel : public Game::Level {
public:
    using Game::Level::ManualFixedUpdate;

    // Replaces the real step without calling it, so no physics runs here; it only counts the steps
    // in which Main asked for physics to pause.
    void ManualFixedUpdate(GameStateMachine& /*gameStateMachine*/, Game::InputController& /*inputController*/,
                           bool needsPausedPhysics) override
    {
        pausedSteps += needsPausedPhysics ? 1 : 0;
    }
    bool IsPerfect() const override { return perfect; }
    // One flag answers both treasure questions, so a level whose box was not opened also reports
    // that it has none.
    bool HasTreasureBox() const override { return treasureOpened; }
    bool IsPlayerOpenedTreasureBox() const override { return treasureOpened; }
    bool IsConfirmResult() const override { return confirmed; }
    // The co_return makes this a coroutine that notes the frame time and ends in the same step, so
    // the sequence that runs it is not delayed by coins.
    engine::Routine SpawnCoinWhenPerfect() override
    {
        coinsSpawnedAt = engine::Time::FrameTimeAsDouble();
        co_return;
    }

    // Raises the flag and nothing more; Main has to notice it on a later step, which is why
    // callers run frames afterwards.
    void Clear() { _isCleared = true; }
    void Fail() { _isFailed = true; }

    bool perfect = false;
    bool treasureOpened = false;
    bool confirmed = false;
    // Static so that both values survive the level being replaced. They also survive from one case
    // to the next, hence the reset in StartMain; -1 means no coins were spawned.
    static inline int pausedSteps = 0;
    static inline double coinsSpawnedAt = -1.0;
};

// The click sound: whether each click could be heard, i.e. came while the master volume
// was not silenced.
class ClickEar : public Game::SoundPlayerBase {
public:
    void Execute() override
    {
        // The volume is read at the moment the click plays, so the entry shows whether the mute
        // change came before or after the sound. A silenced master volume reads as a non-finite
        // number.
        const auto hub = Utilities::ServiceLocator::Instance()->Resolve<Vornik::HyperCasual::SystemService>();
        heard.push_back(std::isfinite(hub->SoundManager()->MasterVolume()));
    }
    std::vector<bool> heard;
};

// A money offer the test can mark as paid out.
class PayableMoneyOffer : public Game::UnlockMoneyByRewardController {
public:
    void MarkPaid() { _isRewardReceived = true; }
};

} // namespace FlowTesting

// The tests do not add EndingLevel or PayableMoneyOffer in code; both arrive inside instantiated
// templates.
PENMARROW_REGISTER_COMPONENT(FlowTesting::EndingLevel);
PENMARROW_REGISTER_COMPONENT(FlowTesting::PayableMoneyOffer);
PENMARROW_REGISTER_COMPONENT(FlowTesting::ClickEar);

namespace {

using Game::Main;
using State = Game::MainGameState;
using FlowTesting::EndingLevel;

// Main over the game's own UI templates with a UI built in code, every manager and both
// offers, a three-level table whose economy schedules the weapon "Axe" at level 1 and orders
// the skins Yellow, Red, Blue, Green, and a short result presentation.
class MainLevelEndTest : public kit_test::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        UseLocalServices();
        // Laid over the assets before anything is loaded; where a file exists in both places, the
        // LevelEnd one wins.
        std::filesystem::copy(FlowTesting::Fixtures() / "LevelEnd", root_.Path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    void TearDown() override
    {
        // Main goes before the rig because it refers to the rig's UI manager. Tests that tear down
        // by hand set main_ to null, so it is not destroyed twice.
        if (main_ != nullptr) {
            engine::DestroyImmediate(main_->GetGameObject());
        }
        rig_.reset();
        KitTest::TearDown();
    }

    // At 0.025 s a frame, one second is 40 frames; the frame limits and time tolerances below
    // build on this.
    double FrameTime() const override { return 0.025; }

    // Gets everything ready for the first frame but runs none. Tests that start Main once per case
    // must destroy it and reset the rig before calling this again.
    void StartMain()
    {
        rig_ = std::make_unique<UIManagerTesting::UIManagerRig>();
        // The scene-placed weapon window closes through a button of its own.
        Game::UIUnlockWeaponWindow* weaponWindow = rig_->manager->UnlockWeaponWindow();
        engine::FieldList(*weaponWindow).Get<std::vector<engine::Ref<Utilities::UIButtonBase>>>("_closeButtonBases") = {
            rig_->AddButton("Close", weaponWindow)};
        // The rig is switched on only after the weapon window has its close button.
        rig_->root->SetActive(true);
        EndingLevel::pausedSteps = 0;
        EndingLevel::coinsSpawnedAt = -1.0;
        engine::GameObject* root = engine::Instantiate(*engine::Resources::Load<engine::Template>("Main/Main"));
        main_ = root->GetComponent<Main>();
        // The template cannot refer to a UI built in code, so the reference is written in here,
        // before Main's first frame.
        engine::FieldList(*main_).Get<engine::Ref<Game::UIManager>>("_uiManager") = rig_->manager;
        auto weapons = engine::Resources::Load<Game::WeaponDataScriptableObject>("Weapons/Catalogue");
        // Cuts the catalogue down to the one weapon that the economy schedules.
        engine::FieldList(*weapons).Get<std::vector<Game::WeaponData>>("_weaponsTable") = {WeaponRow("Axe")};
    }

    static Game::WeaponData WeaponRow(const std::string& id)
    {
        Game::WeaponData row;
        row.Id = id;
        row.Label = id;
        row.PlayerWeaponPrefab = engine::GameObject::Create(id + "Player")->AddComponent<Game::WeaponMelee>();
        row.EnemyWeaponPrefab = engine::GameObject::Create(id + "Enemy")->AddComponent<Game::WeaponMelee>();
        return row;
    }

    // Gives access to private fields of the loaded asset itself. A write reaches the running game
    // because Main works with the same loaded asset, so tests change it after StartMain and before
    // the level ends.
    static engine::FieldList Economy()
    {
        return engine::FieldList(*engine::Resources::Load<Game::UnlockResourceScriptableObject>("Economy/Unlocks"));
    }
    static engine::FieldList Table()
    {
        return engine::FieldList(*engine::Resources::Load<Game::LevelListScriptableObject>("LevelLists/v103mi2"));
    }
    // Resolved again on each call, so a case that starts Main anew does not hold on to the record
    // of the case before.
    static Game::SaveDataModel& Record()
    {
        return *Utilities::ServiceLocator::Instance()->Resolve<Game::SaveDataModel>();
    }
    static Vornik::HyperCasual::SystemService& Hub()
    {
        return *Utilities::ServiceLocator::Instance()->Resolve<Vornik::HyperCasual::SystemService>();
    }

    EndingLevel* RunUntilPlaying()
    {
        // Gives up after 100 frames, or 2.5 s of game time, so a start that stalls fails the check
        // below instead of hanging.
        for (int i = 0; i < 100 && main_->CurrentState() != State::Playing; ++i) {
            RunFrame();
        }
        EXPECT_EQ(main_->CurrentState(), State::Playing);
        // Null if the current level is of another type, so callers check the result before using
        // it.
        return dynamic_cast<EndingLevel*>(main_->CurrentLevel());
    }

    // Runs the level-end sequence until the next level plays, clicking each post-level
    // window's close button once it shows; the windows shown, in order.
    std::vector<std::string> FinishLevel()
    {
        struct Window {
            const char* name;
            Game::UIModalBase* window;
        };
        Game::UIManager& ui = *rig_->manager;
        const Window windows[] = {{"weapon", ui.UnlockWeaponWindow()},
                                  {"skin", ui.UnlockCharacterSkinWindow()},
                                  {"money", ui.RewardMoneyWindow()},
                                  {"roulette", ui.UnlockIncreaseMoneyWindow()}};
        std::vector<std::string> shown;
        // The level must already be cleared or failed, or the 600 frames (15 s) run out. The loop
        // stops at Loading, the sign that the sequence is over.
        for (int i = 0; i < 600 && main_->CurrentState() != State::Loading; ++i) {
            RunFrame();
            for (const Window& w : windows) {
                // A window may stay open for some frames after the click, so the search in shown
                // keeps it from being listed and clicked twice.
                if (w.window->IsOpening() && std::find(shown.begin(), shown.end(), w.name) == shown.end()) {
                    shown.push_back(w.name);
                    engine::FieldList(*w.window)
                        .Get<std::vector<engine::Ref<Utilities::UIButtonBase>>>("_closeButtonBases")
                        .front()
                        ->Button()
                        ->onClick.Raise();
                }
            }
        }
        EXPECT_EQ(main_->CurrentState(), State::Loading);
        // Takes the caller on to the next level, so any pointer to the finished one must be
        // fetched again.
        RunUntilPlaying();
        return shown;
    }

    TemporaryAssetsRoot root_{std::filesystem::path(PENMARROW_SOURCE_DIR) / "assets"};
    std::unique_ptr<UIManagerTesting::UIManagerRig> rig_;
    Main* main_ = nullptr;
};

TEST_F(MainLevelEndTest, StartUpHandsTheManagersTheUIAndTheRecordAndRegistersTheClickSoundOnce)
{
    // Stored before Main exists, so a lit weapon badge proves that the record was loaded and
    // handed to the UI. The skin badge stays dark because its flag was left at the default.
    Game::SaveDataModel stored;
    stored.HasNewPurchasableWeaponBadge = true;
    Game::SaveDataUtilities::Save(Game::SaveData::SAVE_DATA_KEY, stored);
    StartMain();
    RunFrame();
    Game::UIManager* ui = rig_->manager;
    ASSERT_NE(ui->UIToolContainer(), nullptr);
    const auto badgeShown = [](Game::UIOpenResourceSelectButton* button) {
        return engine::FieldList(*button).Get<engine::Ref<engine::GameObject>>("_resourceNotificationBadge")->ActiveSelf();
    };
    EXPECT_TRUE(badgeShown(ui->UIToolContainer()->OpenWeaponSelectWindowButton()));
    EXPECT_FALSE(badgeShown(ui->UIToolContainer()->OpenCharacterSkinSelectWindowButton()));
    const engine::GameObject* managers = main_->GetTransform()->Find("Managers")->GetGameObject();
    // Listing the managers by their base type lets one loop check the fields they have in common,
    // which are looked up by name on the actual object.
    for (engine::Component* manager :
         std::initializer_list<engine::Component*>{managers->GetComponent<Game::WeaponSelectManager>(),
                                                   managers->GetComponent<Game::CharacterSkinSelectManager>(),
                                                   managers->GetComponent<Game::ReinforcementSelectManager>()}) {
        SCOPED_TRACE(engine::TypeRegistry::NameOf(typeid(*manager)));
        engine::FieldList fields(*manager);
        EXPECT_EQ(fields.Get<engine::Ref<Game::UIManager>>("_uiManager").Get(), ui);
        EXPECT_EQ(fields.Get<engine::Ref<BlurredSceneEffect::BlurredSceneRenderer>>("_blurredSceneRenderer").Get(),
                  managers->GetComponent<BlurredSceneEffect::BlurredSceneRenderer>());
    }
    EXPECT_NE(managers->GetComponent<BlurredSceneEffect::BlurredSceneRenderer>()->BlurRenderTexture(), nullptr);
    using WindowRef = engine::Ref<Game::UIResourceSelectWindowBase>;
    EXPECT_EQ(engine::FieldList(*managers->GetComponent<Game::WeaponSelectManager>())
                  .Get<WindowRef>("_uiResourceSelectWindowBase")
                  .Get(),
              ui->WeaponSelectWindow());
    EXPECT_EQ(engine::FieldList(*managers->GetComponent<Game::CharacterSkinSelectManager>())
                  .Get<WindowRef>("_uiResourceSelectWindowBase")
                  .Get(),
              ui->CharacterSkinSelectWindow());
    // The lookup by base class also finds PayableMoneyOffer, which stands in the template for the
    // money offer.
    for (engine::Component* offer :
         std::initializer_list<engine::Component*>{managers->GetComponent<Game::UnlockMoneyByRewardController>(),
                                                   managers->GetComponent<Game::UnlockIncreaseMoneyController>()}) {
        EXPECT_EQ(engine::FieldList(*offer).Get<engine::Ref<Game::UIManager>>("_uiManager").Get(), ui);
    }

    auto sounds = Utilities::ServiceLocator::Instance()->Resolve<Game::SoundController>();
    Game::SoundPlayerBase* click = sounds->ResolveSoundPlayer("UI_Function");
    ASSERT_NE(click, nullptr);
    // The click sound sits at the top of the scene, not under Main.
    EXPECT_EQ(click->GetTransform()->Parent(), nullptr);
}

TEST_F(MainLevelEndTest, TheMuteToggleSavesEachFlipAndOnlyTheUnmutingClickIsHeard)
{
    StartMain();
    Table().Get<Game::GameSettingsBehaviour>("_gameSettingsBehaviour").SeFunctionEnabled = true;
    RunUntilPlaying();
    ASSERT_FALSE(Record().SeMuted);
    auto* ear = engine::GameObject::Create("Ear")->AddComponent<FlowTesting::ClickEar>();
    // The ear takes over the name that start-up gave to the real click sound, so the toggle's
    // click now reaches it.
    Utilities::ServiceLocator::Instance()->Resolve<Game::SoundController>()->RegisterSoundPlayer("UI_Function", ear,
                                                                                                  true);
    Utilities::UIToggleButton* toggle = rig_->manager->UIToolContainer()->SeMutedToggleButton();
    for (const bool muted : {true, false}) {
        SCOPED_TRACE(muted ? "muting" : "unmuting");
        // A click is an edge: clicks on two frames in a row would count once.
        RunFrame();
        toggle->Button()->onClick.Raise();
        RunFrame();
        // Each flip must show in the live record and in the stored one after a single frame.
        EXPECT_EQ(Record().SeMuted, muted);
        EXPECT_EQ(Hub().LoadUserData<Game::SaveDataModel>().SeMuted, muted);
        // Exactly one entry is expected: false when muting, as the volume is already silenced when
        // the click plays, and true when unmuting, as it is already restored.
        EXPECT_EQ(ear->heard, std::vector<bool>{!muted});
        ear->heard.clear();
    }
}

TEST_F(MainLevelEndTest, AWeaponWindowExcludesTheOthersAndTheMoneyWindowsFollowASkinlessLevel)
{
    struct Case {
        const char* name;
        std::int32_t levelIndex;
        std::int32_t totalLevelIndex;
        bool weaponByMoney;
        bool moneyFunction;
        bool treasureOpened;
        std::vector<std::string> expected;
    };
    // Axe is due from level 1, a skin at total 10, the money offer at total 5.
    const Case cases[] = {
        {"everything due", 1, 10, false, true, true, {"weapon"}},
        {"skin and money due", 0, 10, false, true, true, {"skin"}},
        {"money due, box opened", 0, 5, false, true, true, {"money", "roulette"}},
        {"money due, box shut", 0, 5, false, true, false, {"money"}},
        {"box opened only", 0, 6, false, true, true, {"roulette"}},
        {"weapon for money", 1, 10, true, true, true, {"skin"}},
        {"money function off", 0, 5, false, false, true, {}},
    };
    // The first window due in the order weapon, skin, money shuts out those after it, except that
    // the roulette may follow the money window. With level 1 and total 10 the weapon shows alone,
    // though a skin is due as well. Selling weapons for money removes the weapon window, so the
    // same position gives the skin instead.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartMain();
        Economy().Get<bool>("_unlockCharacterSkinByLevelClearedEnabled") = true;
        Economy().Get<bool>("_moneyRewardByLevelEnabled") = true;
        Economy().Get<bool>("_unlockIncreaseMoneyEnabled") = true;
        Economy().Get<bool>("_unlockWeaponByMoneyEnabled") = c.weaponByMoney;
        Table().Get<bool>("_moneyFunctionEnabled") = c.moneyFunction;
        EndingLevel* level = RunUntilPlaying();
        ASSERT_NE(level, nullptr);
        // Written while the level plays, because the end sequence works out what is due from the
        // record's position at that time.
        Record().LevelIndex = c.levelIndex;
        Record().TotalLevelIndex = c.totalLevelIndex;
        level->treasureOpened = c.treasureOpened;
        level->Clear();
        EXPECT_EQ(FinishLevel(), c.expected);
        const bool weaponDue = c.levelIndex >= 1;
        // A weapon that is due takes one of two paths: sold for money, it only lights the badge;
        // otherwise it is unlocked at once and the badge stays off.
        EXPECT_EQ(Record().HasNewPurchasableWeaponBadge, weaponDue && c.weaponByMoney);
        const auto& weapons = Record().UnlockedWeaponIds;
        EXPECT_EQ(std::find(weapons.begin(), weapons.end(), "Axe") != weapons.end(), weaponDue && !c.weaponByMoney);
        // Physics stood still while a window was open.
        EXPECT_EQ(EndingLevel::pausedSteps > 0, !c.expected.empty());
        engine::DestroyImmediate(main_->GetGameObject());
        main_ = nullptr;
        rig_.reset();
        // Without this the next case would load this one's record, with Axe already unlocked and
        // the position moved on.
        engine::Preferences::Shared().DeleteAll();
    }
}

TEST_F(MainLevelEndTest, SkinsComeAtTheFirstIndexAndEveryIntervalAfterIt)
{
    struct Case {
        std::int32_t interval;
        std::int32_t totalLevelIndex;
        const char* expected;
    };
    const Case cases[] = {{5, 10, "Red"}, {5, 12, nullptr}, {5, 15, "Blue"}, {5, 20, "Green"},
                          {5, 9, nullptr},  {0, 10, "Red"},   {0, 15, nullptr}, {-5, 20, nullptr}};
    // Skins start at total 10 and the interval sets the repeats: with 5, totals 10, 15 and 20 give
    // Red, Blue and Green, while 9 comes too early and 12 falls between. An interval of 0 leaves
    // just the one at 10, and a negative one gives nothing at 20.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval << ", total " << c.totalLevelIndex);
        StartMain();
        Economy().Get<bool>("_unlockCharacterSkinByLevelClearedEnabled") = true;
        Economy().Get<std::int32_t>("_unlockSkinAppearanceInterval") = c.interval;
        EndingLevel* level = RunUntilPlaying();
        ASSERT_NE(level, nullptr);
        // LevelIndex stays at 0, below the level at which Axe is due, so no weapon window can take
        // the skin's place.
        Record().TotalLevelIndex = c.totalLevelIndex;
        level->Clear();
        EXPECT_EQ(FinishLevel(), c.expected ? std::vector<std::string>{"skin"} : std::vector<std::string>{});
        const auto& owned = Record().OwnedSkinDataList;
        // Each case begins with one owned skin. At total 20 Green is added although Red and Blue
        // are not owned, so the total picks the skin, not the first one missing.
        EXPECT_EQ(owned.size(), c.expected ? 2u : 1u);
        if (c.expected) {
            EXPECT_EQ(owned.back(), c.expected);
        }
        engine::DestroyImmediate(main_->GetGameObject());
        main_ = nullptr;
        rig_.reset();
        engine::Preferences::Shared().DeleteAll();
    }
}

TEST_F(MainLevelEndTest, APerfectWinPaysTheBonusAfterTheWaitThenSpawnsCoinsThenWaitsBeforeTheNextLevel)
{
    StartMain();
    Economy().Get<bool>("_perfectBonusEnabled") = true;
    EndingLevel* level = RunUntilPlaying();
    ASSERT_NE(level, nullptr);
    level->perfect = true;
    level->Clear();
    while (main_->CurrentState() != State::Completed) {
        RunFrame();
    }
    // Time and money are both taken on the frame that enters Completed, so the waits count from
    // there and the later change in money is the bonus alone.
    const double completedAt = engine::Time::FrameTimeAsDouble();
    const std::int64_t money = Record().Money;
    double paidAt = -1.0;
    double loadingAt = -1.0;
    for (int i = 0; i < 200 && loadingAt < 0.0; ++i) {
        RunFrame();
        // Only the first change counts. The stored record is compared on the same frame, so the
        // bonus must be saved as it is paid.
        if (paidAt < 0.0 && Record().Money != money) {
            paidAt = engine::Time::FrameTimeAsDouble();
            EXPECT_EQ(Record().Money, money + 20);
            EXPECT_EQ(Hub().LoadUserData<Game::SaveDataModel>().Money, money + 20);
        }
        if (main_->CurrentState() == State::Loading) {
            loadingAt = engine::Time::FrameTimeAsDouble();
        }
    }
    // The tolerance is just over one frame of 0.025 s. The coin time must match exactly, since
    // payment and coins fall on the same frame; the last check allows about two frames for the
    // step into Loading.
    EXPECT_NEAR(paidAt - completedAt, 1.0, 0.03);
    EXPECT_DOUBLE_EQ(EndingLevel::coinsSpawnedAt, paidAt);
    // Loading is requested 0.35 s after the coins and entered at the next step.
    EXPECT_NEAR(loadingAt - paidAt, 0.35, 0.06);
}

TEST_F(MainLevelEndTest, APaidMoneyOfferSkipsTheInterstitialOfEveryLaterLevel)
{
    for (const bool paid : {false, true}) {
        SCOPED_TRACE(paid ? "paid" : "not paid");
        StartMain();
        EndingLevel* level = RunUntilPlaying();
        ASSERT_NE(level, nullptr);
        if (paid) {
            main_->GetTransform()->Find("Managers")->GetGameObject()->GetComponent<FlowTesting::PayableMoneyOffer>()->MarkPaid();
        }
        // The hub clears this flag whenever an interstitial is tried.
        Hub().LastInterstitialShown = true;
        level->Clear();
        FinishLevel();
        // The flag is still true only if no interstitial was tried during the level end, which is
        // what a paid offer must bring about.
        EXPECT_EQ(Hub().LastInterstitialShown, paid);
        engine::DestroyImmediate(main_->GetGameObject());
        main_ = nullptr;
        rig_.reset();
    }
}

TEST_F(MainLevelEndTest, CompletedLevelsAdvanceThePositionAndAFailedOneReplaysIt)
{
    struct Step {
        bool cleared;
        std::int32_t index;
        std::int32_t total;
    };
    // Index and total rise together, a failure leaves both alone, and the third win wraps the
    // index from 2 to 0 while the total goes on to 3.
    const Step steps[] = {{true, 1, 1}, {false, 1, 1}, {true, 2, 2}, {true, 0, 3}};
    StartMain();
    EndingLevel* level = RunUntilPlaying();
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << (step.cleared ? "cleared" : "failed") << " to " << step.index);
        ASSERT_NE(level, nullptr);
        step.cleared ? level->Clear() : level->Fail();
        FinishLevel();
        // The finished level has been replaced, so the old pointer must not be used in the next
        // step.
        level = dynamic_cast<EndingLevel*>(main_->CurrentLevel());
        auto* levels = main_->GetGameObject()->GetComponentInChildren<Game::LevelManager>();
        EXPECT_EQ(levels->CurrentLevelIndex(), step.index);
        EXPECT_EQ(Record().LevelIndex, step.index);
        EXPECT_EQ(Record().TotalLevelIndex, step.total);
        EXPECT_EQ(Hub().LoadUserData<Game::SaveDataModel>().TotalLevelIndex, step.total);
    }
}

TEST_F(MainLevelEndTest, ADebugLevelJumpIsRefusedOnceTheResultIsConfirmed)
{
    for (const bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed ? "confirmed" : "fighting");
        StartMain();
        EndingLevel* level = RunUntilPlaying();
        ASSERT_NE(level, nullptr);
        // The level is not cleared, so the state is still Playing in both runs and the confirmed
        // result alone decides whether the jump is refused.
        level->confirmed = confirmed;
        Hub().OnNextLevelButton();
        RunFrame();
        // An accepted jump moves the index from 0 to 1 and enters Loading within one frame; a
        // refused one changes neither index nor state.
        EXPECT_EQ(Record().LevelIndex, confirmed ? 0 : 1);
        EXPECT_EQ(main_->CurrentState(), confirmed ? State::Playing : State::Loading);
        engine::DestroyImmediate(main_->GetGameObject());
        main_ = nullptr;
        rig_.reset();
        engine::Preferences::Shared().DeleteAll();
    }
}

} // namespace
