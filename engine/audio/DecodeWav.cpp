/*
 * Turns the bytes of a WAV file into PCM samples. DecodeWav checks the RIFF header, then walks the
 * chunks and remembers the format and the span of audio data. ParseFormat rejects whatever the
 * conversion cannot handle, so ToPcm can run without checks of its own. Conversion waits until the
 * walk is over, which lets the two chunks come in either order. The data is only viewed in place
 * until ToPcm copies it out.
 */
#include "engine/audio/DecodeWav.h"

#include "engine/audio/AudioLoadError.h"

#include <limits>
#include <optional>
#include <string>

namespace engine {

namespace {

constexpr std::uint16_t PcmFormatTag = 1;

// ParseFormat fills this by position, so the order of the fields must match its initialiser.
struct WavFormat {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
};

std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    // Builds the value from single bytes, low byte first, so neither host byte order nor alignment
    // matters. The caller makes sure both bytes exist.
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(ReadU16(bytes, at)) | (static_cast<std::uint32_t>(ReadU16(bytes, at + 2)) << 16);
}

std::string FourCc(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return std::string(reinterpret_cast<const char*>(bytes.data() + at), 4);
}

// Used only to word the error for an encoding that is turned down.
std::string EncodingName(std::uint16_t formatTag)
{
    switch (formatTag) {
    case 0x0002: return "ADPCM";
    case 0x0003: return "IEEE float";
    case 0x0006: return "A-law";
    case 0x0007: return "mu-law";
    case 0x0055: return "MP3";
    case 0xFFFE: return "extensible";
    default: return "format tag " + std::to_string(formatTag);
    }
}

WavFormat ParseFormat(std::string_view source, std::span<const std::uint8_t> chunk)
{
    if (chunk.size() < 16) {
        throw AudioLoadError(source, "WAV fmt chunk is " + std::to_string(chunk.size()) + " bytes, shorter than 16");
    }
    // Bytes 8 to 11 hold the average byte rate, which nothing here needs.
    const WavFormat format{ReadU16(chunk, 0), ReadU16(chunk, 2), ReadU32(chunk, 4), ReadU16(chunk, 12), ReadU16(chunk, 14)};
    if (format.formatTag != PcmFormatTag) {
        throw AudioLoadError(source, "WAV encoding is " + EncodingName(format.formatTag) + "; only 16-bit integer PCM is supported");
    }
    if (format.bitsPerSample != 16) {
        throw AudioLoadError(source, "WAV samples are " + std::to_string(format.bitsPerSample) + "-bit; only 16-bit PCM is supported");
    }
    if (format.channels != 1 && format.channels != 2) {
        throw AudioLoadError(source, "WAV has " + std::to_string(format.channels) + " channels; only mono and stereo are supported");
    }
    // The clip keeps its rate as an int.
    if (format.sampleRate == 0 || format.sampleRate > static_cast<std::uint32_t>(std::numeric_limits<int>::max())) {
        throw AudioLoadError(source, "WAV sample rate is " + std::to_string(format.sampleRate));
    }
    // Must be 2 for mono and 4 for stereo. ToPcm divides by this value, so the check also rules
    // out zero and ties each frame to exactly one sample per channel.
    if (format.blockAlign != format.channels * 2) {
        throw AudioLoadError(source, "WAV block align is " + std::to_string(format.blockAlign) + ", expected " +
                                         std::to_string(format.channels * 2) + " for 16-bit " +
                                         std::to_string(format.channels) + "-channel audio");
    }
    return format;
}

PcmAudio ToPcm(const WavFormat& format, std::span<const std::uint8_t> data)
{
    PcmAudio pcm;
    pcm.channels = format.channels;
    pcm.frequency = static_cast<int>(format.sampleRate);
    // A trailing partial frame is dropped rather than played as half a sample.
    const std::size_t frames = data.size() / format.blockAlign;
    // For example, 10 bytes of stereo give 10 / 4 = 2 frames and so 4 samples; the last 2 bytes
    // are left out.
    pcm.samples.resize(frames * format.channels);
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        // The cast brings back the sign: 0xFFFF becomes -1.
        pcm.samples[i] = static_cast<std::int16_t>(ReadU16(data, 2 * i));
    }
    return pcm;
}

} // namespace

PcmAudio DecodeWav(std::string_view source, std::span<const std::uint8_t> bytes)
{
    constexpr std::size_t RiffHeaderSize = 12;
    constexpr std::size_t ChunkHeaderSize = 8;
    // The size is tested first, because FourCc reads its four bytes without a bounds check.
    if (bytes.size() < RiffHeaderSize || FourCc(bytes, 0) != "RIFF") {
        throw AudioLoadError(source, "not a RIFF file");
    }
    if (FourCc(bytes, 8) != "WAVE") {
        throw AudioLoadError(source, "RIFF form is '" + FourCc(bytes, 8) + "', not 'WAVE'");
    }

    std::optional<WavFormat> format;
    std::optional<std::span<const std::uint8_t>> data;
    std::size_t at = RiffHeaderSize;
    // Fewer than 8 bytes at the end cannot hold a chunk header and are ignored. If the last chunk
    // has an odd size and no padding byte, the offset lands one past the end and the loop simply
    // stops.
    while (at + ChunkHeaderSize <= bytes.size()) {
        const std::string id = FourCc(bytes, at);
        const std::uint32_t size = ReadU32(bytes, at + 4);
        const std::size_t available = bytes.size() - at - ChunkHeaderSize;
        // Has to come before subspan, which does not check its range. It applies to skipped chunks
        // as well, so a truncated one fails the whole file.
        if (size > available) {
            throw AudioLoadError(source, "WAV chunk '" + id + "' declares " + std::to_string(size) + " bytes but only " +
                                             std::to_string(available) + " remain; the file is truncated");
        }
        const auto chunk = bytes.subspan(at + ChunkHeaderSize, size);
        // The first chunk of each kind wins; later duplicates are skipped without being parsed.
        if (id == "fmt " && !format) {
            format = ParseFormat(source, chunk);
        } else if (id == "data" && !data) {
            data = chunk;
        }
        // Chunks are padded to an even size.
        at += ChunkHeaderSize + size + (size & 1u);
    }
    if (!format) {
        throw AudioLoadError(source, "WAV has no fmt chunk");
    }
    // An empty data chunk counts as present and gives a clip with no frames.
    if (!data) {
        throw AudioLoadError(source, "WAV has no data chunk");
    }
    return ToPcm(*format, *data);
}

} // namespace engine
