// Draws the game UI's pictures: anti-aliased shapes and bold text, each written as
// <root>/Resources/UI/Pictures/<Name>.png with its sprite <root>/Resources/UI/Sprites/<Name>.json
// (border for sliced drawing, pivot). The same names give the same bytes on every run.
//
//   make_ui_pictures FONT-BOLD.ttf ROOT NAME...
//   make_ui_pictures --list

#include <stb_image_write.h>
#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr float Pi = 3.14159265358979f;

// Channels run from 0 to 1 and are not multiplied by alpha; Picture::Blend does that when it lays
// the colour down.
struct Color {
    float r, g, b, a = 1.0f;
};

Color Rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

const Color White = Rgb(255, 255, 255);
const Color Ink = Rgb(40, 44, 58);
const Color Gold = Rgb(255, 200, 46);
const Color GoldRim = Rgb(214, 132, 18);

// A position or offset in pixels, with x to the right and y down from the picture's top left
// corner.
struct Point {
    float x, y;
};

Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator*(Point a, float s) { return {a.x * s, a.y * s}; }
float Dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
float Length(Point a) { return std::sqrt(Dot(a, a)); }

// A signed distance in pixels: negative inside.
using Shape = std::function<float(Point)>;

Shape Circle(Point centre, float radius)
{
    return [=](Point p) { return Length(p - centre) - radius; };
}

// The half size includes the rounded corners, so radius never makes the box larger. With half 44
// and radius 26, a point 44 to the right of the centre gives q = (26, -18), an outside length of
// 26 and so a distance of 0: it is on the edge.
Shape Box(Point centre, Point half, float radius)
{
    return [=](Point p) {
        const Point q{std::abs(p.x - centre.x) - half.x + radius, std::abs(p.y - centre.y) - half.y + radius};
        const Point outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        // Only one of the first two terms is non-zero: the length outside the inner box shrunk by
        // radius, or the negative depth inside it. Taking radius off then moves the zero line out
        // to the rounded edge.
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

// The distance to the nearest point of the segment, less radius, so the ends are round and reach
// radius beyond a and b. The two points must differ, since the projection divides by the squared
// length between them.
Shape Capsule(Point a, Point b, float radius)
{
    return [=](Point p) {
        const Point pa = p - a;
        const Point ba = b - a;
        const float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
        return Length(pa - ba * h) - radius;
    };
}

// Any simple polygon, its corners in order.
Shape Polygon(std::vector<Point> corners)
{
    // Takes the smallest squared distance to an edge and leaves the one square root to the end;
    // the sign comes from counting edge crossings. The corners may run either way round, but
    // neighbours must differ, or the projection onto their edge divides by zero.
    return [corners = std::move(corners)](Point p) {
        float distance = Dot(p - corners[0], p - corners[0]);
        float sign = 1.0f;
        // j trails i by one and starts at the last corner, so the edge that closes the polygon is
        // covered too.
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i, ++i) {
            const Point e = corners[j] - corners[i];
            const Point w = p - corners[i];
            const Point b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
            distance = std::min(distance, Dot(b, b));
            const bool c1 = p.y >= corners[i].y;
            const bool c2 = p.y < corners[j].y;
            const bool c3 = e.x * w.y > e.y * w.x;
            // The sign flips for each edge that a horizontal line from p crosses on one side, so
            // an odd count means inside. One end of the edge is tested with >= and the other with
            // <, so a corner shared by two edges isn't counted twice.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
                sign = -sign;
            }
        }
        return sign * std::sqrt(distance);
    };
}

// A ring of the given width from angle `from` sweeping `sweep` radians clockwise on screen, with
// round ends.
Shape Arc(Point centre, float radius, float width, float from, float sweep)
{
    return [=](Point p) {
        const Point d = p - centre;
        float angle = std::atan2(d.y, d.x) - from;
        // Turns the angle into the amount swept since `from`. The loop only adds full turns, so
        // `from` must not be below -Pi, or the angle could stay above one turn and miss the sweep.
        while (angle < 0.0f) {
            angle += 2.0f * Pi;
        }
        // Within the sweep the nearest part of the centre line is straight in or out from p. A
        // sweep of 2 * Pi takes this branch for every point and gives a closed ring.
        if (angle <= sweep) {
            return std::abs(Length(d) - radius) - width * 0.5f;
        }
        // Past the sweep the nearer end point counts, which makes the round ends; they stick out
        // half the width beyond the angles asked for.
        const Point start = centre + Point{std::cos(from), std::sin(from)} * radius;
        const Point end = centre + Point{std::cos(from + sweep), std::sin(from + sweep)} * radius;
        return std::min(Length(p - start), Length(p - end)) - width * 0.5f;
    };
}

// The nearer of the two shapes wins. The lambda holds its own copies of both, so a nested shape
// stays usable after the shapes it was made from are gone. An outline on a union runs round the
// joint silhouette, without lines where the parts meet.
Shape Union(Shape a, Shape b)
{
    return [=](Point p) { return std::min(a(p), b(p)); };
}

