// Text layout. The first six bytes choose the settings (font size, scale, alignment, the two
// overflow modes, line spacing, rectangle), the rest is the text. Contract: layout throws
// nothing and places every glyph at finite coordinates with texture coordinates inside the
// atlas; the preferred sizes are finite.
#include <cmath>
#include <string_view>

#include "engine/ui/Font.h"
#include "engine/ui/TextGenerator.h"
#include "fuzz/FuzzTarget.h"

namespace {

using engine::TextGenerationSettings;
using engine::TextGenerator;

constexpr std::size_t settingsBytes = 6;
// Sizes up to 64 pixels: every pixel size keeps its own atlas for good, so larger ones
// would only measure how many atlases fit in memory.
constexpr int fontSizes[] = {-3, 0, 1, 8, 14, 22, 40, 64};
constexpr float pixelsPerUnit[] = {0.0f, 0.5f, 1.0f};
constexpr float lineSpacings[] = {-1.0f, 0.0f, 0.5f, 1.0f, 3.0f};

template <class T, std::size_t N>
T Pick(const T (&choices)[N], std::uint8_t byte)
{
    return choices[byte % N];
}

bool Finite(const engine::Rect& rect)
{
    return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) && std::isfinite(rect.height);
}

bool InsideUnitSquare(const engine::Rect& uv)
{
    return uv.x >= 0.0f && uv.y >= 0.0f && uv.x + uv.width <= 1.0f && uv.y + uv.height <= 1.0f;
}

void Run(std::span<const std::uint8_t> input)
{
    if (input.size() < settingsBytes) {
        return;
    }
    TextGenerationSettings settings;
    settings.font = engine::Font::Default().get();
    settings.fontSize = Pick(fontSizes, input[0]);
    settings.pixelsPerUnit = Pick(pixelsPerUnit, input[1]);
    settings.alignment = static_cast<engine::TextAnchor>(input[2] % 9);
    settings.horizontalOverflow = static_cast<engine::HorizontalWrapMode>(input[2] / 9 % 2);
    settings.verticalOverflow = static_cast<engine::VerticalWrapMode>(input[2] / 18 % 2);
    settings.lineSpacing = Pick(lineSpacings, input[3]);
    const engine::Rect rect(-50.0f, -50.0f, (input[4] - 8) * 4.0f, (input[5] - 8) * 4.0f);
    const std::string_view text(reinterpret_cast<const char*>(input.data()) + settingsBytes,
                                input.size() - settingsBytes);

    const TextGenerator::Result result = TextGenerator::Generate(text, rect, settings);
    for (const TextGenerator::PlacedGlyph& placed : result.glyphs) {
        FuzzTarget::Check(Finite(placed.rect), "glyphs are placed at finite coordinates");
        FuzzTarget::Check(InsideUnitSquare(placed.uv), "texture coordinates are inside the atlas");
    }
    FuzzTarget::Check(result.lineCount >= 0, "a line count is never negative");
    FuzzTarget::Check(std::isfinite(TextGenerator::PreferredWidth(text, settings)), "a finite preferred width");
    FuzzTarget::Check(std::isfinite(TextGenerator::PreferredHeight(text, rect.width, settings)),
                      "a finite preferred height");
}

const FuzzTarget::Registration registration("text", Run);

} // namespace
