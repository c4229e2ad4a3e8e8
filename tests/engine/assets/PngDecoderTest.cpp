/*
 * Checks what the PNG decoder refuses and the message it gives. The inputs are files from the fuzz
 * corpus, an encoded picture cut short, and headers built by hand with a valid checksum, so that
 * their claimed size is what gets judged. DecodeError turns the outcome into a string, which lets
 * the cases compare whole messages.
 */
#include "engine/assets/PngDecoder.h"

#include "engine/assets/PngEncoder.h"
#include "engine/platform/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// A failed read is recorded as a test failure but does not stop the test.
std::vector<std::uint8_t> CorpusFile(const std::string& name)
{
    const auto path = std::filesystem::path(PENMARROW_TESTS_DIR) / "fuzz/corpus/png" / name;
    const BytesReadResult read = Files::ReadAllBytes(path);
    EXPECT_TRUE(read.succeeded) << read.error;
    return read.contents;
}

// PNG stores its numbers highest byte first: 13 becomes 00 00 00 0D.
void AppendBigEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// The checksum PNG chunks end with (CRC-32, as zlib computes it).
std::uint32_t ChunkChecksum(const std::uint8_t* begin, const std::uint8_t* end)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t* byte = begin; byte != end; ++byte) {
        crc ^= *byte;
        for (int bit = 0; bit < 8; ++bit) {
            // Subtracting the low bit from 0 gives all ones if it is set and zero if not, so the
            // polynomial is mixed in only when a 1 is shifted out.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// A PNG signature and a header chunk (with its checksum) claiming that size, and nothing else.
std::vector<std::uint8_t> HeaderOnly(std::uint32_t width, std::uint32_t height)
{
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The chunk's length counts its data alone: 4 bytes of width, 4 of height and the 5 below. The
    // checksum covers the type as well, so typeStart is taken after the length.
    AppendBigEndian(bytes, 13);
    const std::size_t typeStart = bytes.size();
    bytes.insert(bytes.end(), {'I', 'H', 'D', 'R'});
    AppendBigEndian(bytes, width);
    AppendBigEndian(bytes, height);
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0});
    AppendBigEndian(bytes, ChunkChecksum(bytes.data() + typeStart, bytes.data() + bytes.size()));
    return bytes;
}

std::string DecodeError(const std::vector<std::uint8_t>& bytes)
{
    try {
        PngDecoder::Decode(bytes, "Pictures/x.png");
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    // No exception gives a text that no case expects, so a picture wrongly accepted shows up as a
    // mismatch.
    return "decoded";
}

TEST(PngDecoder, RefusesWhatIsNoPngAndPicturesTooLargeBeforeDecodingThem)
{
    Image picture(3, 2);
    picture.Set(2, 1, {1, 2, 3, 4});
    std::vector<std::uint8_t> truncated = PngEncoder::Encode(picture);
    // The closing chunk takes 12 bytes, so cutting 20 reaches 8 bytes into the chunk before it.
    truncated.resize(truncated.size() - 20);
    // The built headers carry no pixel data, so their size has to be refused from the header
    // alone. A side of 8193 is too long by itself. In 8192 x 7813 neither side reaches that, but
    // the area is 64,004,096 pixels.
    const struct {
        std::vector<std::uint8_t> bytes;
        std::string reason;
    } cases[] = {
        {{}, "not a PNG"},
        // Other formats the old decoder read whatever the name said.
        {CorpusFile("tga-decode-bomb.png"), "not a PNG"},
        {CorpusFile("ppm-picture.png"), "not a PNG"},
        {CorpusFile("oversized-header.png"), "too large: 65535 x 4095"},
        {HeaderOnly(8193, 1), "too large: 8193 x 1"},
        {HeaderOnly(1, 8193), "too large: 1 x 8193"},
        {HeaderOnly(8192, 7813), "too large: 8192 x 7813"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ("cannot decode Pictures/x.png: " + c.reason, DecodeError(c.bytes));
    }
    // The library's own reasons come through, never an empty one.
    for (const std::vector<std::uint8_t>& broken : {truncated, HeaderOnly(0, 4), HeaderOnly(4, 4)}) {
        const std::string message = DecodeError(broken);
        EXPECT_EQ(0u, message.find("cannot decode Pictures/x.png: ")) << message;
        EXPECT_GT(message.size(), std::string("cannot decode Pictures/x.png: ").size()) << message;
    }
}

} // namespace
} // namespace engine