// Keeps what is inside a and outside b: negating b's distance swaps its inside and outside, and
// max demands both.
Shape Minus(Shape a, Shape b)
{
    return [=](Point p) { return std::max(a(p), -b(p)); };
}

// Moves the edge outward by `by` pixels, or inward when it is negative. Where the distance is
// exact, as outside a polygon, growing also rounds the corners.
Shape Grown(Shape a, float by)
{
    return [=](Point p) { return a(p) - by; };
}

// A canvas that starts transparent, stored row by row from the top. The float pixels hold colour
// already multiplied by alpha, so layers can be blended with one formula; Rgba8 divides the alpha
// out again at the end.
class Picture {
public:
    Picture(int width, int height) : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }

    void Fill(const Shape& shape, Color color)
    {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                // The shape is sampled at the pixel's centre, and its edge is a ramp one pixel
                // wide: distance -0.5 or less covers fully, 0 covers half, 0.5 or more not at all.
                // This relies on the shape's distances being in pixels.
                const float coverage = std::clamp(0.5f - shape({x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
                Blend(x, y, color, coverage);
            }
        }
    }

    // Outlined first, then filled.
    void Fill(const Shape& shape, Color color, Color outline, float outlineWidth)
    {
        // The grown shape is painted whole, not as a ring, so the soft edge of the fill mixes with
        // the outline colour and not with what lies behind. A translucent fill would let the
        // outline colour show through.
        Fill(Grown(shape, outlineWidth), outline);
        Fill(shape, color);
    }

    // Lays the colour over the pixel. White at coverage 0.5 on an empty pixel stores 0.5 in all
    // four channels, which Rgba8 turns back into full white at half alpha. x and y must lie inside
    // the picture; the callers see to that.
    void Blend(int x, int y, Color color, float coverage)
    {
        std::array<float, 4>& pixel = pixels_[static_cast<std::size_t>(y) * width_ + x];
        const float a = color.a * coverage;
        pixel[0] = color.r * a + pixel[0] * (1.0f - a);
        pixel[1] = color.g * a + pixel[1] * (1.0f - a);
        pixel[2] = color.b * a + pixel[2] * (1.0f - a);
        pixel[3] = a + pixel[3] * (1.0f - a);
    }

    std::vector<std::uint8_t> Rgba8() const
    {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(pixels_.size() * 4);
        for (const auto& pixel : pixels_) {
            const float alpha = pixel[3];
            for (int c = 0; c < 3; ++c) {
                // PNG keeps colour apart from alpha, so the alpha is divided out. An untouched
                // pixel has alpha 0 and becomes transparent black without the division.
                bytes.push_back(ToByte(alpha > 0.0f ? pixel[c] / alpha : 0.0f));
            }
            bytes.push_back(ToByte(alpha));
        }
        return bytes;
    }

private:
    static std::uint8_t ToByte(float value)
    {
        // Clamping comes first, so a rounding error slightly above 1 gives 255 and does not wrap
        // round to a small byte.
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    }

    int width_;
    int height_;
    std::vector<std::array<float, 4>> pixels_;
};

// Bold text centred on a point, with an outline grown around the glyphs.
class TextPainter {
public:
    explicit TextPainter(const std::string& fontPath) : data_(ReadFile(fontPath))
    {
        if (stbtt_InitFont(&font_, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0)) == 0) {
            throw std::runtime_error("not a font: " + fontPath);
        }
    }

    // The glyphs are rasterised once into a mask the size of the picture, and the outline is that
    // mask widened. The outline is painted first so that the letters cover its middle. With
    // outlineWidth 0 the outline colour is not used.
    void Draw(Picture& picture, const std::string& text, Point centre, float pixelHeight, Color color,
              Color outline = {0, 0, 0, 0}, int outlineWidth = 0) const
    {
        const std::vector<float> mask = Coverage(picture, text, centre, pixelHeight);
        if (outlineWidth > 0) {
            const std::vector<float> grown = Dilated(picture, mask, outlineWidth);
            Paint(picture, grown, outline);
        }
        Paint(picture, mask, color);
    }

