/*
 * Drives SoundManager against a silent audio output and WAV files written into a temporary assets
 * root. Time moves only when a test asks for it: output.Advance moves the mixer, ManualUpdate
 * steps the manager, and Step pairs the two in frames of 1/64 s. Clips load asynchronously, so a
 * test that needs one ready calls ManualStart, then LoadAll, and only then plays it. Results are
 * read from the channel states, the volumes of the AudioSource components and the captured log
 * errors.
 */
#include "game/hypercasual/SoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/TemporaryAssetsRoot.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavBytes.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneTest.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

using Vornik::SoundManager;

namespace {

// A clip's length is its sample count over this rate: 0.5 s is exactly 4000 samples, so lengths
// can be compared without a tolerance.
constexpr std::uint32_t kRate = 8000;
// A power of two, so adding up frames brings no rounding error: 16 frames are exactly 0.25 s.
constexpr float kFrame = 1.0f / 64.0f;

class SoundManagerTest : public scene_test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // The output is installed before the manager is created and stays until the scene has been
        // torn down.
        engine::AudioSystem::SetOutput(&output);
        WriteClip("Short", 0.25);
        WriteClip("Long", 2.0);
        WriteClip("Other", 1.0);
        manager = engine::GameObject::Create("Sound")->AddComponent<SoundManager>();
        manager->assetRootPath = "Sounds";
    }
    void TearDown() override
    {
        // The base teardown runs while the output is still installed. The pointer is cleared after
        // it because the output is a member and dies with the fixture.
        SceneTest::TearDown();
        engine::AudioSystem::SetOutput(nullptr);
    }

    // The files go below the folder that assetRootPath names, so tests use the bare clip name.
    // Every sample has the same value; 0.25 s gives 2000 of them.
    void WriteClip(const std::string& name, double seconds)
    {
        root.Write("Resources/Sounds/" + name + ".wav",
                   wavbytes::PcmWav(1, kRate, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * kRate), 8000)));
    }

    // Takes the finished loads, as the frame loop and the manager's owner do, until none is pending.
    void LoadAll(const std::vector<std::string>& names)
    {
        manager->Preload(names);
        // The limit uses the real clock, since loads finish in real time. A load that never ends
        // then fails the assertion below instead of hanging the run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (manager->IsAnyClipLoading(names) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine::Resources::PumpAsync();
            // A step of zero seconds lets the manager take finished loads without using up any
            // fade or delay.
            manager->ManualUpdate(0.0f);
        }
        // A fatal assertion in a helper returns from the helper only; the calling test still runs
        // on.
        ASSERT_FALSE(manager->IsAnyClipLoading(names));
    }

    // One frame: the mixer moves on with real time, then the manager is stepped.
    void Step(float seconds = kFrame)
    {
        // The mixer goes first so that a clip which ends in this frame can be seen by the
        // manager's step in the same frame.
        output.Advance(seconds);
        manager->ManualUpdate(seconds);
    }

    const SoundManager::Channel& Se(int index) const { return *manager->SeChannels()[static_cast<std::size_t>(index)]; }
    // The two music channels' objects come first.
    const engine::AudioSource* SeSource(int index) const
    {
        // Effect channel 0 is therefore child 2. The order of the children is checked by the first
        // test below.
        return manager->GetTransform()->GetChild(2 + index)->GetGameObject()->GetComponent<engine::AudioSource>();
    }
    const SoundManager::Channel& Bgm(int index) const { return *manager->BgmChannels()[static_cast<std::size_t>(index)]; }

    engine::AudioOutput output{engine::AudioOutput::Kind::Silent};
    TemporaryAssetsRoot root{std::filesystem::path(PENMARROW_TESTS_DIR) / "game/hypercasual/fixtures/SoundManager"};
    // The game object owns the component. After a test destroys that object, the pointer must be
    // set again before it is used.
    SoundManager* manager = nullptr;
};

} // namespace

TEST_F(SoundManagerTest, StartMakesNamedChannelObjectsAndDestructionTakesThemAndTheInstance)
{
    // Set before ManualStart, which makes the channel objects; three effect channels and two music
    // channels give the five names below.
    manager->seChannelCount = 3;
    manager->ManualStart();
    EXPECT_EQ(manager, SoundManager::Instance());
    std::vector<std::string> names;
    for (int i = 0; i < manager->GetTransform()->ChildCount(); ++i) {
        names.push_back(manager->GetTransform()->GetChild(i)->GetGameObject()->Name());
    }
    EXPECT_EQ((std::vector<std::string>{"BgmChannel0", "BgmChannel1", "SeChannel0", "SeChannel1", "SeChannel2"}),
              names);

    engine::DestroyImmediate(manager->GetGameObject());
    EXPECT_EQ(nullptr, SoundManager::Instance());
}

