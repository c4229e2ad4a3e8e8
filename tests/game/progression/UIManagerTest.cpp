/*
 * Checks the UI manager from creation through level results, using a rig that stands in for the
 * scene. A test typically adjusts the arguments, starts the rig, calls the manager and then looks
 * at the objects the rig or the manager exposes. Timed behaviour runs as routines: a frame is run
 * to fix the time, the routine is started, and further frames carry it along while ManualUpdate
 * serves the parts that need it. The first fixture covers labels, overlays and calls without
 * result UI; the second looks inside the tool bar and the windows made from templates.
 */
#include "game/progression/UIManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "UIManagerRig.h"
#include "engine/core/FieldList.h"
#include "engine/core/Random.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTest.h"
#include "game/progression/UIBehaviourScriptableObject.h"
#include "game/progression/UIOpenResourceSelectButton.h"
#include "game/progression/UIToolContainer.h"
#include "game/progression/UIUnlockIncreaseMoneyWindow.h"
#include "game/utilities/LogCapture.h"

using Game::UIManager;
using Game::UIManagerArgs;
using UIManagerTesting::UIManagerRig;

namespace {

class UIManagerTest : public engine::test::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The seed makes random choices repeatable, so a failure can be reproduced.
        engine::Random::InitState(11);
    }

    // Time moves first and the manager updates after it, so the update works with the new frame's
    // time. The rig must have been started.
    void Frames(int count, UIManager* manager)
    {
        for (int i = 0; i < count; ++i) {
            RunFrame(++frame_);
            manager->ManualUpdate(false);
        }
    }

    // The texts of the labels in use under the pool.
    static std::vector<std::string> ShownTexts(const engine::Component* pool)
    {
        std::vector<std::string> texts;
        // Passing false skips inactive objects, which leaves out the labels waiting in the pool.
        for (const engine::Text* text : pool->GetGameObject()->GetComponentsInChildren<engine::Text>(false)) {
            texts.push_back(text->GetText());
        }
        return texts;
    }

    int frame_ = 0;
};

// Both switches are turned on here, so a test can turn off the one it is about and leave the other
// alone.
UIManagerArgs ShownLabels()
{
    UIManagerArgs args = UIManagerTesting::DefaultArgs();
    args.BattleUIBehaviour.IsShownYouLabel = true;
    args.BattleUIBehaviour.IsShownDamageAnnotation = true;
    return args;
}

TEST(UIManagerDamageTextTest, RoundsHalvesToEvenAndShowsTheLimitForHugeOrNonFiniteValues)
{
    // Halves go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. The limit is 999999:
    // 999999.4 still rounds to it and 1e9 is cut to it. NaN has its own row because it compares
    // false with any limit and would slip past a plain greater-than check.
    const struct {
        double value;
        const char* text;
    } rows[] = {{2.5, "2"},
                {3.5, "4"},
                {12.4, "12"},
                {999999.0, "999999"},
                {999999.4, "999999"},
                {1e9, "999999"},
                {std::numeric_limits<double>::infinity(), "999999"},
                {std::numeric_limits<double>::quiet_NaN(), "999999"}};
    for (const auto& row : rows) {
        EXPECT_EQ(row.text, UIManager::DamageText(row.value)) << row.value;
    }
}

// One switch governs both kinds of label: the loop changes just the damage switch, yet the level
// label is expected to come and go with it.
TEST_F(UIManagerTest, DamageNumbersAndLevelLabelsAreQueuedOnlyWithTheirSwitch)
{
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        UIManagerRig rig;
        UIManagerArgs args = ShownLabels();
        args.BattleUIBehaviour.IsShownDamageAnnotation = shown;
        rig.Start(args);
        rig.manager->SetCamera(rig.camera);
        // Infinite damage also takes the text conversion through its limit, so the label has to
        // read 999999.
        rig.manager->ShowHitDamageAnnotation({0, 0, 0}, std::numeric_limits<float>::infinity());
        rig.manager->ShowParticipantLevelAnnotation({1, 0, 0}, 7);
        // A request is only queued; the label appears with the next update, which the single frame
        // below brings. With the switch off the request is dropped at once and not kept for later.
        EXPECT_EQ(shown ? 1 : 0, rig.damageNumbers->QueuedCount());
        EXPECT_EQ(shown ? 1 : 0, rig.levelLabels->QueuedCount());
        Frames(1, rig.manager);
        EXPECT_EQ(shown ? std::vector<std::string>{"999999"} : std::vector<std::string>{}, ShownTexts(rig.damageNumbers));
        EXPECT_EQ(shown ? std::vector<std::string>{"Lv.7"} : std::vector<std::string>{}, ShownTexts(rig.levelLabels));
        DestroyImmediate(rig.root);
    }
}