private:
    static std::vector<unsigned char> ReadFile(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            throw std::runtime_error("cannot read " + path);
        }
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    // Goes through the text twice: first to add up the advances, which centring needs, then to
    // draw. Each byte is taken as one character, so the text has to be plain ASCII; kerning is not
    // applied.
    std::vector<float> Coverage(const Picture& picture, const std::string& text, Point centre, float pixelHeight) const
    {
        const float scale = stbtt_ScaleForPixelHeight(&font_, pixelHeight);
        int ascent = 0;
        int descent = 0;
        int lineGap = 0;
        stbtt_GetFontVMetrics(&font_, &ascent, &descent, &lineGap);
        float width = 0.0f;
        for (char c : text) {
            int advance = 0;
            int bearing = 0;
            stbtt_GetCodepointHMetrics(&font_, c, &advance, &bearing);
            width += advance * scale;
        }
        // Capital letters sit centred: their height is about 0.7 of the ascent.
        const float baseline = centre.y + ascent * scale * 0.35f;
        float penX = centre.x - width * 0.5f;
        std::vector<float> mask(static_cast<std::size_t>(picture.Width()) * picture.Height(), 0.0f);
        for (char c : text) {
            int w = 0;
            int h = 0;
            int xOffset = 0;
            int yOffset = 0;
            unsigned char* glyph = stbtt_GetCodepointBitmap(&font_, scale, scale, c, &w, &h, &xOffset, &yOffset);
            // The pen stays fractional and is rounded afresh for each glyph, so rounding errors
            // don't add up along the text. The offsets lead from the pen on the baseline to the
            // bitmap's top left corner, so yOffset is negative for a glyph that rises above the
            // baseline.
            const int left = static_cast<int>(std::lround(penX)) + xOffset;
            const int top = static_cast<int>(std::lround(baseline)) + yOffset;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const int px = left + x;
                    const int py = top + y;
                    if (px >= 0 && py >= 0 && px < picture.Width() && py < picture.Height()) {
                        float& cell = mask[static_cast<std::size_t>(py) * picture.Width() + px];
                        // Bitmaps of neighbouring letters can overlap; the maximum keeps the empty
                        // margin of one from wiping out the edge of the other.
                        cell = std::max(cell, glyph[y * w + x] / 255.0f);
                    }
                }
            }
            stbtt_FreeBitmap(glyph, nullptr);
            int advance = 0;
            int bearing = 0;
            stbtt_GetCodepointHMetrics(&font_, c, &advance, &bearing);
            penX += advance * scale;
        }
        return mask;
    }

    // Each pixel takes the highest coverage found within a disc of the radius, which keeps the
    // soft edges of the letters. The result goes to a separate buffer, because growing in place
    // would feed on itself. The work rises with the square of the radius: at 9 it visits 19 x 19
    // positions for every pixel.
    static std::vector<float> Dilated(const Picture& picture, const std::vector<float>& mask, int radius)
    {
        std::vector<float> grown(mask.size(), 0.0f);
        const int width = picture.Width();
        const int height = picture.Height();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                float best = 0.0f;
                for (int dy = -radius; dy <= radius; ++dy) {
                    for (int dx = -radius; dx <= radius; ++dx) {
                        const int sx = x + dx;
                        const int sy = y + dy;
                        if (dx * dx + dy * dy > radius * radius || sx < 0 || sy < 0 || sx >= width || sy >= height) {
                            continue;
                        }
                        best = std::max(best, mask[static_cast<std::size_t>(sy) * width + sx]);
                    }
                }
                grown[static_cast<std::size_t>(y) * width + x] = best;
            }
        }
        return grown;
    }

    // The mask must come from a picture of the same size, since both are indexed with this
    // picture's width.
    static void Paint(Picture& picture, const std::vector<float>& mask, Color color)
    {
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                picture.Blend(x, y, color, mask[static_cast<std::size_t>(y) * picture.Width() + x]);
            }
        }
    }

    // font_ keeps pointers into these bytes, so they must stay in place and unchanged for as long
    // as the painter draws. A copied painter would still point at the bytes of the one it was
    // copied from.
    std::vector<unsigned char> data_;
    stbtt_fontinfo font_{};
};

// A finished picture with the values its sprite file needs besides the size.
struct Drawn {
    Picture picture;
    // Left, bottom, right, top, in pixels.
    std::array<int, 4> border{0, 0, 0, 0};
    // A fraction of the picture's size measured from the bottom left, whereas drawing counts y
    // from the top; hence the `1 - y / height` in some painters.
    Point pivot{0.5f, 0.5f};
};

Drawn SlicedPanel(Color fill, Color rim)
{
    Picture picture(96, 96);
    // The box spans 4 to 92 and its outline of 4 fills the picture to the edge. The corners end 4
    // + 26 = 30 pixels in, inside the border of 32, so the parts that stretch are straight.
    picture.Fill(Box({48, 48}, {44, 44}, 26), fill, rim, 4);
    return {picture, {32, 32, 32, 32}};
}

Drawn Panel() { return SlicedPanel(White, Rgb(196, 204, 220)); }
Drawn ItemBgActive() { return SlicedPanel(Gold, GoldRim); }
Drawn ItemBgDisactive() { return SlicedPanel(Rgb(122, 142, 172), Rgb(86, 102, 134)); }

Drawn CirclePicture()
{
    Picture picture(128, 128);
    picture.Fill(Circle({64, 64}, 62), White);
    return {picture};
}

Drawn Coin()
{
    Picture picture(128, 128);
    picture.Fill(Circle({64, 64}, 58), Gold, GoldRim, 4);
    picture.Fill(Arc({64, 64}, 42, 6, 0, 2 * Pi), Rgb(232, 160, 26));
    picture.Fill(Capsule({64, 44}, {64, 84}, 8), Rgb(232, 160, 26));
    // Angles grow clockwise from the right, so this highlight starts just above the left side and
    // ends just past the top.
    picture.Fill(Arc({64, 64}, 50, 6, Pi * 1.1f, Pi * 0.5f), Rgb(255, 240, 170));
    return {picture};
}

