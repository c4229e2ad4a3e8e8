/*
 * Checks audio sources as components in a scene: how playback follows real time, enabling,
 * destruction and a change of output. The fixture installs a silent output in AudioSystem, and
 * sources take their voices from its mixer. Sound moves on only when a test calls Advance,
 * directly or from a frame loop's update hook, so positions can be predicted exactly. The voice
 * count shows when a source acquires and releases its voice.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/TestClip.h"
#include "engine/core/CreationBatch.h"
#include "engine/core/SceneTest.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <memory>

using engine::AudioOutput;
using engine::AudioSource;
using engine::AudioSystem;
using engine::GameObject;

namespace {

class AudioSourceTest : public scene_test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        AudioSystem::SetOutput(&output);
    }
    void TearDown() override
    {
        // The base tears down while the output is still installed. Detaching comes next, before
        // the fixture's output is destroyed, so AudioSystem is not left with a dangling pointer.
        SceneTest::TearDown();
        AudioSystem::SetOutput(nullptr);
    }

    // The returned pointer is owned by its game object and is valid until the source or that
    // object is destroyed.
    static AudioSource* SourceWithHalfSecondClip()
    {
        auto* source = GameObject::Create("Source")->AddComponent<AudioSource>();
        source->SetClip(MakeConstantClip(48000, 0.5, 1000));
        return source;
    }

    // Counts the fixture's own output, even while another one is installed.
    int Voices() { return output.Mixer().VoiceCount(); }

    AudioOutput output{AudioOutput::Kind::Silent};
};

} // namespace

TEST_F(AudioSourceTest, PlaysOnceForTheClipLengthOfRealTimeWhateverTheTimeScale)
{
    const struct {
        float timeScale;
        float pitch;
        // The frame on which the clip ends: 0.5 seconds at 64 frames a second is 32, and pitch 2
        // halves it to 16. The time scale leaves it unchanged.
        int framesPlaying;
    } cases[] = {{1.0f, 1.0f, 32}, {0.0f, 1.0f, 32}, {1.0f, 2.0f, 16}, {0.0f, 2.0f, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << ", pitch " << c.pitch);
        engine::FrameLoop loop;
        engine::Time::SetTimeScale(c.timeScale);
        // As the application does: the output moves on with real time.
        loop.UpdateHook().Subscribe([this] { output.Advance(engine::Time::UnscaledDeltaTime()); });
        AudioSource* source = SourceWithHalfSecondClip();
        source->SetPitch(c.pitch);
        source->Play();

        // A power of two is exact in binary, so 32 frames add up to exactly 0.5 and rounding
        // cannot shift the end by a frame.
        const double frameTime = 1.0 / 64.0;
        for (int frame = 1; frame < c.framesPlaying; ++frame) {
            loop.RunFrame(frameTime, frame * frameTime);
            ASSERT_TRUE(source->IsPlaying()) << "frame " << frame;
            ASSERT_NEAR(frame * frameTime * c.pitch, source->Time(), 1e-5);
        }
        loop.RunFrame(frameTime, c.framesPlaying * frameTime);
        EXPECT_FALSE(source->IsPlaying());
        // A source that has finished reports position 0, not the clip's length.
        EXPECT_EQ(0.0f, source->Time());
        engine::DestroyImmediate(source->GetGameObject());
    }
}

TEST_F(AudioSourceTest, PauseHoldsThePlayPosition)
{
    AudioSource* source = SourceWithHalfSecondClip();
    source->Play();
    output.Advance(0.2);
    source->Pause();
    // Longer than the whole clip, so a pause that let time through would run it out.
    output.Advance(1.0);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_NEAR(0.2f, source->Time(), 1e-6);

    source->UnPause();
    // Resuming from 0.2 leaves 0.3 seconds: 0.29 is just short of the end, and 0.02 more passes
    // it.
    output.Advance(0.29);
    EXPECT_TRUE(source->IsPlaying());
    output.Advance(0.02);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, LoopingSourceKeepsPlayingAndWrapsItsPosition)
{
    AudioSource* source = SourceWithHalfSecondClip();
    source->SetLoop(true);
    source->Play();
    // Four full passes of 0.5 seconds and 0.25 into the fifth.
    output.Advance(2.25);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(0.25f, source->Time(), 1e-5);
}

TEST_F(AudioSourceTest, HoldsAVoiceFromFirstUseUntilDestroyed)
{
    auto* idle = GameObject::Create("Idle")->AddComponent<AudioSource>();
    EXPECT_EQ(0, Voices());
    // Adding the component takes no voice, but the first setting does, even without a clip.
    idle->SetVolume(0.5f);
    EXPECT_EQ(1, Voices());

    AudioSource* playing = SourceWithHalfSecondClip();
    playing->Play();
    EXPECT_EQ(2, Voices());

    // Destroy waits for the end of the frame, so the voice is still held until then, whereas
    // DestroyImmediate below frees it at once.
    engine::Destroy(playing);
    EXPECT_EQ(2, Voices());
    engine::Lifecycle::EndOfFrame();
    EXPECT_EQ(1, Voices());

    engine::DestroyImmediate(idle->GetGameObject());
    EXPECT_EQ(0, Voices());
}

TEST_F(AudioSourceTest, DisablingStopsItAndADisabledSourceDoesNotPlay)
{
    AudioSource* source = SourceWithHalfSecondClip();
    source->Play();
    output.Advance(0.1);
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    // Disabling rewinds as well as stops, unlike Pause, which keeps the position.
    EXPECT_EQ(0.0f, source->Time());

    source->Play();
    source->PlayOneShot(source->Clip());
    EXPECT_FALSE(source->IsPlaying());
    // The calls made while disabled are dropped, not saved up for the next enable.
    source->SetEnabled(true);
    EXPECT_FALSE(source->IsPlaying());

    // The source itself is enabled again here, so this shows that an inactive game object alone
    // also prevents playing.
    source->GetGameObject()->SetActive(false);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlaysOnAwakeAndOnEachEnableOnlyWhenAskedTo)
{
    for (const bool playOnAwake : {false, true}) {
        SCOPED_TRACE(playOnAwake ? "play on awake" : "by default");
        AudioSource* source = nullptr;
        {
            // Play on awake has to be set before the source awakes. The batch holds that back
            // until its scope ends, which is why IsPlaying is read only after the block.
            const engine::CreationBatch batch;
            source = SourceWithHalfSecondClip();
            if (playOnAwake) {
                source->SetPlayOnAwake(true);
            }
        }
        EXPECT_EQ(playOnAwake, source->IsPlaying());
        source->SetEnabled(false);
        source->SetEnabled(true);
        EXPECT_EQ(playOnAwake, source->IsPlaying());
        engine::DestroyImmediate(source->GetGameObject());
    }
}

TEST_F(AudioSourceTest, ANewOutputTakesOverEveryVoiceWithItsSettingsAndTheListener)
{
    AudioSource* source = SourceWithHalfSecondClip();
    source->SetVolume(0.25f);
    source->SetPitch(1.5f);
    source->SetLoop(true);
    source->SetMute(true);
    source->Play();
    engine::AudioListener::SetVolume(0.5f);

    auto replacement = std::make_unique<AudioOutput>(AudioOutput::Kind::Silent);
    // Settings and listener volume move to the new output, but playback does not: the source is
    // stopped and must be played again.
    AudioSystem::SetOutput(replacement.get());
    EXPECT_EQ(0, Voices());
    EXPECT_EQ(1, replacement->Mixer().VoiceCount());
    EXPECT_EQ(0.5f, engine::AudioListener::Volume());
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(0.25f, source->Volume());
    EXPECT_EQ(1.5f, source->Pitch());
    EXPECT_TRUE(source->Loop());
    EXPECT_TRUE(source->Mute());

    source->Play();
    replacement->Advance(0.1);
    // 0.1 seconds at pitch 1.5 advances the clip by 0.15, so the pitch is really applied by the
    // new voice and not just reported.
    EXPECT_NEAR(0.15f, source->Time(), 1e-5);

    // Back to the fixture's output before the replacement goes, as an application shuts down.
    AudioSystem::SetOutput(&output);
    replacement.reset();
    // The listener's volume is set through a static call and is not tied to this fixture, so it is
    // put back for later tests.
    engine::AudioListener::SetVolume(1.0f);
    EXPECT_EQ(1, Voices());
}