TEST_F(SoundManagerTest, PlayBeforeStartOrWhenSilentGetsNoChannel)
{
    // Before ManualStart there is no channel to hand out, so the call returns kNoChannel.
    EXPECT_EQ(SoundManager::kNoChannel, manager->PlaySe("Short"));
    manager->ManualStart();
    LoadAll({"Short"});
    // The three levels add up in decibels, and a sum of -80 or less counts as silent. So -40 - 20
    // - 20 = -80 is refused, while 10 + 0 - 85 = -75 still plays although the sound's own level is
    // below -80.
    const struct {
        float master;
        float se;
        float volume;
        bool silent;
    } cases[] = {{0, 0, -80, true}, {0, 0, -79.9f, false}, {-40, -20, -20, true}, {10, 0, -85, false},
                 {-std::numeric_limits<float>::infinity(), 0, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.master << " + " << c.se << " + " << c.volume);
        manager->SetMasterVolume(c.master);
        manager->SetSeVolume(c.se);
        const int channel = manager->PlaySe("Short", c.volume);
        EXPECT_EQ(c.silent, channel == SoundManager::kNoChannel);
        // Gives the channels back, so that a refusal in a later case can come only from its level.
        manager->StopAllSe();
    }
}

TEST_F(SoundManagerTest, AFullSetOfChannelsGivesUpTheOneEndingFirstButNeverALoopingOne)
{
    manager->ManualStart();
    LoadAll({"Short", "Long", "Other"});
    // Four plays fill the set. The last argument keeps a repeated name from taking over its own
    // channel, without which the three "Long" plays would not spread out. Channel 2 has 0.25 s
    // left and the others 2 s, so it is the one given up.
    for (int i = 0; i < 4; ++i) {
        manager->PlaySe(i == 2 ? "Short" : "Long", 0, false, false);
    }
    EXPECT_EQ(2, manager->PlaySe("Other", 0, false, false));
    EXPECT_EQ("Other", Se(2).ClipName());

    manager->StopAllSe();
    // With every channel looping, none has an end to compare, so the new sound is refused and the
    // four loops play on.
    for (int i = 0; i < 4; ++i) {
        manager->PlaySe("Long", 0, true, false);
    }
    EXPECT_EQ(SoundManager::kNoChannel, manager->PlaySe("Other", 0, false, false));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ("Long", Se(i).ClipName());
        EXPECT_TRUE(Se(i).Playing);
    }
}

TEST_F(SoundManagerTest, ASoundStillLoadingIsTheFirstToBeCut)
{
    manager->ManualStart();
    LoadAll({"Long", "Other"});
    for (int i = 0; i < 3; ++i) {
        manager->PlaySe("Long", 0, false, false);
    }
    // "Short" was not preloaded, so it holds channel 3 while its load is pending. No step or pump
    // follows, which keeps it pending for the next play.
    manager->PlaySe("Short", 0, false, false);
    ASSERT_TRUE(manager->IsClipLoading("Short"));
    EXPECT_EQ(3, manager->PlaySe("Other", 0, false, false));
}

TEST_F(SoundManagerTest, StopSameReusesTheChannelOfThatNameOverAnEarlierFreeOne)
{
    manager->ManualStart();
    LoadAll({"Short", "Long"});
    // Both rounds build the same layout: "Long" on channels 0 and 1, "Short" on 2, then channel 0
    // freed. Only the stop-same argument differs, and it moves the answer from channel 0 to
    // channel 2.
    for (const bool stopSame : {true, false}) {
        SCOPED_TRACE(stopSame ? "stop same" : "keep same");
        manager->StopAllSe();
        for (int i = 0; i < 3; ++i) {
            manager->PlaySe(i == 2 ? "Short" : "Long", 0, false, false);
        }
        manager->StopSe(0);
        // A stopped channel stays busy until the next step, so this step is what really frees
        // channel 0.
        Step();
        ASSERT_FALSE(Se(0).Busy());
        EXPECT_EQ(stopSame ? 2 : 0, manager->PlaySe("Short", 0, false, stopSame));
    }
}