Drawn Lock()
{
    Picture picture(128, 128);
    const Color steel = Rgb(200, 206, 218);
    // From Pi, a sweep of Pi goes over the top from left to right. The legs start at the arc's two
    // ends with radius 7, half the ring's width of 14, so the joints don't show.
    const Shape shackle = Union(Arc({64, 52}, 26, 14, Pi, Pi),
                                Union(Capsule({38, 52}, {38, 62}, 7), Capsule({90, 52}, {90, 62}, 7)));
    picture.Fill(shackle, steel, Ink, 4);
    // Painted after the shackle so that the body hides the lower ends of its legs.
    picture.Fill(Box({64, 86}, {42, 32}, 10), Gold, Ink, 4);
    picture.Fill(Union(Circle({64, 80}, 9), Capsule({64, 80}, {64, 100}, 4)), Ink);
    return {picture};
}

Drawn AdMark()
{
    Picture picture(128, 128);
    picture.Fill(Box({64, 64}, {58, 44}, 18), Rgb(146, 70, 222), White, 4);
    // Growing the triangle by 2 is what rounds its corners.
    picture.Fill(Grown(Polygon({{50, 40}, {50, 88}, {90, 64}}), 2), White);
    return {picture};
}

Drawn Badge(const TextPainter& text)
{
    Picture picture(96, 96);
    picture.Fill(Circle({48, 48}, 40), Rgb(234, 52, 52), White, 5);
    text.Draw(picture, "!", {48, 48}, 70, White);
    return {picture};
}

Drawn CloseButton()
{
    Picture picture(128, 128);
    picture.Fill(Circle({64, 64}, 56), Rgb(232, 70, 70), White, 6);
    picture.Fill(Union(Capsule({42, 42}, {86, 86}, 8), Capsule({86, 42}, {42, 86}, 8)), White);
    return {picture};
}

Drawn Spinner()
{
    Picture picture(128, 128);
    // Starts at the top and runs clockwise for three quarters of a turn to the left side, leaving
    // the upper left quarter open.
    picture.Fill(Arc({64, 64}, 48, 16, -Pi * 0.5f, Pi * 1.5f), White);
    return {picture};
}

Drawn Hand()
{
    Picture picture(256, 256);
    const Color skin = Rgb(255, 214, 176);
    const Shape finger = Capsule({112, 44}, {112, 130}, 20);
    const Shape knuckles = Union(Capsule({146, 132}, {146, 150}, 18), Capsule({176, 140}, {176, 156}, 17));
    const Shape palm = Box({146, 180}, {56, 50}, 34);
    const Shape thumb = Capsule({74, 150}, {100, 186}, 18);
    // Joined before filling, so the ink follows the whole hand and not each finger.
    const Shape hand = Union(Union(finger, knuckles), Union(palm, thumb));
    picture.Fill(hand, skin, Ink, 6);
    picture.Fill(Capsule({104, 54}, {104, 70}, 6), Rgb(255, 238, 222));
    // The pivot is the fingertip: the finger's upper end is at y 44 with radius 20, so the tip is
    // at (112, 24).
    return {picture, {0, 0, 0, 0}, {112.0f / 256.0f, 1.0f - 24.0f / 256.0f}};
}

Drawn Slash()
{
    Picture picture(256, 64);
    const Shape blade = Polygon({{6, 40}, {128, 22}, {250, 14}, {132, 34}});
    // A fainter copy, 2 pixels larger, shows round the blade as a soft rim.
    picture.Fill(Grown(blade, 2), Rgb(255, 255, 255, 0.55f));
    picture.Fill(blade, White);
    return {picture};
}

Drawn IconSword()
{
    Picture picture(256, 256);
    const Color blade = Rgb(214, 226, 240);
    // Painted from the blade back to the pommel, so that each part covers the end of the one
    // before it. The guard lies across the blade's diagonal and the grip continues it.
    picture.Fill(Polygon({{184, 36}, {220, 36}, {220, 72}, {104, 188}, {68, 152}}), blade, Ink, 6);
    picture.Fill(Capsule({62, 130}, {126, 194}, 12), Gold, Ink, 6);
    picture.Fill(Capsule({84, 172}, {48, 208}, 12), Rgb(140, 84, 46), Ink, 6);
    picture.Fill(Circle({42, 214}, 16), Gold, Ink, 6);
    return {picture};
}

Drawn IconShield()
{
    Picture picture(256, 256);
    const Shape shield = Polygon({{128, 26}, {214, 58}, {206, 140}, {128, 230}, {50, 140}, {42, 58}});
    picture.Fill(shield, Rgb(92, 142, 214), Ink, 6);
    picture.Fill(Polygon({{128, 58}, {182, 78}, {176, 136}, {128, 192}, {80, 136}, {74, 78}}), Rgb(150, 190, 240));
    picture.Fill(Circle({128, 118}, 22), Gold, Ink, 5);
    return {picture};
}

