/*
 * Checks HiddenCommand, which listens to raycasts, turns each tap into a digit by its place in a 3
 * x 3 grid over the screen, and calls onMatch when the latest digits equal the password. It keeps
 * as many characters as the password has, and a new digit pushes out the oldest. Most tests call
 * Raycast directly with a press and then a release; the last one sends scripted touches through
 * the event system to show that they arrive the same way.
 */
#include "game/hypercasual/HiddenCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitTest.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/StandaloneInputModule.h"

using Vornik::HiddenCommand;

namespace {

class HiddenCommandTest : public kit_test::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // The thirds are 300 wide and 600 high.
        engine::DeviceInfo::Current().SetScreenSize(900, 1800);
    }

    HiddenCommand* Make(const std::string& password)
    {
        engine::GameObject* object = engine::GameObject::Create("Hidden");
        // Kept inactive until the password is set, so the command first becomes active with it in
        // place.
        object->SetActive(false);
        auto* command = object->AddComponent<HiddenCommand>();
        command->password = password;
        object->SetActive(true);
        command->onMatch = [this] { ++matches_; };
        return command;
    }

    // A press seen by one raycast, then its release by the next.
    static void Tap(HiddenCommand& command, engine::Vector2 position)
    {
        engine::PointerEventData pointer(nullptr);
        pointer.pressPosition = pointer.position = position;
        pointer.eligibleForClick = true;
        std::vector<engine::RaycastResult> results;
        command.Raycast(pointer, results);
        // The command only listens: it adds no hit of its own.
        EXPECT_TRUE(results.empty());
        // The release must be seen by a raycast too, or the next press would look like the same
        // one still held.
        pointer.eligibleForClick = false;
        command.Raycast(pointer, results);
    }

    int matches_ = 0;
};

} // namespace

TEST_F(HiddenCommandTest, TapsAppendTheDigitOfTheirThirdOfTheScreen)
{
    struct Case {
        engine::Vector2 position;
        std::string word;
    };
    // The grid gives digits 1 to 9, so this password never matches and only sets the word's length
    // to four.
    HiddenCommand* command = Make("0000");
    // Digits run left to right and from the bottom row up: (450, 900) is column 1, row 1, so 1 + 1
    // + 3 * 1 = 5. A position on a dividing line belongs to the higher third, so y = 1200 is row 2
    // and gives 7. At x = 900 or y = 1800 the tap is off the screen and leaves the word alone.
    for (const Case& c : {Case{{1, 1}, "***1"}, Case{{450, 900}, "**15"}, Case{{899, 1799}, "*159"},
                          Case{{900, 900}, "*159"}, Case{{450, 1800}, "*159"}, Case{{0, 1200}, "1597"}}) {
        Tap(*command, c.position);
        EXPECT_EQ(c.word, command->Word()) << c.position.x << ", " << c.position.y;
    }
}

TEST_F(HiddenCommandTest, TheCodeMatchesAtTheTapThatCompletesIt)
{
    HiddenCommand* command = Make("7139");
    const engine::Vector2 seven{10, 1790};
    const engine::Vector2 one{10, 10};
    const engine::Vector2 three{890, 10};
    const engine::Vector2 nine{890, 1790};
    for (const engine::Vector2& tap : {nine, seven, one, three}) {
        Tap(*command, tap);
    }
    // The word is 9713 here; the next 9 pushes out the leading one and leaves 7139.
    EXPECT_EQ(0, matches_);
    Tap(*command, nine);
    EXPECT_EQ(1, matches_);

    // A held press counts once.
    engine::PointerEventData held(nullptr);
    held.pressPosition = one;
    held.eligibleForClick = true;
    std::vector<engine::RaycastResult> results;
    command->Raycast(held, results);
    // Still the same press, so 7139 becomes 1391; counting it twice would give 3911.
    command->Raycast(held, results);
    EXPECT_EQ("1391", command->Word());
}

TEST_F(HiddenCommandTest, WithoutAPasswordOrAScreenNoTapCounts)
{
    HiddenCommand* unset = Make("");
    for (int i = 0; i < 9; ++i) {
        Tap(*unset, {450, 900});
    }
    EXPECT_EQ(0, matches_);

    HiddenCommand* command = Make("55");
    engine::DeviceInfo::Current().SetScreenSize(0, 1800);
    Tap(*command, {0, 0});
    // With no width no position is on the screen, so both placeholders stay.
    EXPECT_EQ("**", command->Word());
}

TEST_F(HiddenCommandTest, TheEventSystemsTapsReachItWhenEachIsHeldIntoTheNextFrame)
{
    engine::GameObject* events = engine::GameObject::Create("EventSystem");
    events->AddComponent<engine::EventSystem>();
    events->AddComponent<engine::StandaloneInputModule>();
    HiddenCommand* command = Make("7139");
    engine::ScriptedInput script;
    std::int64_t frame = engine::Time::FrameCount() + 1;
    for (const engine::Vector2 tap : {engine::Vector2{10, 1790}, {10, 10}, {890, 10}, {890, 1790}}) {
        script.Add(frame, 1, engine::TouchPhase::Began, tap);
        // Each touch begins in one frame and ends two later, and the next begins in the frame
        // after that.
        script.Add(frame + 2, 1, engine::TouchPhase::Ended, tap);
        frame += 3;
    }
    engine::Input::SetScript(script);
    // Four taps of three frames take twelve; the thirteenth runs after the last release.
    RunFrames(13);
    EXPECT_EQ("7139", command->Word());
    EXPECT_EQ(1, matches_);
}
