/*
 * Drives voices through whole play, pause, loop and seek sequences with no audio device, by
 * telling the backend how many seconds have passed. The fixture's mixer creates the voices and the
 * backend is built on that same mixer, so Advance moves them and the tests read the outcome from
 * IsPlaying and Time. Time moves only through Advance, so checks can sit just before and just
 * after a clip's end without waiting.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/TestClip.h"

#include <gtest/gtest.h>

using engine::AudioMixer;
using engine::SilentAudioBackend;

namespace {

class SilentAudioBackendTest : public testing::Test {
protected:
    engine::AudioVoice VoiceWithHalfSecondClip(std::uint32_t clipRate = 48000)
    {
        auto voice = mixer.CreateVoice();
        voice.SetClip(MakeConstantClip(clipRate, 0.5, 1000));
        return voice;
    }

    // Declared before the backend, which is constructed from it, so the mixer is built first and
    // destroyed last.
    AudioMixer mixer;
    SilentAudioBackend backend{mixer};
};

} // namespace

TEST_F(SilentAudioBackendTest, NonLoopingVoiceStopsByItselfAtTheClipEnd)
{
    const struct {
        std::uint32_t clipRate;
        float pitch;
        // Seconds of Advance until the half-second clip runs out, which is 0.5 / pitch whatever
        // the clip's rate.
        double playsFor;
    } cases[] = {{48000, 1.0f, 0.5}, {48000, 2.0f, 0.25}, {22050, 1.0f, 0.5}, {22050, 2.0f, 0.25}, {44100, 0.5f, 1.0}};
    for (const auto& c : cases) {
        auto voice = VoiceWithHalfSecondClip(c.clipRate);
        voice.SetPitch(c.pitch);
        voice.Play();
        backend.Advance(c.playsFor - 0.001);
        EXPECT_TRUE(voice.IsPlaying()) << c.clipRate << " Hz at pitch " << c.pitch;
        // Time counts seconds of clip, not seconds elapsed: at pitch 2, advancing 0.249 s puts it
        // at 0.498. The next 0.002 s crosses the end, which also rewinds Time to exactly 0.
        EXPECT_NEAR((c.playsFor - 0.001) * c.pitch, voice.Time(), 1e-4);
        backend.Advance(0.002);
        EXPECT_FALSE(voice.IsPlaying()) << c.clipRate << " Hz at pitch " << c.pitch;
        EXPECT_EQ(0.0, voice.Time());
    }
}

TEST_F(SilentAudioBackendTest, EndsOnTheFrameThatReachesTheClipEnd)
{
    auto voice = VoiceWithHalfSecondClip();
    voice.Play();
    // 72 frames of 1/144 s make 0.5 s, though their sum in doubles falls just short.
    for (int frame = 1; frame < 72; ++frame) {
        backend.Advance(1.0 / 144.0);
    }
    EXPECT_TRUE(voice.IsPlaying());
    backend.Advance(1.0 / 144.0);
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(SilentAudioBackendTest, PauseHoldsThePosition)
{
    auto voice = VoiceWithHalfSecondClip();
    voice.Play();
    backend.Advance(0.2);
    voice.Pause();
    // Longer than the whole clip, so a voice that still moved while paused would have run out.
    backend.Advance(1.0);
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_NEAR(0.2, voice.Time(), 1e-9);

    voice.UnPause();
    EXPECT_TRUE(voice.IsPlaying());
    backend.Advance(0.29);
    EXPECT_TRUE(voice.IsPlaying());
    backend.Advance(0.02);
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(SilentAudioBackendTest, ListenerPauseHoldsEveryVoice)
{
    auto voice = VoiceWithHalfSecondClip();
    voice.Play();
    backend.Advance(0.2);
    mixer.SetPaused(true);
    backend.Advance(1.0);
    // Unlike Pause on the voice, a paused mixer leaves IsPlaying true while the position stands
    // still.
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_NEAR(0.2, voice.Time(), 1e-9);
    mixer.SetPaused(false);
    backend.Advance(0.31);
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(SilentAudioBackendTest, LoopingVoiceKeepsPlayingPastTheEnd)
{
    auto voice = VoiceWithHalfSecondClip();
    voice.SetLoop(true);
    voice.Play();
    // Two full passes of 0.5 s and 0.3 s into the third. With looping then switched off, the
    // current pass ends at 0.5 as usual: 0.49 still plays, 0.51 does not.
    backend.Advance(1.3);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_NEAR(0.3, voice.Time(), 1e-6);
    voice.SetLoop(false);
    backend.Advance(0.19);
    EXPECT_TRUE(voice.IsPlaying());
    backend.Advance(0.02);
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(SilentAudioBackendTest, SettingTimeMovesThePlayPositionWithinTheClip)
{
    auto voice = VoiceWithHalfSecondClip();
    voice.Play();
    voice.SetTime(0.4);
    backend.Advance(0.09);
    EXPECT_TRUE(voice.IsPlaying());
    backend.Advance(0.02);
    EXPECT_FALSE(voice.IsPlaying());

    voice.SetTime(-1.0);
    EXPECT_EQ(0.0, voice.Time());
    voice.Play();
    // Past the end the time is clamped to the clip length, not wrapped or rejected, so the
    // smallest further advance ends the voice.
    voice.SetTime(99.0);
    EXPECT_DOUBLE_EQ(0.5, voice.Time());
    backend.Advance(0.001);
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(SilentAudioBackendTest, PlayRestartsFromTheBeginning)
{
    auto voice = VoiceWithHalfSecondClip();
    voice.Play();
    backend.Advance(0.3);
    voice.Pause();
    // Play after Pause goes back to 0, where UnPause would carry on from 0.3.
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_EQ(0.0, voice.Time());
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(0.0, voice.Time());
}

TEST_F(SilentAudioBackendTest, ClipLoadedAfterBeingSetPlaysOnTheNextPlay)
{
    auto clip = std::make_shared<engine::AudioClip>("late");
    auto voice = mixer.CreateVoice();
    voice.SetClip(clip);
    voice.Play();
    EXPECT_FALSE(voice.IsPlaying());
    // 4800 mono samples at 48000 Hz last 0.1 s, so the 0.11 s advance below passes the end.
    clip->LoadFromBytes(wavbytes::PcmWav(1, 48000, std::vector<std::int16_t>(4800, 1)));
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
    backend.Advance(0.11);
    EXPECT_FALSE(voice.IsPlaying());
}