Drawn IconPistol()
{
    Picture picture(256, 256);
    const Color steel = Rgb(150, 160, 178);
    const Shape grip = Polygon({{70, 118}, {118, 118}, {100, 214}, {48, 206}});
    // Barrel and grip are one shape here, so no ink line separates them.
    picture.Fill(Union(Box({130, 96}, {96, 28}, 8), grip), steel, Ink, 6);
    picture.Fill(Capsule({126, 134}, {132, 164}, 8), Ink);
    picture.Fill(Polygon({{82, 132}, {104, 132}, {92, 196}, {64, 191}}), Rgb(140, 84, 46));
    return {picture};
}

Drawn IconMissile()
{
    Picture picture(256, 256);
    const Shape body = Polygon({{204, 52}, {188, 112}, {100, 200}, {56, 156}, {144, 68}});
    const Shape fins = Union(Polygon({{96, 120}, {46, 126}, {28, 164}, {72, 150}}),
                             Polygon({{136, 160}, {130, 210}, {92, 228}, {106, 184}}));
    // The fins go first and the body then covers their inner edges.
    picture.Fill(fins, Rgb(226, 70, 64), Ink, 6);
    picture.Fill(body, Rgb(222, 228, 236), Ink, 6);
    // The nose has no outline of its own. Its two rear corners lie on the body's front edges to
    // within a pixel, so it colours the tip without crossing the ink.
    picture.Fill(Polygon({{204, 52}, {196, 84}, {172, 60}}), Rgb(226, 70, 64));
    picture.Fill(Circle({62, 194}, 18), Gold, Ink, 5);
    return {picture};
}

Drawn IconFigure()
{
    Picture picture(256, 256);
    const Color body = Rgb(255, 206, 60);
    const Shape figure = Union(Circle({128, 64}, 36),
                               Union(Box({128, 156}, {54, 60}, 30),
                                     Union(Capsule({102, 200}, {96, 236}, 18), Capsule({154, 200}, {160, 236}, 18))));
    picture.Fill(figure, body, Ink, 6);
    picture.Fill(Union(Circle({116, 60}, 6), Circle({140, 60}, 6)), Ink);
    return {picture};
}

Drawn IconUpArrow()
{
    Picture picture(256, 256);
    picture.Fill(Polygon({{128, 24}, {222, 124}, {164, 124}, {164, 230}, {92, 230}, {92, 124}, {34, 124}}),
                 Rgb(76, 206, 96), Ink, 6);
    return {picture};
}

Drawn IconHeart()
{
    Picture picture(256, 256);
    // Two circles and a triangle that overlap; only their union gets the outline, so the inner
    // edges stay hidden.
    const Shape heart = Union(Union(Circle({86, 96}, 54), Circle({170, 96}, 54)),
                              Polygon({{38, 122}, {218, 122}, {128, 226}}));
    picture.Fill(heart, Rgb(240, 66, 92), Ink, 6);
    picture.Fill(Arc({86, 96}, 32, 10, Pi * 1.05f, Pi * 0.45f), Rgb(255, 170, 184));
    return {picture};
}

Shape Speaker() { return Polygon({{22, 50}, {44, 50}, {72, 24}, {72, 104}, {44, 78}, {22, 78}}); }

Shape CrossedOut() { return Capsule({20, 108}, {108, 20}, 7); }

Drawn SoundPicture(bool on)
{
    Picture picture(128, 128);
    picture.Fill(Circle({64, 64}, 62), Rgb(70, 80, 104, 0.85f));
    picture.Fill(Speaker(), White);
    if (on) {
        // Both waves are centred on the speaker's wide side at x 72 and open to the right, 54
        // degrees up and 54 down.
        picture.Fill(Arc({72, 64}, 18, 8, -Pi * 0.3f, Pi * 0.6f), White);
        picture.Fill(Arc({72, 64}, 34, 8, -Pi * 0.3f, Pi * 0.6f), White);
    } else {
        // The bar's outline has the disc's own colour, which cuts a gap between the bar and the
        // white speaker.
        picture.Fill(CrossedOut(), Rgb(240, 70, 70), Rgb(70, 80, 104), 3);
    }
    return {picture};
}

Drawn VibrationPicture(bool on)
{
    Picture picture(128, 128);
    picture.Fill(Circle({64, 64}, 62), Rgb(70, 80, 104, 0.85f));
    // The screen is cut out of the phone's body and not painted over it, so the disc shows
    // through. It sits 4 pixels above the middle, leaving 8 pixels of frame at the top and 16 at
    // the bottom.
    picture.Fill(Minus(Box({64, 64}, {20, 34}, 8), Box({64, 60}, {13, 22}, 3)), White);
    if (on) {
        for (const float side : {-1.0f, 1.0f}) {
            // side mirrors the zigzag: it starts at x 32 on the left and 96 on the right, and its
            // bends go 8 pixels away from the phone.
            const float x = 64 + side * 32;
            picture.Fill(Union(Capsule({x, 44}, {x + side * 8, 56}, 3.5f),
                               Union(Capsule({x + side * 8, 56}, {x, 72}, 3.5f), Capsule({x, 72}, {x + side * 8, 84}, 3.5f))),
                         White);
        }
    } else {
        picture.Fill(CrossedOut(), Rgb(240, 70, 70), Rgb(70, 80, 104), 3);
    }
    return {picture};
}

