/*
 * Decodes sound bytes into an immutable sample block that the clip shares with whoever plays it.
 * Bytes from memory or from a file go through Decode, which picks the decoder by signature, and
 * LoadWith turns the outcome into the clip's state. The format getters give zero while there are
 * no samples.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioLoadError.h"
#include "engine/audio/DecodeOggVorbis.h"
#include "engine/audio/DecodeWav.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

namespace {

// The array has five elements for four letters and the terminator, which is not compared. Input
// shorter than four bytes never matches.
bool StartsWith(std::span<const std::uint8_t> bytes, const char (&signature)[5])
{
    return bytes.size() >= 4 && std::memcmp(bytes.data(), signature, 4) == 0;
}

PcmAudio Decode(const std::string& source, std::span<const std::uint8_t> bytes)
{
    if (StartsWith(bytes, "RIFF")) {
        return DecodeWav(source, bytes);
    }
    if (StartsWith(bytes, "OggS")) {
        return DecodeOggVorbis(source, bytes);
    }
    throw AudioLoadError(source, "neither a WAV nor an Ogg Vorbis file");
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw AudioLoadError(path.string(), "cannot be opened");
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        throw AudioLoadError(path.string(), "cannot be read");
    }
    return bytes;
}

} // namespace

AudioClip::AudioClip(std::string name) : name_(std::move(name)) {}

int AudioClip::Channels() const
{
    return pcm_ ? pcm_->channels : 0;
}

int AudioClip::Frequency() const
{
    return pcm_ ? pcm_->frequency : 0;
}

std::int64_t AudioClip::Samples() const
{
    return pcm_ ? pcm_->Frames() : 0;
}

double AudioClip::Length() const
{
    // The cast keeps the division from dropping the fraction: 22050 frames at 44100 Hz last 0.5
    // seconds.
    return pcm_ ? static_cast<double>(pcm_->Frames()) / pcm_->frequency : 0.0;
}

void AudioClip::BeginLoading()
{
    // Only the state changes; samples from an earlier load stay until LoadWith replaces or drops
    // them.
    loadState_ = AudioLoadState::Loading;
}

void AudioClip::LoadFromBytes(std::span<const std::uint8_t> bytes)
{
    LoadWith([&] { return Decode(name_, bytes); });
}

void AudioClip::LoadFromFile(const std::filesystem::path& path)
{
    LoadWith([&] { return Decode(path.string(), ReadFile(path)); });
}

void AudioClip::LoadWith(const std::function<PcmAudio()>& decode)
{
    try {
        // A new block is made instead of changing the old one, which voices may still be playing.
        // If decoding throws, this assignment never happens and the handler drops the old samples.
        pcm_ = std::make_shared<const PcmAudio>(decode());
        loadState_ = AudioLoadState::Loaded;
    } catch (const AudioLoadError&) {
        loadState_ = AudioLoadState::Failed;
        pcm_.reset();
        throw;
    }
}

} // namespace engine