TEST_F(UIManagerTest, ACameraTurnsTheCanvasToItsPlaneJustBeyondTheNearClip)
{
    UIManagerRig rig;
    rig.Start(ShownLabels());
    // Set before SetCamera, because the plane distance is worked out there: 0.5 plus a margin of
    // 0.1 gives 0.6. A canvas at or before the near plane would be clipped.
    rig.camera->nearClipPlane = 0.5f;
    rig.manager->SetCamera(rig.camera);
    EXPECT_EQ(engine::RenderMode::ScreenSpaceCamera, rig.canvas->renderMode);
    EXPECT_EQ(rig.camera, rig.canvas->worldCamera.Get());
    EXPECT_FLOAT_EQ(0.6f, rig.canvas->planeDistance);
    EXPECT_EQ(rig.canvas->GetComponent<engine::GraphicRaycaster>(), rig.manager->GraphicRaycaster());
}

TEST_F(UIManagerTest, ThePlayerLabelShowsWithItsSwitchAndMovesInXOnly)
{
    for (bool shown : {false, true}) {
        UIManagerRig rig;
        UIManagerArgs args = ShownLabels();
        args.BattleUIBehaviour.IsShownYouLabel = shown;
        rig.Start(args);
        EXPECT_EQ(shown, rig.youLabel->GetGameObject()->ActiveSelf());
        const engine::Vector3 before = rig.youLabel->GetTransform()->Position();
        // All three coordinates differ from the label's own, so a y or z that was taken over would
        // show. The call works in both passes, also while the label is hidden.
        rig.manager->SetPlayerAnnotationPosition({321, 654, 9});
        const engine::Vector3 after = rig.youLabel->GetTransform()->Position();
        EXPECT_FLOAT_EQ(321, after.x);
        EXPECT_FLOAT_EQ(before.y, after.y);
        EXPECT_FLOAT_EQ(before.z, after.z);
        DestroyImmediate(rig.root);
    }
}

TEST_F(UIManagerTest, CreationHidesTheOverlaysAndInitializeTakesTheResultDurations)
{
    UIManagerRig rig;
    // Switched on by hand so that finding it off later proves the creation step hid it.
    rig.blockInputPanel->SetActive(true);
    UIManagerArgs args = ShownLabels();
    // Two of the four durations get new values and two keep their defaults. The checks below can
    // therefore tell a value that was taken over, 0.25 or 3, from one left at 2.5 or 0.5, and
    // would catch two that were swapped.
    args.ResultUIBehaviour.WaitStartCompletedLevelDuration = 0.25f;
    args.ResultUIBehaviour.KeepFailedLevelDuration = 3.0f;
    EXPECT_FLOAT_EQ(0.5f, rig.manager->WaitStartCompletedLevelDuration()) << "the field default";
    rig.Start(args);
    EXPECT_FALSE(rig.blockInputPanel->ActiveSelf());
    EXPECT_FALSE(rig.loadingRoot->ActiveSelf());
    EXPECT_FLOAT_EQ(0.25f, rig.manager->WaitStartCompletedLevelDuration());
    EXPECT_FLOAT_EQ(2.5f, rig.manager->KeepCompletedLevelDuration());
    EXPECT_FLOAT_EQ(0.5f, rig.manager->WaitFailedLevelDuration());
    EXPECT_FLOAT_EQ(3.0f, rig.manager->KeepFailedLevelDuration());
    rig.manager->ShowLoadingWindow();
    EXPECT_TRUE(rig.loadingRoot->ActiveSelf());
    rig.manager->CloseLoadingWindow();
    EXPECT_FALSE(rig.loadingRoot->ActiveSelf());
}

TEST_F(UIManagerTest, InitializeNamesTheFirstMissingReferenceAndStops)
{
    UIManagerRig rig;
    // The reference is cleared between building and starting the rig, since Initialize makes its
    // check during Start.
    engine::FieldList(*rig.manager).Get<engine::Ref<engine::RectTransform>>("_spawnAnchor").Reset();
    LogCapture log;
    rig.Start(ShownLabels());
    ASSERT_FALSE(log.messages.empty());
    EXPECT_EQ("[UIManager.Initialize] MainUI: _spawnAnchor is not set", log.messages.front().text);
    // The arguments ask for the player label, so its staying hidden shows that Initialize returned
    // before it reached that step.
    EXPECT_FALSE(rig.youLabel->GetGameObject()->ActiveSelf()) << "nothing after the check ran";
}