Drawn Ribbon(const TextPainter& text, const std::string& caption, Color fill, Color dark)
{
    Picture picture(900, 260);
    const Shape tails = Union(Polygon({{10, 90}, {150, 90}, {150, 230}, {10, 230}, {60, 160}}),
                              Polygon({{890, 90}, {750, 90}, {750, 230}, {890, 230}, {840, 160}}));
    // The tails reach in to x 150 and 750, and the band painted next spans 80 to 820, so it hides
    // their inner ends.
    picture.Fill(tails, dark, Ink, 5);
    picture.Fill(Box({450, 130}, {370, 100}, 28), fill, Ink, 6);
    picture.Fill(Box({450, 66}, {350, 18}, 14), Rgb(255, 255, 255, 0.25f));
    text.Draw(picture, caption, {450, 132}, 150, White, Ink, 9);
    return {picture};
}

// The roulette's five equal sectors over the pin's swing, drawn about the arc centre, which
// lies below the picture: 0 degrees is straight up, positive to the right.
constexpr float FanInnerRadius = 440.0f;
constexpr float FanOuterRadius = 600.0f;
// Degrees to either side of straight up: 45 in all, which makes each of the five sectors 9 wide.
constexpr float FanHalfAngle = 22.5f;

// Between two radii and two angles (degrees from straight up, clockwise) about the centre.
Shape Sector(Point centre, float inner, float outer, float fromDegrees, float toDegrees)
{
    return [=](Point p) {
        const Point d = p - centre;
        const float radius = Length(d);
        // The arguments are swapped and y is negated so that 0 points up and positive angles lean
        // right: d = (0, -520) gives 0 and d = (520, 0) a quarter turn.
        const float angle = std::atan2(d.x, -d.y);
        const float from = fromDegrees * Pi / 180.0f;
        const float to = toDegrees * Pi / 180.0f;
        // The distance from the middle radius less half the thickness: for 440 to 600 that is
        // |radius - 520| - 80, so a point at radius 430 is 10 outside.
        const float ring = std::abs(radius - (inner + outer) * 0.5f) - (outer - inner) * 0.5f;
        // Radius times the sine of the angle past a side is the distance in pixels to that side's
        // line. That makes Grown move the sides by the same amount at every radius, and the max
        // keeps the corners sharp.
        const float sides = std::max(radius * std::sin(from - angle), radius * std::sin(angle - to));
        return std::max(ring, sides);
    };
}

Drawn Fan()
{
    const float halfWidth = FanOuterRadius * std::sin(FanHalfAngle * Pi / 180.0f);
    const float bottom = FanInnerRadius * std::cos(FanHalfAngle * Pi / 180.0f);
    // The size is taken from the arc: 600 * sin(22.5) is about 229.6, so the width is 230 * 2 + 16
    // = 476, and the height is 194 + 16 = 210. The 8 pixels of margin on each side leave room for
    // the white backing, which is grown by 5.
    const int width = static_cast<int>(std::ceil(halfWidth)) * 2 + 16;
    const int height = static_cast<int>(std::ceil(FanOuterRadius - bottom)) + 16;
    Picture picture(width, height);
    // The outermost point of the arc lands at y 8; the centre itself is at (238, 608), far below
    // the picture.
    const Point centre{width * 0.5f, FanOuterRadius + 8.0f};
    picture.Fill(Grown(Sector(centre, FanInnerRadius, FanOuterRadius, -FanHalfAngle, FanHalfAngle), 5), White);
    const Color teal = Rgb(38, 178, 170);
    const Color blue = Rgb(58, 112, 226);
    const std::array<Color, 5> colours{teal, blue, Gold, blue, teal};
    const float step = FanHalfAngle * 2.0f / colours.size();
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const float from = -FanHalfAngle + step * i;
        // Each sector shrinks by 3, so the white backing shows as a line of 6 pixels between
        // neighbours and a rim of 8 outside. The third one, from -4.5 to 4.5 degrees, is the gold
        // one.
        picture.Fill(Grown(Sector(centre, FanInnerRadius, FanOuterRadius, from, from + step), -3), colours[i]);
    }
    // The pivot is the arc centre, below the picture.
    return {picture, {0, 0, 0, 0}, {0.5f, 1.0f - centre.y / height}};
}

Drawn Pin()
{
    Picture picture(64, 200);
    const Color red = Rgb(230, 44, 44);
    picture.Fill(Polygon({{32, 6}, {46, 168}, {18, 168}}), red, White, 4);
    picture.Fill(Circle({32, 172}, 20), red, White, 4);
    picture.Fill(Circle({32, 172}, 7), White);
    // The pivot is the middle of the bottom edge, 28 pixels below the centre of the round hub.
    return {picture, {0, 0, 0, 0}, {0.5f, 0.0f}};
}

