/*
 * Checks the mixer's output sample by sample, without an audio device. Each test creates voices on
 * a mixer, gives them clips with known values and pulls frames through MixFrames, which also moves
 * the voices' play positions on, so the order and size of the pulls matter. Constant clips reveal
 * gains and sums, while ramps reveal which clip frame was read.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/TestClip.h"
#include "engine/core/ProgrammingError.h"

#include <gtest/gtest.h>

using engine::AudioClip;
using engine::AudioMixer;

namespace {

constexpr int OutputRate = 48000;

// Output is interleaved stereo, two floats a frame, so frame k sits at 2k and 2k + 1. The buffer
// starts at 99, far outside full scale, so samples that Mix leaves alone or merely adds to stand
// out.
std::vector<float> MixFrames(AudioMixer& mixer, std::size_t frames)
{
    std::vector<float> out(frames * 2, 99.0f);
    mixer.Mix(out);
    return out;
}

// Frame i holds i * 8 (negated on the right), so a read position maps straight to a value.
constexpr double RampSlope = 8.0 / 32768.0;

// The largest value has to fit 16 bits, which limits a ramp to 4096 frames: 4095 * 8 is 32760, but
// 4096 * 8 would overflow.
std::shared_ptr<AudioClip> MakeRamp(std::uint16_t channels, std::uint32_t rate, std::int16_t frames)
{
    std::vector<std::int16_t> samples;
    for (std::int16_t i = 0; i < frames; ++i) {
        samples.push_back(static_cast<std::int16_t>(i * 8));
        if (channels == 2) {
            samples.push_back(static_cast<std::int16_t>(-i * 8));
        }
    }
    return MakeClip(channels, rate, samples);
}

} // namespace

TEST(AudioMixer, ResamplesByLinearInterpolationAtClipRateTimesPitch)
{
    const struct {
        std::uint32_t clipRate;
        float pitch;
        // Clip frames read per output frame, clipRate * pitch / 48000; for 44100 Hz at pitch 1
        // that is 0.91875. No step exceeds 1, so 500 output frames stay within the 1000-frame
        // clip.
        double step;
    } cases[] = {{48000, 1.0f, 1.0}, {24000, 1.0f, 0.5}, {24000, 2.0f, 1.0}, {32000, 1.5f, 1.0}, {44100, 1.0f, 0.91875}};
    for (const auto& c : cases) {
        AudioMixer mixer(OutputRate);
        auto voice = mixer.CreateVoice();
        voice.SetClip(MakeRamp(1, c.clipRate, 1000));
        voice.SetPitch(c.pitch);
        voice.Play();
        const std::vector<float> out = MixFrames(mixer, 500);
        for (std::size_t k = 0; k < 500; ++k) {
            ASSERT_NEAR(RampSlope * k * c.step, out[2 * k], 1e-5) << c.clipRate << " Hz, frame " << k;
        }
    }
}

TEST(AudioMixer, VolumeAndPitchChangesApplyToAPlayingVoice)
{
    AudioMixer mixer(OutputRate);
    auto voice = mixer.CreateVoice();
    voice.SetClip(MakeRamp(1, OutputRate, 4000));
    voice.Play();
    const struct {
        float volume;
        float pitch;
    } blocks[] = {{1.0f, 1.0f}, {1.0f, 2.0f}, {0.5f, 2.0f}, {0.25f, 0.5f}, {1.0f, 1.5f}};
    // Carried across the blocks, since a change of pitch must continue from the current position.
    // The five blocks read 100 + 200 + 200 + 50 + 150 = 700 clip frames, well inside the 4000
    // available.
    double position = 0.0;
    for (const auto& block : blocks) {
        voice.SetVolume(block.volume);
        voice.SetPitch(block.pitch);
        const std::vector<float> out = MixFrames(mixer, 100);
        for (std::size_t k = 0; k < 100; ++k) {
            ASSERT_NEAR(block.volume * RampSlope * position, out[2 * k], 1e-5) << "at " << position;
            position += block.pitch;
        }
    }
    EXPECT_NEAR(position / OutputRate, voice.Time(), 1e-9);
}

TEST(AudioMixer, MonoFeedsBothSidesAndStereoStaysApart)
{
    AudioMixer mixer(OutputRate);
    auto mono = mixer.CreateVoice();
    // 8192 / 32768 is 0.25, so the mono voice lifts both sides equally while the stereo ramp moves
    // them apart.
    mono.SetClip(MakeConstantClip(OutputRate, 0.1, 8192));
    mono.Play();
    auto stereo = mixer.CreateVoice();
    stereo.SetClip(MakeRamp(2, OutputRate, 100));
    stereo.Play();
    const std::vector<float> out = MixFrames(mixer, 50);
    for (std::size_t k = 0; k < 50; ++k) {
        EXPECT_NEAR(0.25 + RampSlope * k, out[2 * k], 1e-6);
        EXPECT_NEAR(0.25 - RampSlope * k, out[2 * k + 1], 1e-6);
    }
}

TEST(AudioMixer, ListenerVolumeScalesTheSumWhichIsClippedToFullScale)
{
    AudioMixer mixer(OutputRate);
    // Each voice contributes 24576 / 32768 = 0.75. The sum of 1.5 is clipped to 1.0, but at half
    // master volume it gives 0.75. Clipping before the volume was applied would give 0.5 instead.
    const auto loud = MakeConstantClip(OutputRate, 1.0, 24576);
    auto first = mixer.CreateVoice();
    auto second = mixer.CreateVoice();
    for (auto* voice : {&first, &second}) {
        voice->SetClip(loud);
        voice->Play();
    }
    EXPECT_EQ(1.0f, MixFrames(mixer, 1)[0]);
    mixer.SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(0.75f, MixFrames(mixer, 1)[0]);
    first.SetVolume(0.0f);
    EXPECT_FLOAT_EQ(0.375f, MixFrames(mixer, 1)[0]);
}

TEST(AudioMixer, MutedVoiceIsSilentButKeepsTime)
{
    AudioMixer mixer(OutputRate);
    auto voice = mixer.CreateVoice();
    voice.SetClip(MakeConstantClip(OutputRate, 1.0, 16384));
    voice.SetMute(true);
    voice.Play();
    // Index 958 is the left sample of the last of 480 frames, and 480 frames at 48000 Hz are the
    // 0.01 seconds expected below.
    EXPECT_EQ(0.0f, MixFrames(mixer, 480)[958]);
    EXPECT_NEAR(0.01, voice.Time(), 1e-9);
    voice.SetMute(false);
    EXPECT_FLOAT_EQ(0.5f, MixFrames(mixer, 1)[0]);
}

TEST(AudioMixer, OneShotsPlayAlongsideAtTheirScaleAndEndOnStop)
{
    AudioMixer mixer(OutputRate);
    const auto hum = MakeConstantClip(OutputRate, 1.0, 8192);
    // Exactly 100 output frames long, so frame 99 is the last one with the blips in it.
    const auto blip = MakeConstantClip(OutputRate, 100.0 / OutputRate, 16384);
    auto voice = mixer.CreateVoice();
    voice.SetClip(hum);
    voice.SetVolume(0.8f);
    voice.Play();
    voice.PlayOneShot(*blip, 0.5f);
    voice.PlayOneShot(*blip, 0.5f);

    const std::vector<float> out = MixFrames(mixer, 150);
    // The hum gives 0.25 * 0.8 = 0.2. Each blip gives 0.5 * 0.5 * 0.8 = 0.2 as well, because the
    // voice's volume multiplies the one-shot's own scale.
    EXPECT_FLOAT_EQ(0.2f + 0.2f + 0.2f, out[2 * 99]);
    EXPECT_FLOAT_EQ(0.2f, out[2 * 100]);

    voice.PlayOneShot(*blip, 0.5f);
    voice.Stop();
    EXPECT_EQ(0.0f, MixFrames(mixer, 1)[0]);
}

TEST(AudioMixer, OneShotNeedsNoClipOnTheVoice)
{
    AudioMixer mixer(OutputRate);
    const auto blip = MakeConstantClip(OutputRate, 0.01, 16384);
    auto voice = mixer.CreateVoice();
    voice.PlayOneShot(*blip);
    // IsPlaying speaks for the voice's own clip, so it is false even while a one-shot is heard.
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_FLOAT_EQ(0.5f, MixFrames(mixer, 1)[0]);
}

TEST(AudioMixer, VoiceHandleOwnsItsVoice)
{
    AudioMixer mixer(OutputRate);
    auto voice = mixer.CreateVoice();
    voice.SetClip(MakeConstantClip(OutputRate, 1.0, 16384));
    voice.Play();
    auto moved = std::move(voice);
    EXPECT_TRUE(moved.IsPlaying());
    // The moved-from handle no longer has a voice, and using it throws.
    EXPECT_THROW(voice.Play(), engine::ProgrammingError);
    EXPECT_FLOAT_EQ(0.5f, MixFrames(mixer, 1)[0]);
    // Assigning a new voice releases the one held before, which silences it although it was never
    // stopped.
    moved = mixer.CreateVoice();
    EXPECT_EQ(0.0f, MixFrames(mixer, 1)[0]);
}
