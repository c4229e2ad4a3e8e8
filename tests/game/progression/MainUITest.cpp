/*
 * Checks the main UI template at three depths: that it loads and finds its parts, that a long
 * scripted session opens and closes its windows without a warning, and that its screens match
 * reference pictures. The smoke test steps the UI manager and its controllers by hand in Frame,
 * with the save record and the ad hub as shared state. The picture tests instead run a frame loop
 * in which a Driver component steps the manager, and render an image when Matches is called. In
 * both, the manager must be initialised before controllers or windows are used.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RewardOfferRig.h"
#include "UIManagerRig.h"
#include "engine/assets/Resources.h"
#include "engine/core/FieldList.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Material.h"
#include "engine/render/PictureTest.h"
#include "engine/render/PipelineTest.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFrame.h"
#include "game/behaviours/BlurredSceneEffect/BlurredSceneRenderer.h"
#include "game/fighters/PlayerController.h"
#include "game/flow/SaveDataModel.h"
#include "game/progression/CharacterSkinSelectManager.h"
#include "game/progression/ReinforcementDataScriptableObject.h"
#include "game/progression/ReinforcementSelectManager.h"
#include "game/progression/UICharacterSkinSelectWindow.h"
#include "game/progression/UIManager.h"
#include "game/progression/UIReinforcementSelectWindow.h"
#include "game/progression/UIToolContainer.h"
#include "game/progression/UIUnlockCharacterSkinWindow.h"
#include "game/progression/UIUnlockIncreaseMoneyWindow.h"
#include "game/progression/UIUnlockMoneyByRewardWindow.h"
#include "game/progression/UIUnlockWeaponWindow.h"
#include "game/progression/UIWeaponSelectWindow.h"
#include "game/progression/UnlockIncreaseMoneyController.h"
#include "game/progression/UnlockMoneyByRewardController.h"
#include "game/progression/UnlockResourceScriptableObject.h"
#include "game/progression/WeaponSelectManager.h"
#include "game/utilities/LogCapture.h"
#include "game/utilities/ServiceLocator.h"

using engine::FieldList;
using engine::GameObject;
using engine::Ref;
using Game::UIManager;

namespace {

// The manager's own scene part, as the main scene embeds it.
UIManager* InstantiateMainUI()
{
    const auto mainUI = engine::Resources::Load<engine::Template>("UI/MainUI");
    if (!mainUI) {
        ADD_FAILURE() << "UI/MainUI does not load";
        return nullptr;
    }
    return engine::Instantiate(*mainUI)->GetComponent<UIManager>();
}

// Turns on the player label and the damage numbers over the default arguments, since the tests
// below drive both.
Game::UIManagerArgs FightArgs()
{
    Game::UIManagerArgs args = UIManagerTesting::DefaultArgs();
    args.BattleUIBehaviour.IsShownYouLabel = true;
    args.BattleUIBehaviour.IsShownDamageAnnotation = true;
    return args;
}

// Keeps whatever is not a plain log message. Returning whole messages rather than a count lets a
// failed comparison with an empty list show what was said.
std::vector<LogCapture::Message> Complaints(const LogCapture& log)
{
    std::vector<LogCapture::Message> complaints;
    for (const LogCapture::Message& message : log.messages) {
        if (message.type != engine::LogType::Log) {
            complaints.push_back(message);
        }
    }
    return complaints;
}

// Asks for activity in the hierarchy, so a root that is itself switched on but sits under an
// inactive parent counts as hidden, and so does a missing root. The const_cast is there because
// FieldList is built from a non-const window; nothing is written through it.
bool RootShown(const Game::UIResourceWindowBase& window)
{
    const GameObject* root = FieldList(const_cast<Game::UIResourceWindowBase&>(window)).Get<Ref<GameObject>>("_rootObj").Get();
    return root != nullptr && root->ActiveInHierarchy();
}

// Selection windows hold a single close button, while the modal windows served by
// FirstCloseButtonOf hold a list of them.
Utilities::UIButtonBase* CloseButtonOf(Game::UIResourceWindowBase& window)
{
    return FieldList(window).Get<Ref<Utilities::UIButtonBase>>("_closeWindowButton").Get();
}

// The window must have at least one close button, because front() on an empty list is undefined.
Utilities::UIButtonBase* FirstCloseButtonOf(Game::UIModalBase& window)
{
    return FieldList(window).Get<std::vector<Ref<Utilities::UIButtonBase>>>("_closeButtonBases").front().Get();
}

class MainUITest : public engine::test::UiTest {};

TEST_F(MainUITest, LoadsWithoutAComplaintAndItsManagerFindsEveryPart)
{
    // Both captures start before the template is loaded, so that complaints made during loading
    // and instantiation are caught as well as those from Initialize.
    engine::test::LogCapture engineLog;
    LogCapture gameLog;
    UIManager* manager = InstantiateMainUI();
    ASSERT_NE(nullptr, manager);
    manager->Initialize(FightArgs());
    // The streamed text is evaluated only when the expectation fails, so front() is not reached on
    // an empty list. The same holds for the error line and for the checks at the end of the smoke
    // test.
    EXPECT_TRUE(engineLog.warnings.empty()) << engineLog.warnings.front();
    EXPECT_TRUE(engineLog.errors.empty()) << engineLog.errors.front();
    EXPECT_EQ((std::vector<LogCapture::Message>{}), Complaints(gameLog));

    // Fatal, because the lines below go through the tool container.
    ASSERT_NE(nullptr, manager->UIToolContainer()) << "every required reference was found";
    const engine::Transform* spawnAnchor = manager->UIToolContainer()->GetTransform()->Parent();
    EXPECT_EQ("SpawnAnchor", spawnAnchor->GetGameObject()->Name());
    EXPECT_EQ("SpawnAnchorFront",
              manager->UnlockCharacterSkinWindow()->GetTransform()->Parent()->GetGameObject()->Name());
    // The casts give the four window types one common pointer type, which the braced list needs.
    for (const Game::UIModalBase* window :
         {static_cast<Game::UIModalBase*>(manager->UnlockWeaponWindow()), static_cast<Game::UIModalBase*>(manager->RewardMoneyWindow()),
          static_cast<Game::UIModalBase*>(manager->UnlockCharacterSkinWindow()),
          static_cast<Game::UIModalBase*>(manager->UnlockIncreaseMoneyWindow())}) {
        EXPECT_FALSE(window->IsOpening()) << window->GetGameObject()->Name();
    }
    EXPECT_FALSE(manager->BlockInputPanel()->ActiveSelf());
    EXPECT_NE(nullptr, manager->GraphicRaycaster()) << "taken from the main canvas";

    // The player label takes screen x as world x, which only a root canvas of its own gives.
    const engine::Canvas* labelCanvas =
        engine::Canvas::Of(*manager->GetTransform()->Find("YouCanvas/YouLabel"));
    ASSERT_NE(nullptr, labelCanvas);
    EXPECT_TRUE(labelCanvas->IsRootCanvas());
    EXPECT_NE(manager->Canvas(), labelCanvas);
    EXPECT_TRUE(manager->GetTransform()->Find("YouCanvas/YouLabel")->GetGameObject()->ActiveSelf());
}

// The main UI with the real templates and controllers over the local ad service, stepped as
// Main steps it, twenty frames a second.
class MainUISmokeTest : public UIManagerTesting::RewardHubTest {
protected:
    void SetUp() override
    {
        // The base comes first: the clicks, the ad hub and the save record used by Frame belong to
        // it.
        RewardHubTest::SetUp();
        manager_ = InstantiateMainUI();
        ASSERT_NE(nullptr, manager_);
        // The manager is initialised before it is handed to the selection managers and reward
        // controllers below.
        manager_->Initialize(FightArgs());
        GameObject* eye = GameObject::Create("FightCamera");
        eye->GetTransform()->SetPosition({0, 2, -10});
        manager_->SetCamera(eye->AddComponent<engine::Camera>());

        player_ = GameObject::Create("Player")->AddComponent<Game::PlayerController>();
        // The weapon and skin managers and both reward controllers share this one loaded table, so
        // their offers come from the same data.
        const auto unlocks = engine::Resources::Load<Game::UnlockResourceScriptableObject>("Tables/UnlockResource");
        ASSERT_NE(nullptr, unlocks);
        weapons_ = GameObject::Create("Weapons")->AddComponent<Game::WeaponSelectManager>();
        weapons_->Initialize(manager_, nullptr, nullptr, unlocks, "Sword", {"Sword"}, {}, true, nullptr, 0);
        skins_ = GameObject::Create("Skins")->AddComponent<Game::CharacterSkinSelectManager>();
        skins_->Initialize(manager_, nullptr, nullptr, unlocks, "Yellow", {"Yellow"}, {}, true, true, nullptr, 0);
        shop_ = GameObject::Create("Shop")->AddComponent<Game::ReinforcementSelectManager>();
        shop_->Initialize(manager_, engine::Resources::Load<Game::ReinforcementDataScriptableObject>("Tables/ReinforcementData"),
                          manager_->ReinforcementSelectWindow(), nullptr);
        money_ = GameObject::Create("RewardMoney")->AddComponent<Game::UnlockMoneyByRewardController>();
        money_->Initialize(manager_, unlocks);
        roulette_ = GameObject::Create("Roulette")->AddComponent<Game::UnlockIncreaseMoneyController>();
        roulette_->Initialize(manager_, unlocks);
    }

    // Makes 20 frames one second, which is what turns the frame counts in the helpers into times.
    double FrameTime() const override { return 0.05; }

    // One frame: the clicks land, then the manager and everything Main and the level step.
    void Frame(Utilities::UIButtonBase* clicked = nullptr)
    {
        // The frame runs first and the click lands after it, so the updates below can see the
        // click before another frame passes.
        RunFrame();
        ++frames_;
        if (clicked != nullptr) {
            clicked->Button()->onClick.Raise();
        }
        // Read once, so that everything stepped in this frame agrees on whether an advertisement
        // is ready.
        const bool ready = hub_->RewardedReady();
        manager_->ManualUpdate(ready);
        money_->ManualUpdate();
        roulette_->ManualUpdate();
        // The balance is read again for each call and after the two reward controllers have run,
        // so a payout made in this frame already counts here.
        weapons_->ManualUpdate(*player_, true, ready, record_.Money);
        skins_->ManualUpdate(*player_, true, ready, record_.Money);
        shop_->ManualUpdate(ready, record_.Money);
    }

    // Tests the condition before each frame, so it runs no frame when there is nothing to wait for
    // and stops as soon as the condition turns false. Running out of frames is reported but does
    // not end the test. A limit of 100 is five seconds.
    void FramesWhile(const std::function<bool()>& condition, int limit)
    {
        for (int i = 0; i < limit && condition(); ++i) {
            Frame();
        }
        EXPECT_FALSE(condition()) << "still waiting after " << limit << " frames";
    }

    // Opens a selection window through its manager and closes it by its close button.
    void OpenAndClose(Game::ResourceManagerBase& owner, Game::UIResourceWindowBase& window, engine::Routine open)
    {
        // The routine is moved in, because the scheduler takes it over; open must not be used
        // after this.
        engine::StartRoutine(owner, std::move(open));
        // Ten frames are half a second for the window to open.
        for (int i = 0; i < 10; ++i) {
            Frame();
        }
        EXPECT_TRUE(owner.IsOpeningSelectWindow());
        EXPECT_TRUE(RootShown(window));
        Frame(CloseButtonOf(window));
        // The click leaves a request on the owner, and the test then closes the window itself
        // through CloseSelectWindow. The hidden root is checked one frame later.
        EXPECT_TRUE(owner.NeedsCloseSelectWindow());
        owner.CloseSelectWindow();
        Frame();
        EXPECT_FALSE(RootShown(window));
    }

    // An unlock window shown for two seconds, then closed by its first close button.
    void ShowAndClose(Game::UIModalBase& window, const std::function<void()>& close)
    {
        // Two seconds are 40 frames of 0.05 s.
        for (int i = 0; i < 40; ++i) {
            Frame();
        }
        EXPECT_TRUE(window.IsOpening());
        Frame(FirstCloseButtonOf(window));
        EXPECT_TRUE(window.IsClickedCloseButton());
        // Each window has its own close call on the manager, so the caller passes it in. Unlike a
        // selection window, it must report itself closed at once, with no frame in between.
        close();
        EXPECT_FALSE(window.IsOpening());
    }

    // Waits for an advertisement, confirms, and runs the offer until the controller is done.
    void Accept(Game::UnlockItemByRewardWindowControllerBase& controller, Game::UIUnlockResourceWindow& window)
    {
        hub_->LoadRewarded(false);
        // The offer can be confirmed once an advertisement is ready, which may take up to 60
        // frames, or three seconds.
        FramesWhile([this] { return !hub_->RewardedReady(); }, 60);
        Frame(ConfirmOf(&window));
        // The controller asks to be closed when the offer has run its course; the limit of 200
        // frames is ten seconds. The reward flag is checked separately, because a request to close
        // does not by itself show that anything was paid.
        FramesWhile([&controller] { return !controller.NeedsCloseWindow(); }, 200);
        EXPECT_TRUE(controller.IsRewardReceived());
    }

    UIManager* manager_ = nullptr;
    Game::PlayerController* player_ = nullptr;
    Game::WeaponSelectManager* weapons_ = nullptr;
    Game::CharacterSkinSelectManager* skins_ = nullptr;
    Game::ReinforcementSelectManager* shop_ = nullptr;
    Game::UnlockMoneyByRewardController* money_ = nullptr;
    Game::UnlockIncreaseMoneyController* roulette_ = nullptr;
    // Counts every call of Frame, so the smoke test can fill its run up to a fixed length.
    int frames_ = 0;
};

TEST_F(MainUISmokeTest, SixHundredFramesOpenAndCloseEveryWindowWithoutAComplaint)
{
    // Created after SetUp, so these captures cover the session and not the loading, which the test
    // above covers.
    engine::test::LogCapture engineLog;
    LogCapture gameLog;
    record_.TotalLevelIndex = 5;

    manager_->ResetLevel(55, record_.TotalLevelIndex);
    manager_->ShowExplanation(true, true, true);
    // Thirty frames with a new damage number in each: x cycles through 0, 0.5 and 1, the amount
    // climbs from 0 to 362.5, and the label moves ten units a frame.
    for (int i = 0; i < 30; ++i) {
        manager_->ShowHitDamageAnnotation({0.5f * (i % 3), 1, 0}, 12.5f * i);
        manager_->SetPlayerAnnotationPosition({100.0f + 10 * i, 0, 0});
        Frame();
    }
    manager_->HideExplanation();
    engine::RoutineHandle result = engine::StartRoutine(*manager_, manager_->CompletedLevel(nullptr, true, 0, true));
    FramesWhile([&result] { return result.IsRunning(); }, 100);

    // Each selection window is closed before the next one opens; one pass takes 10 + 1 + 1 = 12
    // frames.
    OpenAndClose(*weapons_, *manager_->WeaponSelectWindow(),
                 weapons_->CoOpenSelectWindow(nullptr, "Sword", {"Sword"}, {}, true, true, nullptr));
    OpenAndClose(*skins_, *manager_->CharacterSkinSelectWindow(),
                 skins_->CoOpenSelectWindow(nullptr, "Yellow", {"Yellow"}, {}, true, true, nullptr));
    OpenAndClose(*shop_, *manager_->ReinforcementSelectWindow(), shop_->CoOpenSelectWindow(nullptr));

    // These two windows are opened without a backdrop or an icon, so the null case is exercised
    // too.
    manager_->ShowUnlockWeaponWindow(nullptr, nullptr, "Sword", false);
    ShowAndClose(*manager_->UnlockWeaponWindow(), [this] { manager_->CloseUnlockWeaponWindow(); });
    manager_->ShowUnlockCharacterSkinWindow(nullptr, nullptr);
    ShowAndClose(*manager_->UnlockCharacterSkinWindow(), [this] { manager_->CloseUnlockCharacterSkinWindow(); });

    money_->ShowWindow(nullptr);
    Accept(*money_, *manager_->RewardMoneyWindow());
    // Accept stops when the controller wants its window closed; the closing itself is left to the
    // test.
    manager_->CloseUnlockRewardMoneyWindow();
    EXPECT_EQ(1100, record_.Money);
    roulette_->ShowWindow(nullptr, 400);
    Accept(*roulette_, *manager_->UnlockIncreaseMoneyWindow());
    manager_->CloseUnlockIncreaseMoneyWindow();
    const std::int64_t paid = record_.Money - 1100;
    // The roulette was offered 400, so the accepted payouts stand for factors of 1.5, 2 and 3.
    // Which one comes up depends on where the swing stops, so the test does not fix it.
    EXPECT_TRUE(paid == 600 || paid == 800 || paid == 1200) << paid;

    result = engine::StartRoutine(*manager_, manager_->FailedLevel(55, true, 0));
    FramesWhile([&result] { return result.IsRunning(); }, 100);
    manager_->ShowLoadingWindow();
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    manager_->CloseLoadingWindow();
    // The fixed parts take 160 frames: 30 for the fight, 36 for the selection windows, 82 for the
    // unlock windows, 2 for the confirmations and 10 for loading. The waits could add up to 720 by
    // their limits, so those limits alone do not keep the script within 600.
    EXPECT_LE(frames_, 600) << "the script fits the run";
    // Idle frames fill the run to exactly 600, or thirty seconds, so late complaints from windows
    // already closed can still show up.
    while (frames_ < 600) {
        Frame();
    }

    for (const Game::UIModalBase* window :
         {static_cast<Game::UIModalBase*>(manager_->UnlockWeaponWindow()), static_cast<Game::UIModalBase*>(manager_->RewardMoneyWindow()),
          static_cast<Game::UIModalBase*>(manager_->UnlockCharacterSkinWindow()),
          static_cast<Game::UIModalBase*>(manager_->UnlockIncreaseMoneyWindow())}) {
        EXPECT_FALSE(window->IsOpening()) << window->GetGameObject()->Name();
    }
    EXPECT_FALSE(manager_->BlockInputPanel()->ActiveSelf());
    // The display must have caught up with the save record after both payouts.
    EXPECT_EQ(record_.Money, manager_->UIToolContainer()->MoneyDisplay()->GetCurrentMoney());
    EXPECT_TRUE(engineLog.warnings.empty()) << engineLog.warnings.front();
    EXPECT_TRUE(engineLog.errors.empty()) << engineLog.errors.front();
    EXPECT_EQ((std::vector<LogCapture::Message>{}), Complaints(gameLog));
}

// Steps the manager once a frame, and the roulette or a selection window when one is given.
class Driver : public engine::Behaviour {
public:
    Ref<UIManager> manager;
    Ref<Game::UIUnlockIncreaseMoneyWindow> roulette;
    Ref<Game::UIResourceWindowBase> selectWindow;
    bool rewardedReady = false;
    std::int64_t money = 0;

protected:
    void Update() override
    {
        if (manager) {
            manager->ManualUpdate(rewardedReady);
        }
        // Steps the swing just while the window reports one, so the wheel is left alone once it
        // has been stopped.
        if (roulette && roulette->IsRouletteAnimating()) {
            roulette->UpdateRouletteAnimation();
        }
        if (selectWindow) {
            selectWindow->ManualUpdate(rewardedReady, money);
        }
    }
};

// The main UI over a small lit stage on a half-size phone screen, thirty frames a second;
// windows get the stage blurred behind them, as the game gives them.
class MainUIPictureTest : public engine::test::PipelineTest {
protected:
    static constexpr engine::PixelSize kScreen{540, 960};

    // The screen size is saved before it is replaced because it is shared by the whole process;
    // TearDown puts it back for later tests.
    MainUIPictureTest() : PipelineTest(kScreen)
    {
        savedWidth_ = engine::DeviceInfo::Current().ScreenWidth();
        savedHeight_ = engine::DeviceInfo::Current().ScreenHeight();
        engine::DeviceInfo::Current().SetScreenSize(kScreen.width, kScreen.height);
        engine::Input::Reset();
        // Input starts its frame before the UI steps, so the UI works on this frame's input.
        loop_.InputHook().Subscribe([this] {
            engine::Input::BeginFrame(frame_, static_cast<float>(kFrameTime));
            engine::UIFrame::Step();
        });
        // Rendering is off unless OpenInAFrame asks for it, since Matches renders its own image.
        loop_.RenderHook().Subscribe([this] {
            if (renderEachFrame_) {
                pipeline_.RenderFrame(context_);
            }
        });
    }

    void SetUp() override
    {
        // A fixed seed makes random draws repeat from run to run, which a comparison with stored
        // pictures needs.
        engine::Random::InitState(3);
        AddSun({50, -30, 0});
        const auto lit = std::make_shared<engine::Material>("Voxel/Lit");
        using engine::test::AddMeshObject;
        using engine::test::Colored;
        AddMeshObject("Ground", Colored(engine::PrimitiveMesh::Cube(), {0.55f, 0.78f, 0.5f}), lit, {0, -0.6f, 0})
            ->GetTransform()
            ->SetLocalScale({9, 0.2f, 5});
        AddMeshObject("Player", Colored(engine::PrimitiveMesh::Cube(), {1.0f, 0.82f, 0.2f}), lit, {-1.4f, 0.3f, 0});
        AddMeshObject("Enemy", Colored(engine::PrimitiveMesh::Cube(), {0.6f, 0.3f, 0.85f}), lit, {1.4f, 0.3f, 0},
                      engine::Quaternion::Euler(0, 25, 0));
        camera_ = AddCameraLookingAt("Main Camera", {0, 3, -7}, {0, 0.2f, 0});
        camera_->GetGameObject()->SetTag("MainCamera");
        camera_->backgroundColor = engine::Color(0.36f, 0.58f, 0.82f);

        manager_ = InstantiateMainUI();
        ASSERT_NE(nullptr, manager_);
        manager_->Initialize(FightArgs());
        // Its selection manager hides it when set up.
        manager_->CharacterSkinSelectWindow()->Hide();
        driver_ = GameObject::Create("Driver")->AddComponent<Driver>();
        driver_->manager = manager_;
    }

    void TearDown() override
    {
        engine::Input::Reset();
        engine::DeviceInfo::Current().SetScreenSize(savedWidth_, savedHeight_);
        PipelineTest::TearDown();
    }

    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Advanced before the loop runs, because the input hook reads the same counter. The
            // total time is computed from the frame number rather than summed, so it gathers no
            // rounding error: frame 30 is at one second.
            ++frame_;
            loop_.RunFrame(kFrameTime, frame_ * kFrameTime);
        }
    }

    // As the game opens a window: from inside a frame, so that a capture draws in that frame's
    // render and blurs in the next.
    void OpenInAFrame(engine::Behaviour& owner, engine::Routine opening)
    {
        // Rendering is on for just the frames of the opening, which must finish within five. It is
        // switched off again even when the routine is still running, so a failure here does not
        // slow the rest of the test.
        renderEachFrame_ = true;
        const engine::RoutineHandle open = engine::StartRoutine(owner, CoInAFrame(std::move(opening)));
        for (int i = 0; i < 5 && open.IsRunning(); ++i) {
            RunFrames(1);
        }
        renderEachFrame_ = false;
        EXPECT_FALSE(open.IsRunning());
    }

    // Waiting for the next frame first makes the opening start inside the loop rather than at the
    // call. The routine is taken by value so that it lives in this coroutine's own frame and
    // outlasts the caller's argument.
    static engine::Routine CoInAFrame(engine::Routine opening)
    {
        co_await engine::NextFrame();
        co_await std::move(opening);
    }

    // Initialises the renderer before handing it out, so callers can capture with it straight
    // away.
    BlurredSceneEffect::BlurredSceneRenderer* AddBlur() const
    {
        auto* blur = engine::Instantiate(*engine::Resources::Load<engine::Template>("BlurredSceneEffect/BlurredSceneRenderer"))
                         ->GetComponent<BlurredSceneEffect::BlurredSceneRenderer>();
        blur->Initialize();
        return blur;
    }

    // The stage blurred, the backdrop the post-level sequence gives its windows.
    engine::RenderTexture* BlurredStage()
    {
        BlurredSceneEffect::BlurredSceneRenderer* blur = AddBlur();
        OpenInAFrame(*blur, blur->CoCapture(camera_));
        // The pointer is borrowed from the renderer, whose object stays in the scene while the
        // test uses the backdrop.
        return blur->BlurRenderTexture().get();
    }

    ::testing::AssertionResult Matches(const std::string& name)
    {
        return engine::test::MatchesReferencePicture(pipeline_.RenderFrameToImage(context_),
                                                     "game/progression/references", name);
    }

    // Returns null when the path leads nowhere.
    engine::Text* TextAt(const engine::Component& root, const std::string& path) const
    {
        const engine::Transform* found = root.GetTransform()->Find(path);
        return found ? found->GetGameObject()->GetComponent<engine::Text>() : nullptr;
    }

    static constexpr double kFrameTime = 1.0 / 30.0;

    engine::FrameLoop loop_;
    int frame_ = 0;
    bool renderEachFrame_ = false;
    engine::Camera* camera_ = nullptr;
    UIManager* manager_ = nullptr;
    Driver* driver_ = nullptr;
    int savedWidth_ = 0;
    int savedHeight_ = 0;
};

TEST_F(MainUIPictureTest, AFightShowsTheToolBarThePromptTheHandThePlayerLabelAndDamageNumbers)
{
    manager_->SetCamera(camera_);
    manager_->SetMoneyDisplay(1250);
    manager_->ResetLevel(55, 4);
    manager_->ShowExplanation(true, true, true);
    // Computed once, since neither the camera nor the Player cube moves during the test.
    const engine::Vector3 player = camera_->WorldToScreenPoint({-1.4f, 0.3f, 0});
    for (int i = 0; i < 24; ++i) {
        manager_->SetPlayerAnnotationPosition(player);
        // A new number appears at frames 0, 6, 12 and 18, with the values 37.5, 157.5, 277.5 and
        // 397.5. The picture therefore holds numbers that are 24, 18, 12 and 6 frames old, at
        // different stages of their course.
        if (i % 6 == 0) {
            manager_->ShowHitDamageAnnotation({1.4f, 0.8f, 0}, 37.5f + 20 * i);
        }
        RunFrames(1);
    }
    EXPECT_TRUE(Matches("FightWithPromptAndLabels"));
}

TEST_F(MainUIPictureTest, TheUnlockWindowsAnnounceTheItemOverRays)
{
    engine::RenderTexture* backdrop = BlurredStage();
    manager_->ShowUnlockWeaponWindow(backdrop, engine::Resources::Load<engine::Sprite>("UI/Sprites/IconSword"), "Sword",
                                     false);
    RunFrames(24);
    EXPECT_TRUE(Matches("UnlockWeaponWindow"));
    // Closed before the skin window opens, so that the second picture shows one window; the same
    // backdrop serves both.
    manager_->CloseUnlockWeaponWindow();
    manager_->ShowUnlockCharacterSkinWindow(backdrop, engine::Resources::Load<engine::Sprite>("UI/Sprites/IconFigure"));
    RunFrames(24);
    EXPECT_TRUE(Matches("UnlockSkinWindow"));
}

TEST_F(MainUIPictureTest, TheMoneyOfferWaitsForAnAdvertisementAndOffersNoThanksAfterTwoSeconds)
{
    manager_->ShowUnlockRewardMoneyWindow(BlurredStage(), 1100);
    RunFrames(20);
    EXPECT_EQ("+1,100", TextAt(*manager_->RewardMoneyWindow(), "Root/Amount")->GetText());
    EXPECT_TRUE(Matches("MoneyOfferWaitingForAnAdvertisement"));
    driver_->rewardedReady = true;
    // Together with the 20 frames before, this makes 65 frames, or about 2.17 seconds, just past
    // the two-second mark.
    RunFrames(45);
    EXPECT_TRUE(Matches("MoneyOfferAfterTwoSeconds"));
}

TEST_F(MainUIPictureTest, TheRouletteSwingsThenShowsWhatItPays)
{
    Game::UIUnlockIncreaseMoneyWindow* window = manager_->UnlockIncreaseMoneyWindow();
    manager_->ShowUnlockIncreaseMoneyWindow(BlurredStage(), 400);
    // Started before the driver gets the window, because the driver steps the swing only while one
    // is running.
    window->StartRouletteAnimation();
    driver_->roulette = window;
    driver_->rewardedReady = true;
    RunFrames(24);
    EXPECT_GT(window->RouletteCurrentAngle(), 4.5f) << "past the middle sector";
    EXPECT_TRUE(Matches("RouletteMidSwing"));
    window->StopRouletteAnimation();
    // The result is a factor, not an amount: 400 * 1.5 gives the 600 the window must show two
    // frames later.
    EXPECT_EQ(1.5f, window->GetRouletteResult(400));
    RunFrames(2);
    EXPECT_EQ("600", TextAt(*window, "Root/Amount/Value")->GetText());
    EXPECT_TRUE(Matches("RoulettePaid"));
}

TEST_F(MainUIPictureTest, TheUpgradeWindowShowsAPriceWithinReachWhiteAndOneBeyondItRed)
{
    Game::SaveDataModel record;
    record.PowerLevel = 1;
    // On the default price curve level 1 costs 102 and level 0 costs 100, so 101 pays for one and
    // not for the other.
    record.Money = 101;
    auto* locator = GameObject::Create("Locator")->AddComponent<Utilities::ServiceLocator>();
    // Emptied first, so that the record registered next is the one the shop finds.
    locator->Clear();
    locator->Register<Game::SaveDataModel>(&record);
    const auto table = engine::Resources::Load<Game::ReinforcementDataScriptableObject>("Tables/ReinforcementData");
    ASSERT_NE(nullptr, table);
    Game::UIReinforcementSelectWindow* window = manager_->ReinforcementSelectWindow();
    auto* shop = GameObject::Create("Shop")->AddComponent<Game::ReinforcementSelectManager>();
    shop->Initialize(manager_, table, window, AddBlur());
    manager_->SetMoneyDisplay(record.Money);
    OpenInAFrame(*shop, shop->CoOpenSelectWindow(camera_));
    // Until now the driver did not step this window; from here it gets the balance each frame.
    driver_->selectWindow = window;
    driver_->money = record.Money;
    RunFrames(6);
    EXPECT_TRUE(Matches("UpgradeWindowPrices"));
    // The locator was given the address of a local record, so it is emptied before that record
    // goes out of scope.
    locator->Clear();
}

TEST_F(MainUIPictureTest, AFailedLevelCanSayDontStop)
{
    // A seed whose first draw of the six texts is the fourth.
    unsigned seed = 1;
    for (;; ++seed) {
        engine::Random::InitState(seed);
        if (engine::Random::Range(0, 6) == 3) {
            break;
        }
    }
    // The search used up the first draw, so the seed is set again. Nothing between here and the
    // level's choice of text may draw a random number, or another text would appear.
    engine::Random::InitState(seed);
    manager_->SetCamera(camera_);
    const engine::RoutineHandle failed = engine::StartRoutine(*manager_, manager_->FailedLevel(55, true, 0));
    RunFrames(30);
    // One second in, the routine must still be running, so the text is on screen for the picture.
    EXPECT_TRUE(failed.IsRunning());
    EXPECT_EQ("Don\u2019t Stop!", manager_->UIToolContainer()->FailedLevelText55()->GetText());
    EXPECT_TRUE(Matches("FailedDontStop"));
}

} // namespace