// Light rays from the centre, fading outward in steps.
Drawn Rays()
{
    Picture picture(512, 512);
    const Point centre{256, 256};
    constexpr int rayCount = 16;
    // A distance this large covers nothing, so it is a neutral start for the unions in the loop.
    Shape rays = [](Point) { return 1e9f; };
    for (int i = 0; i < rayCount; ++i) {
        const float a = 2.0f * Pi * i / rayCount;
        // The rays are 22.5 degrees apart, and each spreads about 6.2 degrees to either side of
        // its middle, so it is a little wider than the gap next to it.
        const float spread = Pi / rayCount * 0.55f;
        // The triangles reach 360 pixels out, past the last band's 254, so the rays end on a
        // circle and not on the triangles' straight far sides.
        const Point left = centre + Point{std::cos(a - spread), std::sin(a - spread)} * 360.0f;
        const Point right = centre + Point{std::cos(a + spread), std::sin(a + spread)} * 360.0f;
        rays = Union(rays, Polygon({centre, left, right}));
    }
    // Each band's inner radius and alpha. A band ends where the next begins, and the last at 254,
    // just inside the picture: 0.6 up to 150, 0.38 up to 215, then 0.18.
    const std::array<std::pair<float, float>, 3> bands{{{0.0f, 0.6f}, {150.0f, 0.38f}, {215.0f, 0.18f}}};
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const float outer = i + 1 < bands.size() ? bands[i + 1].first : 254.0f;
        const Shape band = Minus(Circle(centre, outer), Circle(centre, bands[i].first));
        // The larger distance keeps only what lies in both the rays and the band.
        picture.Fill([=](Point p) { return std::max(rays(p), band(p)); }, Rgb(255, 255, 255, bands[i].second));
    }
    return {picture};
}

// "YOU" in a box whose tip points down at the fighter; the pivot is the tip.
Drawn YouLabel(const TextPainter& text)
{
    Picture picture(220, 150);
    const Color blue = Rgb(40, 128, 240);
    // The box ends at y 106 and the tip's triangle starts at 100, so they overlap and share one
    // outline.
    const Shape label = Union(Box({110, 58}, {96, 48}, 24), Polygon({{88, 100}, {132, 100}, {110, 140}}));
    picture.Fill(label, blue, White, 6);
    text.Draw(picture, "YOU", {110, 60}, 76, White);
    // The tip is at y 140 and its outline adds 6, so the pivot sits at 146, which is 4 above the
    // bottom of 150.
    return {picture, {0, 0, 0, 0}, {0.5f, 4.0f / 150.0f}};
}

// A dashed arc from the lower left to the upper right, as the tutorial hand glides.
Drawn TutorialLine()
{
    Picture picture(480, 280);
    const Point from{40, 240};
    const Point to{440, 40};
    constexpr float sagitta = 50.0f;
    const Point chord = to - from;
    const float length = Length(chord);
    // The bulge is toward the upper left.
    const Point normal = Point{chord.y, -chord.x} * (1.0f / length);
    // The circle through both ends whose arc rises sagitta above the chord. The squared chord is
    // 400 * 400 + 200 * 200 = 200000, so the radius is (50000 + 2500) / 100 = 525.
    const float radius = (length * length / 4.0f + sagitta * sagitta) / (2.0f * sagitta);
    // From the chord's middle the centre lies radius - sagitta = 475 pixels away on the side
    // opposite the bulge.
    const Point centre = (from + to) * 0.5f - normal * (radius - sagitta);
    // Both ends are above the centre, so both angles are negative: about -2.47 here and -1.59 at
    // the end. The loop below can therefore count upward without wrapping.
    const float start = std::atan2(from.y - centre.y, from.x - centre.x);
    const float end = std::atan2(to.y - centre.y, to.x - centre.x);
    constexpr float dash = 30.0f;
    constexpr float gap = 22.0f;
    constexpr float width = 14.0f;
    // Round ends grow each dash by its width; the dash angle leaves that out.
    const float dashAngle = (dash - width) / radius;
    const float period = (dash + gap) / radius;
    // Only dashes that fit whole are drawn, nine with these values; the small allowance keeps a
    // rounding error from dropping one that ends exactly on the arc's end.
    for (float a = start; a + dashAngle <= end + 1e-4f; a += period) {
        picture.Fill(Arc(centre, radius, width, a, dashAngle), White);
    }
    return {picture};
}

using Painter = std::function<Drawn(const TextPainter&)>;