TEST_F(UIManagerTest, WithoutUiTheResultsCallBackAtOnceAndEndAfterTheirWait)
{
    UIManagerRig rig;
    rig.Start(ShownLabels());
    RunFrame(++frame_);
    int callbacks = 0;
    // Starting the routine already runs it up to its first wait. That is why the callback count
    // can be checked below before another frame has passed.
    const engine::RoutineHandle completed =
        engine::StartRoutine(*rig.manager, rig.manager->CompletedLevel([&callbacks] { ++callbacks; }, false, 1.0f, true));
    const engine::RoutineHandle failed = engine::StartRoutine(*rig.manager, rig.manager->FailedLevel(55, false, 0.5f));
    EXPECT_EQ(1, callbacks);
    // A negative value means not ended yet, so the end of the shorter routine is recorded once, in
    // the first frame that finds it finished.
    float failedAt = -1.0f;
    float completedAt = -1.0f;
    const float start = engine::Time::FrameTime();
    // The limit of 90 frames, 1.5 s, keeps a routine that never ends from hanging the test. The
    // loop follows the longer wait of 1 s, within which the other one of 0.5 s finishes too.
    for (int i = 0; i < 90 && completed.IsRunning(); ++i) {
        RunFrame(++frame_);
        if (!failed.IsRunning() && failedAt < 0.0f) {
            failedAt = engine::Time::FrameTime() - start;
        }
    }
    completedAt = engine::Time::FrameTime() - start;
    EXPECT_FALSE(completed.IsRunning());
    // A wait can end only on a frame, so the time may be off by one frame; one and a half frames
    // also cover rounding.
    EXPECT_NEAR(1.0f, completedAt, 1.5f / 60.0f);
    EXPECT_NEAR(0.5f, failedAt, 1.5f / 60.0f);
    // The count is still 1, so the callback isn't repeated when the wait ends.
    EXPECT_EQ(1, callbacks);
    const Game::UIToolContainer* toolBar = rig.manager->UIToolContainer();
    for (const Utilities::LevelResultUIAnimation* banner :
         {toolBar->CompletedLevelAnimation(), toolBar->PerfectLevelAnimation(), toolBar->FailedLevelAnimation()}) {
        ASSERT_NE(nullptr, banner);
        EXPECT_FALSE(banner->IsPlayingAnim()) << "the tool bar is left alone";
    }
    // Version 55 would show this text if the result UI were asked for; without it the text stays
    // hidden as well.
    EXPECT_FALSE(toolBar->FailedLevelText55()->GetGameObject()->ActiveSelf());
}

TEST_F(UIManagerTest, TheExplanationShowsOnlyTheAskedPartsThatExistAndWarnsWhenNoneIsAsked)
{
    UIManagerRig rig;
    // The rig leaves the line out, so this test adds one. It has to be wired before Start for the
    // creation step to hide it.
    engine::GameObject* line = rig.Child("Line")->GetGameObject();
    engine::FieldList(*rig.manager).Get<engine::Ref<engine::GameObject>>("_explanationLine") = line;
    rig.Start(ShownLabels());
    EXPECT_FALSE(line->ActiveSelf()) << "hidden at creation";
    LogCapture log;
    // Prompt and hand are asked for but not wired: the call passes over them without a message,
    // and the line stays hidden because it wasn't asked for.
    rig.manager->ShowExplanation(true, true, false);
    EXPECT_FALSE(line->ActiveSelf());
    EXPECT_TRUE(log.messages.empty()) << "prompt and hand are optional";
    rig.manager->ShowExplanation(false, false, true);
    EXPECT_TRUE(line->ActiveSelf());
    rig.manager->HideExplanation();
    EXPECT_FALSE(line->ActiveSelf());
    rig.manager->ShowExplanation(false, false, false);
    ASSERT_EQ(1u, log.messages.size());
    EXPECT_EQ("[UIManager.ShowExplanation] all false", log.messages[0].text);
}

