/*
 * Decodes UTF-8 in one pass: the lead byte gives the length, continuation bytes add six bits each,
 * and the result is checked before it is stored. Bad input never stops the decoding.
 */
#include "engine/ui/Utf8.h"

#include <algorithm>

namespace engine {

std::vector<char32_t> DecodeUtf8(std::string_view text)
{
    std::vector<char32_t> codePoints;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80             ? 1
                           : (lead & 0xE0) == 0xC0 ? 2
                           : (lead & 0xF0) == 0xE0 ? 3
                           : (lead & 0xF8) == 0xF0 ? 4
                                                   : 0;
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        // The shift strips the length bits: for E2 82 AC the lead leaves 2, and the sequence
        // becomes 0x20AC.
        char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Smallest code point allowed for each length; C0 80 decodes to 0, below 0x80, and is
        // rejected as overlong.
        constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && codePoint >= kShortest[length] && codePoint <= 0x10FFFF &&
                !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
        codePoints.push_back(valid ? codePoint : kReplacementCharacter);
        // A broken sequence is one replacement, its continuation bytes included.
        std::size_t used = 1;
        // E2 82 41 uses two bytes for one replacement, then reads 'A' on its own.
        while (used < static_cast<std::size_t>(std::max(length, 1)) && i + used < text.size() &&
               (static_cast<unsigned char>(text[i + used]) & 0xC0) == 0x80) {
            ++used;
        }
        i += valid ? static_cast<std::size_t>(length) : used;
    }
    return codePoints;
}

} // namespace engine
