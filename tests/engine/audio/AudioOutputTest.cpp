/*
 * Checks the output that drives a mixer, both silent, where a test moves time on with Advance, and
 * on a device, where playback runs by itself and the test has to wait. Environment variables
 * choose the SDL driver, so they are set before the output is created and put back after it is
 * destroyed. The disk driver makes the device path testable by writing the mix to a file, which is
 * then read back and measured.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/audio/AudioVoice.h"
#include "engine/audio/TestClip.h"
#include "engine/audio/ToneAnalysis.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

using engine::AudioOutput;

namespace {

// Must be declared before the output that depends on it, so that destruction in reverse order
// restores the variable last.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(std::string name, const std::string& value) : name_(std::move(name))
    {
        if (const char* old = getenv(name_.c_str())) {
            old_ = old;
        }
        setenv(name_.c_str(), value.c_str(), 1);
    }
    ~ScopedEnvironmentVariable()
    {
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }

private:
    std::string name_;
    // Empty means the variable was not set, which differs from set to an empty text: the first is
    // unset again, the second restored.
    std::optional<std::string> old_;
};

// Unique per process, so parallel test runs never share the file.
std::filesystem::path MakeTempFile()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "penmarrow-mix-XXXXXX").string();
    // mkstemp replaces the X characters in the string itself and creates the file, so the name is
    // already taken when it is returned. Only the name is needed, hence the close.
    const int descriptor = mkstemp(pattern.data());
    EXPECT_NE(-1, descriptor);
    close(descriptor);
    return pattern;
}

std::vector<float> ReadFloats(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    // The size comes from the file's length; bytes beyond the last whole float are ignored.
    std::vector<float> samples(std::filesystem::file_size(path) / sizeof(float));
    file.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
    return samples;
}

// Gives up after five seconds so a stuck voice cannot hang the run. It returns normally either
// way, so the caller has to check IsPlaying afterwards.
void WaitUntilStopped(const engine::AudioVoice& voice)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (voice.IsPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace

TEST(AudioOutput, ResetKeepsVoicesWhereTheyWere)
{
    AudioOutput output(AudioOutput::Kind::Silent);
    auto voice = output.Mixer().CreateVoice();
    voice.SetClip(MakeConstantClip(48000, 0.5, 1000));
    voice.SetVolume(0.5f);
    voice.Play();
    output.Advance(0.2);
    output.Reset();
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_NEAR(0.2, voice.Time(), 1e-9);
    EXPECT_EQ(0.5f, voice.Volume());
    // Together with the 0.2 seconds before the reset this makes 0.51, just past the end of the
    // half-second clip. Had the reset rewound the voice, it would still be playing.
    output.Advance(0.31);
    EXPECT_FALSE(voice.IsPlaying());
}

TEST(AudioOutput, DeviceThatCannotOpenLeavesTheGameRunningSilent)
{
    const ScopedEnvironmentVariable driver("SDL_AUDIODRIVER", "no-such-driver");
    AudioOutput output(AudioOutput::Kind::Device);
    EXPECT_TRUE(output.IsSilent());
    auto voice = output.Mixer().CreateVoice();
    voice.SetClip(MakeConstantClip(48000, 0.5, 1000));
    voice.Play();
    // Time has to move on without a device too: 0.49 seconds is just short of the clip's end and
    // 0.51 just past it.
    output.Advance(0.49);
    EXPECT_TRUE(voice.IsPlaying());
    output.Advance(0.02);
    EXPECT_FALSE(voice.IsPlaying());
}

TEST(AudioOutput, DiskDriverWritesTheClipAtItsPitch)
{
    const std::filesystem::path mixFile = MakeTempFile();
    const ScopedEnvironmentVariable driver("SDL_AUDIODRIVER", "disk");
    const ScopedEnvironmentVariable file("SDL_DISKAUDIOFILE", mixFile.string());
    // A millisecond a block instead of the block's real length: the mix runs about 20 times real time.
    const ScopedEnvironmentVariable delay("SDL_DISKAUDIODELAY", "1");
    int rate = 0;
    {
        // Lives in its own block so that the voice and the output are gone before the file is
        // read.
        AudioOutput output(AudioOutput::Kind::Device);
        ASSERT_FALSE(output.IsSilent());
        rate = output.Mixer().OutputFrequency();
        auto voice = output.Mixer().CreateVoice();
        // Not at the output rate, so the resampler is on the path too.
        voice.SetClip(MakeClip(1, 22050, wavbytes::Sine(440.0, 22050, 0.3)));
        voice.Play();
        WaitUntilStopped(voice);
        ASSERT_FALSE(voice.IsPlaying());
    }
    const std::vector<float> left = toneanalysis::Channel(ReadFloats(mixFile), 2, 0);
    std::filesystem::remove(mixFile);

    // The file is at the output's rate, so that rate, not the clip's 22050, converts frames to
    // hertz and seconds. The tolerance is one percent.
    EXPECT_NEAR(440.0, toneanalysis::EstimateFrequency(left, rate), 4.4);
    const toneanalysis::ToneSpan tone = toneanalysis::FindTone(left);
    // The pitch alone would not reveal a clip cut short or played twice, so the tone's length is
    // checked as well.
    EXPECT_NEAR(0.3, static_cast<double>(tone.last - tone.first) / rate, 0.01);
}
