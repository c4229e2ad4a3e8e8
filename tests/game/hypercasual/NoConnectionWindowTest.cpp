/*
 * Tests the window shown while the device is offline, first as part of the hub and then on its
 * own. In the hub test a coroutine that wants an interstitial is held up by the window until the
 * connection returns. The other tests start a window by hand, switch reachability or language in
 * the shared DeviceInfo, and look at its text, visibility and log lines. The static version number
 * parser is checked last and needs no window.
 */
#include "game/hypercasual/NoConnectionWindow.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "HubTest.h"
#include "TextLayout.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

using Vornik::NoConnectionWindow;

namespace {

class NoConnectionWindowTest : public kit_test::HubTest {
protected:
    static void SetReachable(bool reachable) { engine::DeviceInfo::Current().SetInternetReachable(reachable); }

    static NoConnectionWindow* MakeWindow(std::int32_t tolerance)
    {
        NoConnectionWindow* window = NoConnectionWindow::Instantiate(nullptr);
        window->ManualStart(tolerance);
        return window;
    }

    static std::string Message(const NoConnectionWindow& window) { return window.text.Get()->GetText(); }
};

// Collects the plain messages logged while it lives.
class MessageLog {
public:
    // The callback keeps a pointer to this object, so the object has to stay where it is until the
    // destructor unsubscribes it.
    MessageLog()
    {
        token_ = engine::Log::MessageReceived().Subscribe(
            [this](const std::string& text, const std::string&, engine::LogType) { messages.push_back(text); });
    }
    ~MessageLog() { engine::Log::MessageReceived().Unsubscribe(token_); }

    std::vector<std::string> messages;

private:
    engine::Log::MessageEvent::Token token_ = 0;
};

} // namespace

TEST_F(NoConnectionWindowTest, OfflinePastTheToleranceTheInterstitialWaitsForTheWindowUntilTheConnectionReturns)
{
    SystemService* hub = Start();
    hub->InitNoConnectionWindow(10);
    RunFrame();
    EXPECT_FALSE(hub->canvas->Enabled());
    SetReachable(false);
    // These frames have to take the offline time past the tolerance of 10, or the window would not
    // open for the request below.
    RunFrames(120);

    bool ended = false;
    // StartTracked sets the flag by reference once the coroutine ends, so the flag must outlive
    // the coroutine.
    StartTracked(*hub, hub->CoTryShowInterstitial(5.0f, std::nullopt), ended);
    RunFrames(30);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(hub->canvas->Enabled());

    SetReachable(true);
    // One check interval, then the shrink.
    ASSERT_TRUE(RunUntil([&] { return !hub->canvas->Enabled() || hub->AdPlaying(); }, 20));
    // The request itself finishes only after the window has gone, hence a second and longer wait.
    EXPECT_TRUE(RunUntil([&] { return ended; }, 100));
}

TEST_F(NoConnectionWindowTest, OnlineATryShowsNothingAndLogsNothingWhateverTheOfflineTime)
{
    NoConnectionWindow* window = MakeWindow(1);
    SetReachable(false);
    // Offline time grows through ManualUpdate alone: one call with 5 seconds gives 5, well over
    // the tolerance of 1.
    window->ManualUpdate(5.0f);
    ASSERT_FLOAT_EQ(5.0f, window->Disconnection());
    SetReachable(true);
    // Created after the setup, so it holds only what the calls to TryShow log.
    MessageLog log;
    EXPECT_FALSE(window->TryShow());
    EXPECT_FALSE(window->Visible());
    EXPECT_TRUE(log.messages.empty());

    SetReachable(false);
    // No update ran in between, so the 5 seconds still stand. The same call now succeeds because
    // reachability is the one thing that changed, and it logs the offline time against the
    // tolerance.
    EXPECT_TRUE(window->TryShow());
    EXPECT_EQ(std::vector<std::string>{"CheckConnection : 5 <> 1"}, log.messages);
    EXPECT_TRUE(window->Visible());
}

TEST_F(NoConnectionWindowTest, TheMessageFollowsTheSystemLanguage)
{
    struct Case {
        const char* language;
        std::string text;
    };
    const std::string chinese = "读取数据失败\n请检查您的网络连接状态";
    const std::string japanese = "データを読み込めません\n接続を確認してください";
    const std::string english = "Can't load data\nCheck your connection";
    NoConnectionWindow* window = MakeWindow(0);
    for (const Case& c : {Case{"Chinese", chinese}, Case{"ChineseSimplified", chinese}, Case{"Japanese", japanese},
                          Case{"ChineseTraditional", english}, Case{"English", english}, Case{"", english}}) {
        engine::DeviceInfo::Current().SetSystemLanguage(c.language);
        // The window is not hidden between cases, so Show has to pick the message anew on each
        // call. Traditional Chinese and an empty language name fall back to English.
        window->Show();
        EXPECT_EQ(c.text, Message(*window)) << c.language;
    }
}

TEST_F(NoConnectionWindowTest, TheJapaneseMessageDrawsEveryCharacterFromTheBakedGlyphs)
{
    NoConnectionWindow* window = MakeWindow(0);
    engine::DeviceInfo::Current().SetSystemLanguage("Japanese");
    window->Show();
    // The line feed breaks the line and has no glyph to ask the font for.
    const engine::TextGenerator::Result layout = kit_test::LayoutOf(*window->text.Get());
    EXPECT_EQ(2, layout.lineCount);
    // Both lines of the message have 11 characters, which makes 22 without the line feed.
    ASSERT_EQ(22u, layout.glyphs.size());
    for (const engine::TextGenerator::PlacedGlyph& placed : layout.glyphs) {
        EXPECT_FALSE(placed.glyph.replacement) << static_cast<std::uint32_t>(placed.codePoint);
        EXPECT_EQ(1, placed.glyph.face) << static_cast<std::uint32_t>(placed.codePoint);
    }
}

TEST_F(NoConnectionWindowTest, VersionNumbersReadUpToThreeDigitRunsAndWrapPast32Bits)
{
    struct Case {
        const char* text;
        std::optional<std::int32_t> major, minor, patch;
    };
    // Any other characters separate the runs, so "v12-rc7" gives 12 and 7. A missing run leaves
    // its number empty instead of 0. 4294967297 is 2^32 + 1 and wraps to 1.
    for (const Case& c : {Case{"1.2.3", 1, 2, 3}, Case{"4.10", 4, 10, std::nullopt},
                          Case{"v12-rc7", 12, 7, std::nullopt}, Case{"", std::nullopt, std::nullopt, std::nullopt},
                          Case{"4294967297.0", 1, 0, std::nullopt}}) {
        std::optional<std::int32_t> major, minor, patch;
        NoConnectionWindow::ExtractVersionNumber(c.text, major, minor, patch);
        EXPECT_EQ(c.major, major) << c.text;
        EXPECT_EQ(c.minor, minor) << c.text;
        EXPECT_EQ(c.patch, patch) << c.text;
    }
    std::optional<std::int32_t> number;
    // The search starts at index 1, skips the "b", reads 12 from indexes 2 and 3, and returns 4,
    // the index just after the run.
    EXPECT_EQ(4, NoConnectionWindow::ExtractNumber(number, "ab12.5", 1));
    EXPECT_EQ(12, number);
}
