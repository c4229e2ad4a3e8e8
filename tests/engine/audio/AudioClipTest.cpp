/*
 * Checks that a clip turns WAV or Ogg Vorbis data into interleaved 16-bit samples, and that
 * refused input leaves it Failed with a message saying what was wrong. WAV input is mostly built
 * in memory by wavbytes, so a test can spoil one field at a time, while Ogg input comes from
 * files, whole or cut short. Failures surface as AudioLoadError. Its text starts with the clip's
 * name when loading from bytes and with the path when loading from a file, and the tests compare
 * that prefix too.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLoadError.h"
#include "engine/audio/ToneAnalysis.h"
#include "engine/audio/WavBytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using engine::AudioClip;
using engine::AudioLoadError;
using engine::AudioLoadState;

namespace {

std::filesystem::path OggFixture()
{
    return std::filesystem::path(PENMARROW_TESTS_DIR) / "engine/audio/fixtures/stereo_sine_440_880.ogg";
}

// Dividing by 32768 maps -32768 to exactly -1.0 and 32767 to just under 1.0. The interleaved order
// is kept, so the channels still have to be picked apart afterwards.
std::vector<float> AsFloats(const engine::PcmAudio& pcm)
{
    std::vector<float> out;
    for (const std::int16_t sample : pcm.samples) {
        out.push_back(sample / 32768.0f);
    }
    return out;
}

// Turns the exception into text that can be compared. A load that wrongly succeeds yields
// "loaded", which matches no expected message, so the caller's check fails instead of passing
// unnoticed.
std::string LoadError(AudioClip& clip, const std::vector<std::uint8_t>& bytes)
{
    try {
        clip.LoadFromBytes(bytes);
    } catch (const AudioLoadError& error) {
        return error.what();
    }
    return "loaded";
}

} // namespace

TEST(AudioClip, StartsUnloadedAndReportsLoading)
{
    AudioClip clip("door");
    EXPECT_EQ("door", clip.Name());
    EXPECT_EQ(AudioLoadState::Unloaded, clip.LoadState());
    EXPECT_EQ(0.0, clip.Length());
    EXPECT_EQ(nullptr, clip.Pcm());
    clip.BeginLoading();
    EXPECT_EQ(AudioLoadState::Loading, clip.LoadState());
}

TEST(AudioClip, DecodesStereoWavPastOddSizedExtraChunks)
{
    const std::vector<std::int16_t> samples{0, -1, 32767, -32768, 1234, -4321};
    // The LIST and junk chunks hold 5 and 3 bytes. RIFF pads odd-sized chunks to an even boundary,
    // so a parser that steps by the declared size alone would look for the next header one byte
    // early. The cue chunk puts data after the samples as well.
    const auto bytes = wavbytes::Riff({{"LIST", {'I', 'N', 'F', 'O', 'x'}},
                                       wavbytes::Fmt(1, 2, 22050, 16),
                                       {"junk", {1, 2, 3}},
                                       wavbytes::Data(samples),
                                       {"cue ", {0, 0, 0, 0}}});
    AudioClip clip("stereo");
    clip.LoadFromBytes(bytes);

    EXPECT_EQ(AudioLoadState::Loaded, clip.LoadState());
    EXPECT_EQ(2, clip.Channels());
    EXPECT_EQ(22050, clip.Frequency());
    // Samples counts frames, not single values: six values over two channels give 3.
    EXPECT_EQ(3, clip.Samples());
    EXPECT_DOUBLE_EQ(3.0 / 22050.0, clip.Length());
    EXPECT_EQ(samples, clip.Pcm()->samples);
}

TEST(AudioClip, RejectsWhatItCannotPlayNamingTheClipAndTheFault)
{
    const auto pcm = wavbytes::Data({1, 2, 3, 4});
    // Four 16-bit samples make 8 data bytes. Dropping 3 from the end leaves 5 while the chunk
    // header still declares 8, the two numbers the expected message quotes.
    auto truncated = wavbytes::PcmWav(1, 8000, {1, 2, 3, 4});
    truncated.resize(truncated.size() - 3);
    // Input is judged by the format its signature announces, so six bytes starting with RIFF are
    // reported as a bad RIFF file, not as an unknown one. The rate 0x80000000 is one past the
    // largest signed 32-bit value, and the 4-byte fmt chunk ends after the encoding and the
    // channel count.
    const struct {
        std::vector<std::uint8_t> bytes;
        std::string fault;
    } cases[] = {
        {{'I', 'D', '3', 4, 0, 0}, "neither a WAV nor an Ogg Vorbis file"},
        {{'R', 'I', 'F', 'F', 4, 0}, "not a RIFF file"},
        {wavbytes::Riff({}, "AVI "), "RIFF form is 'AVI ', not 'WAVE'"},
        {wavbytes::Riff({wavbytes::Fmt(3, 1, 8000, 32), pcm}), "WAV encoding is IEEE float"},
        {wavbytes::Riff({wavbytes::Fmt(0xFFFE, 2, 8000, 16), pcm}), "WAV encoding is extensible"},
        {wavbytes::Riff({wavbytes::Fmt(1, 1, 8000, 8), pcm}), "WAV samples are 8-bit"},
        {wavbytes::Riff({wavbytes::Fmt(1, 1, 8000, 24), pcm}), "WAV samples are 24-bit"},
        {wavbytes::Riff({wavbytes::Fmt(1, 6, 8000, 16), pcm}), "WAV has 6 channels"},
        {wavbytes::Riff({wavbytes::Fmt(1, 1, 0, 16), pcm}), "WAV sample rate is 0"},
        {wavbytes::Riff({wavbytes::Fmt(1, 1, 0x80000000u, 16), pcm}), "WAV sample rate is 2147483648"},
        {wavbytes::Riff({{"fmt ", {1, 0, 1, 0}}, pcm}), "WAV fmt chunk is 4 bytes"},
        {wavbytes::Riff({pcm}), "WAV has no fmt chunk"},
        {wavbytes::Riff({wavbytes::Fmt(1, 1, 8000, 16)}), "WAV has no data chunk"},
        {truncated, "WAV chunk 'data' declares 8 bytes but only 5 remain"},
        {{'O', 'g', 'g', 'S', 0, 2, 0, 0}, "Ogg Vorbis"},
    };
    for (const auto& c : cases) {
        AudioClip clip("jump.wav");
        const std::string message = LoadError(clip, c.bytes);
        // Position 0 requires the message to begin with the clip's name, whereas the fault may
        // stand anywhere in it.
        EXPECT_EQ(0u, message.find("jump.wav: ")) << message;
        EXPECT_NE(std::string::npos, message.find(c.fault)) << message;
        EXPECT_EQ(AudioLoadState::Failed, clip.LoadState()) << c.fault;
        EXPECT_EQ(0, clip.Channels()) << c.fault;
    }
}

TEST(AudioClip, FailedReloadDropsTheOldSound)
{
    AudioClip clip("hit");
    // This load has to succeed first, so that the failed one has samples to drop.
    clip.LoadFromBytes(wavbytes::PcmWav(1, 8000, {1, 2}));
    EXPECT_THROW(clip.LoadFromBytes(std::vector<std::uint8_t>{'n', 'o', 'p', 'e'}), AudioLoadError);
    EXPECT_EQ(AudioLoadState::Failed, clip.LoadState());
    EXPECT_EQ(nullptr, clip.Pcm());
}

TEST(AudioClip, DecodesOggVorbisFromAFile)
{
    AudioClip clip("music");
    clip.LoadFromFile(OggFixture());

    EXPECT_EQ(AudioLoadState::Loaded, clip.LoadState());
    EXPECT_EQ(2, clip.Channels());
    EXPECT_EQ(22050, clip.Frequency());
    EXPECT_EQ(5512, clip.Samples());
    const std::vector<float> samples = AsFloats(*clip.Pcm());
    // Each channel carries its own tone, so swapped or blended channels show up as a wrong
    // frequency. Both tolerances are the same share of their tone, a little under half a percent.
    EXPECT_NEAR(440.0, toneanalysis::EstimateFrequency(toneanalysis::Channel(samples, 2, 0), 22050), 2.0);
    EXPECT_NEAR(880.0, toneanalysis::EstimateFrequency(toneanalysis::Channel(samples, 2, 1), 22050), 4.0);
}

TEST(AudioClip, TruncatedOggVorbisFailsWithoutLeaking)
{
    std::ifstream file(OggFixture(), std::ios::binary);
    // Stream buffer iterators do not skip whitespace, so the bytes arrive unchanged. The fixture
    // has to be longer than the largest cut below, because the slices are taken straight from this
    // vector.
    const std::vector<std::uint8_t> whole{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // Cuts inside the setup header, where the decoder used to leak what it had built.
    for (const std::size_t size : {200u, 1000u, 3500u}) {
        const std::vector<std::uint8_t> bytes(whole.begin(), whole.begin() + size);
        AudioClip clip("music.ogg");
        EXPECT_EQ("music.ogg: Ogg Vorbis headers are invalid or truncated", LoadError(clip, bytes)) << size;
        EXPECT_EQ(AudioLoadState::Failed, clip.LoadState());
    }
}

TEST(AudioClip, HeaderLengthsBeyondTheFileAreRefusedNamingTheFile)
{
    const std::filesystem::path corpus = std::filesystem::path(PENMARROW_TESTS_DIR) / "fuzz/corpus/ogg";
    for (const char* name : {"oversized-vendor-length.ogg", "oversized-comment-length.ogg"}) {
        const std::filesystem::path path = corpus / name;
        AudioClip clip("music");
        try {
            clip.LoadFromFile(path);
            // Records the failure and carries on, so the state check and the other file still run.
            ADD_FAILURE() << "loaded " << name;
        } catch (const AudioLoadError& error) {
            EXPECT_EQ(path.string() + ": Ogg Vorbis headers are invalid or truncated", error.what());
        }
        EXPECT_EQ(AudioLoadState::Failed, clip.LoadState());
    }
}

TEST(AudioClip, MissingFileFailsNamingThePath)
{
    AudioClip clip("ghost");
    try {
        clip.LoadFromFile("/nonexistent/ghost.wav");
        // Unlike ADD_FAILURE, FAIL returns from the test at once, so the state check is skipped if
        // the load succeeds.
        FAIL() << "loaded a missing file";
    } catch (const AudioLoadError& error) {
        EXPECT_STREQ("/nonexistent/ghost.wav: cannot be opened", error.what());
    }
    EXPECT_EQ(AudioLoadState::Failed, clip.LoadState());
}
