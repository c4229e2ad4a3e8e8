/*
 * Defines the float colour value with its arithmetic and named constants. The operators work on
 * all four channels, alpha included, and do not clamp, so results can leave 0..1 until a caller
 * limits them.
 */
#pragma once

namespace engine {

// A linear RGBA colour with float channels, normally 0..1. == is approximate (as Vector4 ==);
// Equals compares exactly.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // A default Color is therefore transparent black, the same as clear, while the three-channel
    // constructor gives an opaque colour.
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    // Only declared here, because Color is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;
    static const Color clear;

    bool Equals(const Color& other) const;

    static Color Lerp(const Color& from, const Color& to, float t);
    static Color LerpUnclamped(const Color& from, const Color& to, float t);

    // Alpha adds up too: red + green has alpha 2.
    friend constexpr Color operator+(const Color& x, const Color& y)
    {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y)
    {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // Channel by channel, as a tint.
    friend constexpr Color operator*(const Color& x, const Color& y)
    {
        // White leaves the other colour unchanged; gray halves its RGB and keeps its alpha.
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    // Scales alpha as well, so white * 0.5 is half transparent, unlike gray.
    friend constexpr Color operator*(const Color& c, float d) { return {c.r * d, c.g * d, c.b * d, c.a * d}; }
    friend constexpr Color operator*(float d, const Color& c) { return {c.r * d, c.g * d, c.b * d, c.a * d}; }
    friend constexpr Color operator/(const Color& c, float d) { return {c.r / d, c.g / d, c.b / d, c.a / d}; }
    friend bool operator==(const Color& x, const Color& y);
};

// Being inline, these can be defined in a header that many sources include and still be one object
// each.
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// Not the sum of red and green: the green channel is about 0.92 and blue about 0.016.
inline constexpr Color Color::yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

} // namespace engine
