#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"

namespace kit_test {

// The glyphs and lines a text component lays out in its rectangle, as it draws them.
inline engine::TextGenerator::Result LayoutOf(const engine::Text& text)
{
    engine::TextGenerationSettings settings;
    settings.font = text.GetFont().get();
    settings.fontSize = text.FontSize();
    settings.pixelsPerUnit = text.PixelsPerUnit();
    settings.alignment = text.Alignment();
    settings.horizontalOverflow = text.HorizontalOverflow();
    settings.verticalOverflow = text.VerticalOverflow();
    settings.lineSpacing = text.LineSpacing();
    return engine::TextGenerator::Generate(text.GetText(),
                                           text.GetGameObject()->GetComponent<engine::RectTransform>()->GetRect(),
                                           settings);
}

} // namespace kit_test