// The same with the tool bar and window templates inspected.
class UIManagerWindowsTest : public engine::test::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        engine::Random::InitState(5);
    }

    static bool LevelViewShown(const UIManager& manager, std::string& text)
    {
        // The view is a private field of the tool bar and is reached by name. Its text is handed
        // back even when it is hidden; the caller compares it only when the view should show.
        engine::Text* view = engine::FieldList(*manager.UIToolContainer()).Get<engine::Ref<engine::Text>>("_levelIndexView").Get();
        text = view->GetText();
        return view->GetGameObject()->ActiveSelf();
    }

    static bool ToolButtonsShown(const UIManager& manager)
    {
        // The button that opens the weapon window stands for the whole group here. Its enabled
        // state is read, not whether its object is active.
        return manager.UIToolContainer()->OpenWeaponSelectWindowButton()->Button()->Enabled();
    }

    void Frames(int count, UIManager* manager)
    {
        for (int i = 0; i < count; ++i) {
            RunFrame(++frame_);
            manager->ManualUpdate(false);
        }
    }

    int frame_ = 0;
};

// The character skin unlock window is the one that goes under the front anchor; the other five
// share the normal one. The closed check also takes in the weapon unlock and reward windows, which
// the rig places itself instead of having them made from templates.
TEST_F(UIManagerWindowsTest, InitializeMakesTheSixTemplateObjectsUnderTheirAnchorsAndHidesTheWindows)
{
    UIManagerRig rig;
    rig.Start(UIManagerTesting::DefaultArgs());
    UIManager* manager = rig.manager;
    ASSERT_NE(nullptr, manager->UIToolContainer());
    EXPECT_EQ(rig.spawnAnchor, manager->UIToolContainer()->GetTransform()->Parent());
    EXPECT_EQ(rig.spawnAnchor, manager->CharacterSkinSelectWindow()->GetTransform()->Parent());
    EXPECT_EQ(rig.spawnAnchor, manager->WeaponSelectWindow()->GetTransform()->Parent());
    EXPECT_EQ(rig.spawnAnchorFront, manager->UnlockCharacterSkinWindow()->GetTransform()->Parent());
    EXPECT_EQ(rig.spawnAnchor, manager->UnlockIncreaseMoneyWindow()->GetTransform()->Parent());
    EXPECT_EQ(rig.spawnAnchor, manager->ReinforcementSelectWindow()->GetTransform()->Parent());
    EXPECT_FALSE(manager->UnlockCharacterSkinWindow()->IsOpening());
    EXPECT_FALSE(manager->UnlockIncreaseMoneyWindow()->IsOpening());
    EXPECT_FALSE(manager->UnlockWeaponWindow()->IsOpening());
    EXPECT_FALSE(manager->RewardMoneyWindow()->IsOpening());
}

TEST_F(UIManagerWindowsTest, AMissingTemplateIsNamedAndStopsTheSetUp)
{
    UIManagerRig rig;
    UIManagerArgs args = UIManagerTesting::DefaultArgs();
    args.UnlockIncreaseMoneyWindowPrefab.reset();
    LogCapture log;
    rig.Start(args);
    // The last message is compared, since the set-up must stop right after naming the missing
    // template.
    ASSERT_FALSE(log.messages.empty());
    EXPECT_EQ("[UIManager.Initialize] MainUI: UIManagerArgs.UnlockIncreaseMoneyWindowPrefab is not set",
              log.messages.back().text);
    // The tool bar's own template was supplied, yet no tool bar exists. The templates are thus
    // checked before the first object is made, and a failed set-up leaves no half-built UI behind.
    EXPECT_EQ(nullptr, rig.manager->UIToolContainer());
}

TEST_F(UIManagerWindowsTest, ResetLevelShowsTheLevelViewOnlyForItsVersionAndRevealsTheButtonsFromTheirLevel)
{
    UIManagerRig rig;
    UIManagerArgs args = UIManagerTesting::DefaultArgs();
    auto behaviour = std::make_shared<Game::UIBehaviourScriptableObject>();
    behaviour->_shownToolLevelFunctionEnabled = true;
    // From level index 3 on the buttons may show; the rows below approach that limit from beneath,
    // reach it and go past it.
    behaviour->_shownToolLevelIndex = 3;
    args.UIBehaviourScriptableObject = behaviour;
    rig.Start(args);
    EXPECT_FALSE(ToolButtonsShown(*rig.manager)) << "hidden until a level reveals them";
    // View and buttons follow separate rules. The view needs version 55 and an index above 0, so
    // 55 with 0 and 54 with 2 both hide it. The buttons look at the index alone: 2 keeps them
    // hidden, 3 reveals them, and 7 has them shown even under version 1.
    const struct {
        int version;
        int totalLevelIndex;
        bool viewShown;
        bool buttonsShown;
    } rows[] = {{55, 0, false, false}, {55, 1, true, false}, {54, 2, false, false}, {55, 3, true, true}, {1, 7, false, true}};
    for (const auto& row : rows) {
        rig.manager->ResetLevel(row.version, row.totalLevelIndex);
        std::string text;
        EXPECT_EQ(row.viewShown, LevelViewShown(*rig.manager, text)) << row.version << " " << row.totalLevelIndex;
        if (row.viewShown) {
            EXPECT_EQ("Level " + std::to_string(row.totalLevelIndex), text);
        }
        EXPECT_EQ(row.buttonsShown, ToolButtonsShown(*rig.manager)) << row.totalLevelIndex;
    }
    // Index 0 lies below the limit of 3, so with the switch off the level has no say and the
    // buttons keep the shown state from the last row.
    behaviour->_shownToolLevelFunctionEnabled = false;
    rig.manager->ResetLevel(55, 0);
    EXPECT_TRUE(ToolButtonsShown(*rig.manager)) << "with the switch off they stay as they are";
}