TEST_F(SoundManagerTest, AStopWithoutFadeOrWithoutRoomToFadeEndsAtTheNextStep)
{
    manager->ManualStart();
    LoadAll({"Long"});
    // Lifts the sum for the -85 sounds to -75, above the silence limit; otherwise they would get
    // no channel and there would be nothing to stop.
    manager->SetSeVolume(10.0f);
    const struct {
        const char* what;
        float volume;
        float fade;
    } cases[] = {{"no fade", 0, 0}, {"level at silence already", -85, 1}, {"level below silence", -85, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int channel = manager->PlaySe("Long", c.volume);
        ASSERT_GE(channel, 0);
        manager->StopSe(channel, c.fade);
        EXPECT_TRUE(Se(channel).Busy()) << "not during the call";
        // Zero seconds pass and the mixer is not advanced, so the channel is freed by the stop
        // itself and not by the clip running out. The one-second fade has no room either, as -85
        // is already below the -80 where fades end.
        manager->ManualUpdate(0.0f);
        EXPECT_FALSE(Se(channel).Busy());
        EXPECT_EQ(std::nullopt, Se(channel).ClipName());
    }
}

TEST_F(SoundManagerTest, FadesRunOnTheStepsWhileTheTimeScaleIsZero)
{
    manager->ManualStart();
    LoadAll({"Long"});
    engine::FrameLoop loop;
    // With the scale at zero, scaled frame time would freeze every fade, so only a manager fed
    // with unscaled time can pass.
    engine::Time::SetTimeScale(0.0f);
    // As the hub steps it: the unscaled frame time.
    loop.UpdateHook().Subscribe([this] { Step(engine::Time::UnscaledDeltaTime()); });
    double now = 0.0;
    const auto runFor = [&](double seconds) {
        // Rounds to whole frames: 0.25 s is 16 frames and 0.5 s is 32.
        for (int frame = 0; frame < static_cast<int>(std::lround(seconds / kFrame)); ++frame) {
            now += kFrame;
            loop.RunFrame(kFrame, now);
        }
    };
    // A fade-in is linear in decibels and starts at -80. Half of the 0.5 s fade to 0 gives -40,
    // and half of the way to -20 is -80 + 60 / 2 = -50.
    const struct {
        float volume;
        float afterQuarter;
    } fadeIns[] = {{0.0f, -40.0f}, {-20.0f, -50.0f}};
    for (const auto& c : fadeIns) {
        SCOPED_TRACE(testing::Message() << "fade-in to " << c.volume << " dB");
        const int channel = manager->PlaySe("Long", c.volume, true, true, 1.0f, 0.0f, 0.5f);
        runFor(0.25);
        EXPECT_NEAR(c.afterQuarter, Se(channel).Volume, 1e-3);
        runFor(0.5);
        EXPECT_FLOAT_EQ(c.volume, Se(channel).Volume) << "holds at the requested level";
        const engine::AudioSource* source = SeSource(channel);
        EXPECT_NEAR(SoundManager::FromDecibel(c.volume), source->Volume(), 1e-5);

        manager->StopSe(channel, 1.0f);
        runFor(0.5);
        // The fade-out falls in a straight line to -80 over one second. Half way from 0 that is
        // -40, and from -20 it is -50.
        EXPECT_NEAR(c.volume - (c.volume + 80.0f) / 2.0f, Se(channel).Volume, 1e-3);
        EXPECT_TRUE(Se(channel).Playing);
        runFor(0.5);
        EXPECT_FALSE(Se(channel).Busy());
    }
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(SoundManagerTest, MuteSilencesPlayingChannelsAtTheNextStep)
{
    manager->ManualStart();
    LoadAll({"Long"});
    // Looping, so that the clip cannot end by itself and the last check sees only the effect of
    // the mute.
    const int channel = manager->PlaySe("Long", -10.0f, true);
    Step();
    const engine::AudioSource* source = SeSource(channel);
    EXPECT_NEAR(SoundManager::FromDecibel(-10.0f), source->Volume(), 1e-6);
    manager->SetMasterVolume(-std::numeric_limits<float>::infinity());
    Step();
    // Minus infinity converts to a gain of exactly 0. The sound keeps its channel and plays on
    // unheard, while a play requested at that level would be refused.
    EXPECT_EQ(0.0f, source->Volume());
    EXPECT_TRUE(Se(channel).Playing);
}

TEST_F(SoundManagerTest, ANonLoopingSoundFreesItsChannelWhenItEnds)
{
    manager->ManualStart();
    LoadAll({"Short"});
    const int channel = manager->PlaySe("Short");
    // The clip lasts 0.25 s, which is 16 frames, so it must still be playing after 15.
    for (int frame = 0; frame < 15; ++frame) {
        Step();
        ASSERT_TRUE(Se(channel).Playing) << "frame " << frame;
    }
    Step();
    // The 16th step reaches the end of the clip; this further one leaves the manager room to
    // notice it.
    Step();
    EXPECT_FALSE(Se(channel).Busy());
}

TEST_F(SoundManagerTest, ADelayedPlayWaitsItsDelayInSteps)
{
    manager->ManualStart();
    LoadAll({"Long"});
    const int channel = manager->PlaySe("Long", 0, false, true, 1.0f, 0.1f);
    EXPECT_TRUE(Se(channel).Busy());
    // A delay of 0.1 s is 6.4 frames. Six steps make 0.094 s and seven make 0.109 s, so it runs
    // out within the seventh step and the sound starts on the eighth.
    for (int frame = 0; frame < 7; ++frame) {
        Step();
        ASSERT_FALSE(Se(channel).Playing) << "frame " << frame;
    }
    Step();
    EXPECT_TRUE(Se(channel).Playing);
}

namespace {

// Matches only the end of each error, so whatever stands before the last colon does not matter.
// The count lets the test tell one report from several.
long Reports(const engine::test::LogCapture& log, const std::string& text)
{
    return std::count_if(log.errors.begin(), log.errors.end(),
                         [&text](const std::string& error) { return error.ends_with(": " + text); });
}

} // namespace

TEST_F(SoundManagerTest, AClipThatCannotLoadFailsOnceAndLaterPlaysGetAChannelAndNoSound)
{
    manager->ManualStart();
    // One name has no asset at all, and the other leads to an asset of the wrong type. Both must
    // end in the same state but with their own error.
    const struct {
        const char* name;
        const char* error;
    } cases[] = {{"Missing", "can't load asset name=Missing"},
                 {"Notes", "the asset is not AudioClip type=engine::TextAsset"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::test::LogCapture log;
        const int channel = manager->PlaySe(c.name);
        // The load fails later than the call, so the play still gets a channel, which is freed
        // once the failure is taken.
        ASSERT_GE(channel, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (manager->IsClipLoading(c.name) && std::chrono::steady_clock::now() < deadline) {
            engine::Resources::PumpAsync();
            Step();
        }
        EXPECT_FALSE(Se(channel).Busy());
        EXPECT_FALSE(Se(channel).Playing);
        EXPECT_EQ(1, Reports(log, c.error));

        // The failure is remembered: the second play gets a channel but no sound, and the count of
        // reports stays at one.
        const int again = manager->PlaySe(c.name);
        EXPECT_GE(again, 0);
        Step();
        EXPECT_FALSE(Se(again).Playing);
        EXPECT_EQ(1, Reports(log, c.error)) << "reported once";
    }
}

TEST_F(SoundManagerTest, TheCacheUnloadsTheOldestUnheldClipOnceItHoldsMoreThanItsSize)
{
    std::vector<std::string> names;
    // One clip more than the 32 that the cache keeps.
    for (int i = 0; i < 33; ++i) {
        names.push_back("Clip" + std::to_string(i));
        WriteClip(names.back(), 0.5);
    }
    // Each round needs an empty cache. The fixture's pointer moves to the new manager, so the
    // helpers and checks follow it.
    const auto freshManager = [this] {
        manager = engine::GameObject::Create("Sound")->AddComponent<SoundManager>();
        manager->assetRootPath = "Sounds";
        manager->ManualStart();
    };

    freshManager();
    manager->Preload(names);
    // No finished load has been pumped, so all 33 are still pending and none may be unloaded, even
    // over the limit.
    manager->ManualUpdate(0.0f);
    EXPECT_EQ(33, manager->Clips()->Count()) << "clips still loading stay";
    engine::DestroyImmediate(manager->GetGameObject());

    const struct {
        const char* what;
        bool holdOldest;
        bool requestOldestAgain;
        const char* unloaded;
    } cases[] = {{"nothing held", false, false, "Clip0"},
                 {"the oldest playing", true, false, "Clip1"},
                 {"the oldest requested again", false, true, "Clip1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Held by the resource cache, every load completes at once and the next step sees all.
        std::vector<std::shared_ptr<engine::Object>> cached;
        for (const std::string& name : names) {
            cached.push_back(engine::Resources::Load("Sounds/" + name, engine::AssetType::Of<engine::Object>()));
        }
        freshManager();
        if (c.holdOldest) {
            // Played before the preload, so "Clip0" is still the oldest by request and only its
            // being in use saves it. The next oldest goes instead.
            manager->PlaySe("Clip0", 0, true);
        }
        manager->Preload(names);
        if (c.requestOldestAgain) {
            // A new request makes "Clip0" the most recent, which leaves "Clip1" as the oldest.
            manager->Preload("Clip0");
        }
        manager->ManualUpdate(0.0f);
        EXPECT_EQ(32, manager->Clips()->Count());
        // A clip that is no longer cached reports a length of 0.
        EXPECT_EQ(0.0f, manager->Clips()->GetClipLength(c.unloaded));
        for (const std::string& name : names) {
            if (name != c.unloaded) {
                EXPECT_EQ(0.5f, manager->Clips()->GetClipLength(name)) << name;
            }
        }
        engine::DestroyImmediate(manager->GetGameObject());
    }
}

TEST_F(SoundManagerTest, BgmCrossFadesWithOverlapAndIgnoresTheSameName)
{
    manager->ManualStart();
    LoadAll({"Long", "Other"});
    manager->PlayBgm("Long");
    EXPECT_EQ("Long", manager->BgmName());
    EXPECT_TRUE(manager->BgmPlaying());
    EXPECT_TRUE(manager->BgmLooping());
    const bool wasOnChannelZero = Bgm(0).Playing;

    manager->PlayBgm("Long");
    EXPECT_EQ(wasOnChannelZero, Bgm(0).Playing) << "the same name changes nothing";
    EXPECT_FALSE(Bgm(1).Busy());

    // The old music fades out over 1 s and the new one may overlap its last 0.25 s, so it starts
    // 0.75 s after the request. That is 48 frames, and the start shows on the 49th step.
    manager->PlayBgm("Other", 0, true, 1.0f, 0.0f, 0.25f);
    EXPECT_EQ("Other", manager->BgmName());
    for (int frame = 0; frame < 48; ++frame) {
        Step();
        ASSERT_FALSE(Bgm(1).Playing) << "frame " << frame;
    }
    Step();
    EXPECT_TRUE(Bgm(1).Playing) << "0.75 s after the request";
    EXPECT_TRUE(Bgm(0).Playing) << "the old one is still fading";
    // Brings the total to 65 steps, just past the one-second fade-out.
    for (int frame = 0; frame < 16; ++frame) {
        Step();
    }
    EXPECT_FALSE(Bgm(0).Busy());
    EXPECT_TRUE(Bgm(1).Playing);
}

TEST_F(SoundManagerTest, AReservedBgmStartsAfterTheCurrentOneEnds)
{
    manager->ManualStart();
    LoadAll({"Short", "Long"});
    manager->PlayBgm("Short", 0, false);
    manager->ReserveBgm("Long", 0, true, 0.5f);
    // The reserved name is reported at once, although the first music is still the one playing.
    EXPECT_EQ("Long", manager->BgmName());
    EXPECT_TRUE(Bgm(0).Playing);
    int frames = 0;
    // "Short" does not loop and lasts 16 frames, so the reserved music may start from then on,
    // with up to three steps of slack. The limit of 64 stops the loop if it never starts.
    while (!Bgm(1).Playing && frames < 64) {
        Step();
        ++frames;
    }
    EXPECT_FALSE(Bgm(0).Busy());
    EXPECT_TRUE(Bgm(1).Playing);
    EXPECT_GE(frames, 16);
    EXPECT_LE(frames, 19);
    // A 0.5 s fade-in climbs 80 dB in 32 frames, or 2.5 dB a step, so a level under -60 shows that
    // the fade has only just begun.
    EXPECT_LT(Bgm(1).Volume, -60.0f) << "with its own fade-in";
}

TEST_F(SoundManagerTest, DecibelConversions)
{
    // Zero and negative gains give the lowest finite float instead of minus infinity or NaN.
    EXPECT_EQ(-3.4028235e38f, SoundManager::ToDecibel(0.0f));
    EXPECT_EQ(-3.4028235e38f, SoundManager::ToDecibel(-1.0f));
    EXPECT_FLOAT_EQ(-20.0f, SoundManager::ToDecibel(0.1f));
    // The gain is 10^(dB / 20), so -80 gives 10^-4 and -10 gives 10^-0.5, about 0.316.
    EXPECT_FLOAT_EQ(0.0001f, SoundManager::FromDecibel(-80.0f));
    EXPECT_NEAR(0.316228f, SoundManager::FromDecibel(-10.0f), 1e-6);
    EXPECT_EQ(0.0f, SoundManager::FromDecibel(-std::numeric_limits<float>::infinity()));
}