// The table is built on the first call and shared after that. Its keys are the names taken on the
// command line and also the file names; being a map, it makes --list print them in sorted order.
// Painters without text simply ignore the argument, so that all have one signature.
const std::map<std::string, Painter>& Painters()
{
    static const std::map<std::string, Painter> painters{
        {"Panel", [](const TextPainter&) { return Panel(); }},
        {"ItemBgActive", [](const TextPainter&) { return ItemBgActive(); }},
        {"ItemBgDisactive", [](const TextPainter&) { return ItemBgDisactive(); }},
        {"Circle", [](const TextPainter&) { return CirclePicture(); }},
        {"Coin", [](const TextPainter&) { return Coin(); }},
        {"Lock", [](const TextPainter&) { return Lock(); }},
        {"AdMark", [](const TextPainter&) { return AdMark(); }},
        {"Badge", [](const TextPainter& text) { return Badge(text); }},
        {"CloseButton", [](const TextPainter&) { return CloseButton(); }},
        {"Spinner", [](const TextPainter&) { return Spinner(); }},
        {"Hand", [](const TextPainter&) { return Hand(); }},
        {"Slash", [](const TextPainter&) { return Slash(); }},
        {"IconSword", [](const TextPainter&) { return IconSword(); }},
        {"IconShield", [](const TextPainter&) { return IconShield(); }},
        {"IconPistol", [](const TextPainter&) { return IconPistol(); }},
        {"IconMissile", [](const TextPainter&) { return IconMissile(); }},
        {"IconFigure", [](const TextPainter&) { return IconFigure(); }},
        {"IconUpArrow", [](const TextPainter&) { return IconUpArrow(); }},
        {"IconHeart", [](const TextPainter&) { return IconHeart(); }},
        {"SoundOn", [](const TextPainter&) { return SoundPicture(true); }},
        {"SoundOff", [](const TextPainter&) { return SoundPicture(false); }},
        {"VibrationOn", [](const TextPainter&) { return VibrationPicture(true); }},
        {"VibrationOff", [](const TextPainter&) { return VibrationPicture(false); }},
        {"RibbonClear",
         [](const TextPainter& text) { return Ribbon(text, "CLEAR!", Rgb(70, 196, 92), Rgb(40, 140, 62)); }},
        {"RibbonPerfect",
         [](const TextPainter& text) { return Ribbon(text, "PERFECT!", Rgb(255, 184, 30), Rgb(206, 120, 16)); }},
        {"Fan", [](const TextPainter&) { return Fan(); }},
        {"Pin", [](const TextPainter&) { return Pin(); }},
        {"Rays", [](const TextPainter&) { return Rays(); }},
        {"YouLabel", [](const TextPainter& text) { return YouLabel(text); }},
        {"TutorialLine", [](const TextPainter&) { return TutorialLine(); }},
        {"RibbonFailed",
         [](const TextPainter& text) { return Ribbon(text, "FAILED", Rgb(120, 128, 148), Rgb(84, 90, 108)); }},
    };
    return painters;
}

// The texture is named relative to Resources and without its extension, and the rect covers the
// whole picture. The name goes into the JSON unescaped, which works because Write passes only
// names found in Painters().
void WriteSprite(const std::filesystem::path& path, const std::string& name, const Drawn& drawn)
{
    std::ofstream file(path, std::ios::binary);
    file << "{ \"type\": \"engine::Sprite\", \"texture\": { \"asset\": \"UI/Pictures/" << name << "\" }, "
         << "\"rect\": { \"x\": 0, \"y\": 0, \"width\": " << drawn.picture.Width()
         << ", \"height\": " << drawn.picture.Height() << " }, \"border\": ["
         << drawn.border[0] << ", " << drawn.border[1] << ", " << drawn.border[2] << ", " << drawn.border[3]
         << "], \"pivot\": [" << drawn.pivot.x << ", " << drawn.pivot.y << "] }\n";
    // A file that could not be opened leaves the stream failed, so this one test covers opening as
    // well as writing.
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void Write(const std::filesystem::path& root, const std::string& name, const TextPainter& text)
{
    // Looked up before any directory is made, so an unknown name leaves nothing behind.
    const auto painter = Painters().find(name);
    if (painter == Painters().end()) {
        throw std::runtime_error("no picture named " + name);
    }
    const Drawn drawn = painter->second(text);
    const std::filesystem::path pictures = root / "Resources/UI/Pictures";
    const std::filesystem::path sprites = root / "Resources/UI/Sprites";
    std::filesystem::create_directories(pictures);
    std::filesystem::create_directories(sprites);
    const std::vector<std::uint8_t> bytes = drawn.picture.Rgba8();
    const std::string png = (pictures / (name + ".png")).string();
    // The rows are packed, so the stride is four bytes per pixel times the width. A failure throws
    // before WriteSprite runs, so no new sprite file is written for that picture.
    if (stbi_write_png(png.c_str(), drawn.picture.Width(), drawn.picture.Height(), 4, bytes.data(),
                       drawn.picture.Width() * 4) == 0) {
        throw std::runtime_error("cannot write " + png);
    }
    WriteSprite(sprites / (name + ".json"), name, drawn);
}

} // namespace

int main(int argc, char** argv)
{
    // Handled before the font is touched, so listing the names needs neither a font nor a root.
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const auto& [name, painter] : Painters()) {
            std::cout << name << '\n';
        }
        return 0;
    }
    // A font, a root and at least one name are required.
    if (argc < 4) {
        std::cerr << "usage: make_ui_pictures FONT-BOLD.ttf ROOT NAME... | --list\n";
        return 2;
    }
    try {
        // The font is loaded once for all names, and must be valid even if none of them draws
        // text.
        const TextPainter text(argv[1]);
        for (int i = 3; i < argc; ++i) {
            // The first failure ends the run with exit code 1, and pictures finished before it
            // stay on disk. A repeated name just writes the same files again.
            Write(argv[2], argv[i], text);
        }
    } catch (const std::exception& error) {
        std::cerr << "make_ui_pictures: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