TEST_F(UIManagerWindowsTest, AFailedLevelOfItsVersionShowsATextForTheKeepTimeOtherVersionsPlayTheBanner)
{
    // The text is one of several, so the test accepts any member of the set; a count of 1 below
    // means it was found. The apostrophe in one of them is the typographic one, which a plain one
    // wouldn't match.
    const std::set<std::string> texts = {"Try Again!", "Keep Going!", "Nice Try!", "Don\u2019t Stop!", "Next Time!",
                                         "Go for It!"};
    for (int version : {55, 54}) {
        SCOPED_TRACE(version);
        UIManagerRig rig;
        UIManagerArgs args = UIManagerTesting::DefaultArgs();
        args.ResultUIBehaviour.WaitFailedLevelDuration = 0.5f;
        args.ResultUIBehaviour.KeepFailedLevelDuration = 1.0f;
        rig.Start(args);
        engine::Text* failed = rig.manager->UIToolContainer()->FailedLevelText55();
        RunFrame(++frame_);
        // The 9 seconds passed here must not matter: with result UI the wait and keep times come
        // from the arguments. Were the 9 seconds used, the routine would still be running at the
        // end of the test.
        const engine::RoutineHandle routine = engine::StartRoutine(*rig.manager, rig.manager->FailedLevel(version, true, 9.0f));
        Utilities::LevelResultUIAnimation* banner = rig.manager->UIToolContainer()->FailedLevelAnimation();
        // The wait is 0.5 s and the keep time 1 s. Frame 24 is at 0.4 s, before anything shows;
        // frame 36 at 0.6 s falls in the keep time; frame 96 at 1.6 s is past the end at 1.5 s.
        Frames(24, rig.manager);
        EXPECT_FALSE(banner->IsPlayingAnim()) << "not before the wait";
        Frames(12, rig.manager);
        // Text and banner exclude each other: version 55 shows the text and leaves the banner
        // still, version 54 does the reverse.
        EXPECT_EQ(version == 55, failed->GetGameObject()->ActiveSelf());
        EXPECT_EQ(version != 55, banner->IsPlayingAnim());
        if (version == 55) {
            EXPECT_EQ(1u, texts.count(failed->GetText())) << failed->GetText();
        }
        Frames(60, rig.manager);
        EXPECT_FALSE(routine.IsRunning());
        EXPECT_FALSE(failed->GetGameObject()->ActiveSelf()) << "hidden at the end";
        DestroyImmediate(rig.root);
    }
}

TEST_F(UIManagerWindowsTest, ACoinBurstWithoutCoinsEndsAfterItsDelayWithoutCountingUp)
{
    // With no coins there is no arrival to report, so nothing can drive the money display upwards.
    UIManagerRig rig(0);
    rig.Start(UIManagerTesting::DefaultArgs());
    // A starting amount other than 0 makes it visible that the 500 of the burst isn't added and
    // that the display isn't reset either.
    rig.manager->SetMoneyDisplay(40);
    RunFrame(++frame_);
    const float start = engine::Time::FrameTime();
    const engine::RoutineHandle routine =
        engine::StartRoutine(*rig.manager, rig.manager->BeginCoinAnimation(500, 0.5f, {0, 0}));
    int frames = 0;
    // The frame limit, 2 s, ends the loop if the routine waits for coins that never come; the time
    // check below then fails instead of the test hanging.
    while (routine.IsRunning() && frames < 120) {
        Frames(1, rig.manager);
        ++frames;
    }
    EXPECT_NEAR(0.5f, engine::Time::FrameTime() - start, 1.5f / 60.0f);
    EXPECT_EQ(40, rig.manager->UIToolContainer()->MoneyDisplay()->GetCurrentMoney());
}

} // namespace
