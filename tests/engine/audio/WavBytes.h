/*
 * Values are appended byte by byte to growing vectors: Fmt and Data each fill a chunk body, Riff
 * frames the chunks with ids and sizes, and PcmWav joins the three for plain 16-bit audio. Calling
 * Riff directly with hand-made chunks gives other layouts. Sine supplies samples to feed in.
 */
#pragma once

// Builds WAV files in memory so the tests need no binary fixtures.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace wavbytes {

struct Chunk {
    std::string id;
    std::vector<std::uint8_t> body;
};

inline void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    // Low byte first, as RIFF stores numbers; bits above the sixteenth are dropped. PutU32 builds
    // on this, so 48000 (0xBB80) comes out as 80 BB 00 00.
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

inline void PutId(std::vector<std::uint8_t>& out, const std::string& id)
{
    // No length or terminator is written, so the id must already have its four characters, like
    // "fmt " with its trailing space.
    out.insert(out.end(), id.begin(), id.end());
}

inline Chunk Fmt(std::uint16_t formatTag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits)
{
    // Bytes in one frame across the channels: 16-bit stereo gives 4, and at 48000 Hz a byte rate
    // of 192000.
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    Chunk chunk{"fmt ", {}};
    PutU16(chunk.body, formatTag);
    PutU16(chunk.body, channels);
    PutU32(chunk.body, rate);
    PutU32(chunk.body, rate * blockAlign);
    PutU16(chunk.body, blockAlign);
    PutU16(chunk.body, bits);
    return chunk;
}

inline Chunk Data(const std::vector<std::int16_t>& samples)
{
    Chunk chunk{"data", {}};
    for (const std::int16_t sample : samples) {
        PutU16(chunk.body, static_cast<std::uint16_t>(sample));
    }
    return chunk;
}

// Odd-sized bodies get their pad byte, as RIFF requires.
inline std::vector<std::uint8_t> Riff(const std::vector<Chunk>& chunks, const std::string& form = "WAVE")
{
    std::vector<std::uint8_t> body;
    PutId(body, form);
    for (const Chunk& chunk : chunks) {
        PutId(body, chunk.id);
        // The chunk's size leaves out the pad byte, while the RIFF size below includes it because
        // it is taken from the finished body. That size also counts the form id but not the eight
        // bytes before it: two mono samples give 4 + 24 + 12 = 40 in a 48-byte file.
        PutU32(body, static_cast<std::uint32_t>(chunk.body.size()));
        body.insert(body.end(), chunk.body.begin(), chunk.body.end());
        if (chunk.body.size() % 2 == 1) {
            body.push_back(0);
        }
    }
    std::vector<std::uint8_t> file;
    PutId(file, "RIFF");
    PutU32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

inline std::vector<std::uint8_t> PcmWav(std::uint16_t channels, std::uint32_t rate, const std::vector<std::int16_t>& samples)
{
    return Riff({Fmt(1, channels, rate, 16), Data(samples)});
}

inline std::vector<std::int16_t> Sine(double frequency, std::uint32_t rate, double seconds, double amplitude = 0.5)
{
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Amplitudes up to 1 stay within 16 bits, as the peak is then 32767.
        samples[i] = static_cast<std::int16_t>(std::lround(amplitude * 32767.0 * std::sin(2.0 * std::numbers::pi * frequency * i / rate)));
    }
    return samples;
}

} // namespace wavbytes
