#pragma once

#include <cstdint>

#include "engine/core/Color.h"

namespace engine {

// An RGBA colour with 8-bit channels; converts to and from Color implicitly (channels
// clamped to 0..1, scaled by 255 and rounded half to even).
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) : r(r), g(g), b(b), a(a) {}
    Color32(const Color& color);
    operator Color() const;

    friend constexpr bool operator==(const Color32& x, const Color32& y) = default;
};

} // namespace engine
