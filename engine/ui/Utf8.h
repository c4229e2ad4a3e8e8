#pragma once

#include <string_view>
#include <vector>

namespace engine {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code points of a UTF-8 text; each broken or overlong sequence is one replacement character.
std::vector<char32_t> DecodeUtf8(std::string_view text);

} // namespace engine
