#include "engine/audio/DecodeOggVorbis.h"

#include "engine/audio/AudioLoadError.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

// Only the callbacks given here are used.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace engine {

namespace {

// The bytes as a stream that cannot seek, so the decoder reads each page once, in order.
struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

std::size_t ReadFromMemory(void* destination, std::size_t size, std::size_t count, void* source)
{
    auto& stream = *static_cast<MemoryStream*>(source);
    if (size == 0) {
        return 0;
    }
    const std::size_t items = std::min(count, (stream.bytes.size() - stream.position) / size);
    std::memcpy(destination, stream.bytes.data() + stream.position, items * size);
    stream.position += items * size;
    return items;
}

constexpr ov_callbacks kMemoryCallbacks{&ReadFromMemory, nullptr, nullptr, nullptr};

// Whether the first packet of the first page is a Vorbis identification header.
bool StartsWithVorbisHeader(std::span<const std::uint8_t> bytes)
{
    constexpr std::size_t kSegmentCountAt = 26;
    constexpr std::string_view kIdentification{"\x01vorbis", 7};
    if (bytes.size() <= kSegmentCountAt) {
        return false;
    }
    const std::size_t packetAt = kSegmentCountAt + 1 + bytes[kSegmentCountAt];
    return bytes.size() >= packetAt + kIdentification.size() &&
           std::memcmp(bytes.data() + packetAt, kIdentification.data(), kIdentification.size()) == 0;
}

std::string OpenErrorText(int error, std::span<const std::uint8_t> bytes)
{
    // The decoder gives up with "not Vorbis" on a stream cut short after its first header too.
    if (error == OV_ENOTVORBIS && StartsWithVorbisHeader(bytes)) {
        error = OV_EBADHEADER;
    }
    switch (error) {
    case OV_ENOTVORBIS: return "not an Ogg Vorbis stream";
    case OV_EVERSION: return "Ogg Vorbis version is not supported";
    case OV_EBADHEADER: return "Ogg Vorbis headers are invalid or truncated";
    default: return "Ogg Vorbis stream is invalid (decoder error " + std::to_string(error) + ")";
    }
}

// An open decoder; clearing it frees everything the decoder allocated.
class VorbisFile {
public:
    VorbisFile(std::string_view source, std::span<const std::uint8_t> bytes) : stream_{bytes}
    {
        // On failure the decoder has already freed what it allocated.
        if (const int error = ov_open_callbacks(&stream_, &file_, nullptr, 0, kMemoryCallbacks); error != 0) {
            throw AudioLoadError(source, OpenErrorText(error, bytes));
        }
    }
    VorbisFile(const VorbisFile&) = delete;
    VorbisFile& operator=(const VorbisFile&) = delete;
    ~VorbisFile() { ov_clear(&file_); }

    OggVorbis_File* Get() { return &file_; }

private:
    MemoryStream stream_;
    OggVorbis_File file_{};
};

void CheckFormat(std::string_view source, const vorbis_info& info)
{
    if (info.channels != 1 && info.channels != 2) {
        throw AudioLoadError(source, "Ogg Vorbis has " + std::to_string(info.channels) +
                                         " channels; only mono and stereo are supported");
    }
    if (info.rate <= 0 || info.rate > std::numeric_limits<int>::max()) {
        throw AudioLoadError(source, "Ogg Vorbis sample rate is " + std::to_string(info.rate));
    }
}

} // namespace

PcmAudio DecodeOggVorbis(std::string_view source, std::span<const std::uint8_t> bytes)
{
    VorbisFile file(source, bytes);
    const vorbis_info first = *ov_info(file.Get(), -1);
    CheckFormat(source, first);
    PcmAudio pcm;
    pcm.channels = first.channels;
    pcm.frequency = static_cast<int>(first.rate);

    constexpr int kLittleEndian = 0;
    constexpr int kSixteenBit = 2;
    constexpr int kSigned = 1;
    std::int16_t chunk[4096];
    for (;;) {
        int link = 0;
        const long read = ov_read(file.Get(), reinterpret_cast<char*>(chunk), sizeof chunk, kLittleEndian,
                                  kSixteenBit, kSigned, &link);
        if (read == 0) {
            break;
        }
        if (read == OV_HOLE) {
            continue; // a gap in the pages: the decoder resumes after it
        }
        if (read < 0) {
            throw AudioLoadError(source, "Ogg Vorbis audio data is corrupt (decoder error " + std::to_string(read) + ")");
        }
        const vorbis_info& current = *ov_info(file.Get(), -1);
        if (current.channels != first.channels || current.rate != first.rate) {
            throw AudioLoadError(source, "Ogg Vorbis stream changes its channels or sample rate part way");
        }
        pcm.samples.insert(pcm.samples.end(), chunk, chunk + read / static_cast<long>(sizeof(std::int16_t)));
    }
    return pcm;
}

} // namespace engine
