#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/app/InputScript.h"
#include "engine/app/ProjectSettings.h"
#include "engine/core/FindObjects.h"
#include "engine/platform/TemporaryDirectory.h"
#include "engine/render/Image.h"
#include "engine/render/PictureTest.h"
#include "engine/render/RenderSceneTest.h"
#include "engine/time/Time.h"
#include "game/flow/Main.h"
#include "game/progression/UIMoneyDisplay.h"
#include "game/progression/UISelectResourceItemButton.h"

namespace {

using Game::Main;

// The game itself, run headless in this process from a fresh data folder on seed 1 as
// `penmarrow --headless` runs it, and pictured at its last frame. The application stays until
// the test ends, so its clock can be read afterwards.
class GamePictureTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        application_.reset();
        engine::test::DestroyAllSceneObjects();
    }

    // Plays `frames` frames of the fixture's touches, with the further options given.
    engine::Image Play(int frames, const std::string& fixture, std::vector<std::string> options = {})
    {
        const std::string shot = (data_.Path() / "shot.png").string();
        const std::string input = std::string(PENMARROW_TESTS_DIR "/game/flow/fixtures/") + fixture;
        options.insert(options.end(), {"--headless", "--seed", "1", "--frames", std::to_string(frames), "--data-dir",
                                       data_.Path().string(), "--input", input, "--screenshot", shot});
        application_ = std::make_unique<engine::Application>(engine::CommandLine::Parse(options),
                                                             engine::InputScript::Load(input));
        engine::ProjectSettings::LoadAndApply();
        engine::Application::LoadMainScene();
        std::ostringstream out;
        application_->Run(out);
        return engine::Image::ReadPng(shot);
    }

    static ::testing::AssertionResult Matches(const engine::Image& picture, const std::string& name)
    {
        return engine::test::MatchesReferencePicture(picture, "game/flow/references", name);
    }

    static Main* TheMain() { return engine::FindFirstObjectByType<Main>(); }

    TemporaryDirectory data_;
    std::unique_ptr<engine::Application> application_;
};

TEST_F(GamePictureTest, AStrokeHeldMidwayShowsItsLineOverTheFightWhileTimeStandsStill)
{
    const engine::Image picture = Play(64, "held_stroke.json");
    ASSERT_EQ(720, picture.Width());
    ASSERT_EQ(1280, picture.Height());
    ASSERT_NE(nullptr, TheMain());
    EXPECT_EQ(Main::GameState::Playing, TheMain()->CurrentState());
    EXPECT_EQ(0.0f, engine::Time::TimeScale());
    EXPECT_TRUE(Matches(picture, "FightWithAHeldStroke"));
}

TEST_F(GamePictureTest, ATapOnTheWeaponButtonOpensTheWeaponWindowOverThePausedFight)
{
    // The window's backdrop is the fight captured and blurred in the frames after the tap.
    const engine::Image picture = Play(64, "weapon_button_tap.json", {"--render-every-frame"});
    ASSERT_NE(nullptr, TheMain());
    EXPECT_EQ(Main::GameState::Playing, TheMain()->CurrentState());
    // Shown, the window's buttons are active: one a weapon of the catalogue.
    EXPECT_EQ(4u, engine::FindObjectsByType<Game::UISelectResourceItemButton>().size());
    EXPECT_TRUE(Matches(picture, "WeaponWindowOverTheFight"));
}

TEST_F(GamePictureTest, ClearingTheFirstLevelShowsTheBannerTheResultCameraAndTheMoneyCountingUpAsCoinsArrive)
{
    const engine::Image picture = Play(360, "opening_strokes.json");
    ASSERT_NE(nullptr, TheMain());
    EXPECT_EQ(Main::GameState::Completed, TheMain()->CurrentState());
    const auto* money = engine::FindFirstObjectByType<Game::UIMoneyDisplay>();
    ASSERT_NE(nullptr, money);
    EXPECT_TRUE(money->IsCountingUp());
    EXPECT_GT(money->DisplayMoney(), 0);
    EXPECT_TRUE(Matches(picture, "FirstLevelClearedWithCoinsArriving"));
}

} // namespace
