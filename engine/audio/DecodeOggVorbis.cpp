#include "engine/audio/DecodeOggVorbis.h"

#include "engine/audio/AudioLoadError.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

// The implementation comes from Debian's prebuilt libstb.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {

namespace {

struct VorbisCloser {
    void operator()(stb_vorbis* vorbis) const { stb_vorbis_close(vorbis); }
};

// stb_vorbis leaks some of its own allocations when it gives up on a corrupt stream; given an
// arena it allocates nothing else, so a bad file costs nothing once the arena goes.
struct VorbisStream {
    std::vector<char> arena;
    std::unique_ptr<stb_vorbis, VorbisCloser> decoder;
};

constexpr std::size_t FirstArenaSize = 256 * 1024;
constexpr std::size_t MaxArenaSize = 16 * 1024 * 1024;

std::string OpenErrorText(int error)
{
    switch (error) {
    case VORBIS_unexpected_eof: return "Ogg Vorbis stream is truncated";
    case VORBIS_outofmem: return "Ogg Vorbis stream needs more than 16 MiB to decode";
    case VORBIS_missing_capture_pattern:
    case VORBIS_invalid_first_page: return "not an Ogg Vorbis stream";
    case VORBIS_invalid_setup: return "Ogg Vorbis headers are invalid or truncated";
    default: return "Ogg Vorbis stream is invalid (decoder error " + std::to_string(error) + ")";
    }
}

VorbisStream Open(std::string_view source, std::span<const std::uint8_t> bytes)
{
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        throw AudioLoadError(source, "Ogg Vorbis data is larger than 2 GiB");
    }
    for (std::size_t arenaSize = FirstArenaSize;; arenaSize *= 2) {
        VorbisStream stream{std::vector<char>(arenaSize), nullptr};
        const stb_vorbis_alloc arena{stream.arena.data(), static_cast<int>(arenaSize)};
        int error = 0;
        stream.decoder.reset(stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, &arena));
        if (stream.decoder) {
            return stream;
        }
        if (error != VORBIS_outofmem || arenaSize >= MaxArenaSize) {
            throw AudioLoadError(source, OpenErrorText(error));
        }
    }
}

} // namespace

PcmAudio DecodeOggVorbis(std::string_view source, std::span<const std::uint8_t> bytes)
{
    const VorbisStream stream = Open(source, bytes);
    stb_vorbis* decoder = stream.decoder.get();
    const stb_vorbis_info info = stb_vorbis_get_info(decoder);
    if (info.channels != 1 && info.channels != 2) {
        throw AudioLoadError(source, "Ogg Vorbis has " + std::to_string(info.channels) +
                                         " channels; only mono and stereo are supported");
    }
    if (info.sample_rate == 0) {
        throw AudioLoadError(source, "Ogg Vorbis sample rate is 0");
    }
    PcmAudio pcm;
    pcm.channels = info.channels;
    pcm.frequency = static_cast<int>(info.sample_rate);
    pcm.samples.reserve(static_cast<std::size_t>(stb_vorbis_stream_length_in_samples(decoder)) * pcm.channels);

    constexpr int ChunkFrames = 4096;
    short chunk[ChunkFrames * 2];
    while (const int frames = stb_vorbis_get_samples_short_interleaved(decoder, pcm.channels, chunk, ChunkFrames * pcm.channels)) {
        pcm.samples.insert(pcm.samples.end(), chunk, chunk + frames * pcm.channels);
    }
    return pcm;
}

} // namespace engine
