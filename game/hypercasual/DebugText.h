#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Texture;
}

namespace Vornik::HyperCasual {

// Monospaced text from a bitmap font of 16 x 16 cells (code c at column c mod 16, row c div 16
// from the top) on a plain background drawn from the solid cell 127. Each glyph is charWidth
// wide and twice as tall, hanging down from the pen; the pen starts margin in from the top-left.
class DebugText : public engine::Graphic {
public:
    std::shared_ptr<engine::Texture> fontTexture;
    engine::Color backGroundColor = engine::Color(0.0f, 0.0f, 0.0f, 0.5f);
    float charWidth = 16.0f;
    float charSpace = 1.0f;
    float lineHeight = 36.0f;
    float margin = 8.0f;

    void Fields(engine::FieldVisitor& v) override;

    const std::string& Text() const { return text; }
    void SetText(const std::string& value);

    const engine::Texture* MainTexture() const override { return fontTexture.get(); }

protected:
    void Awake() override;
    void OnPopulateMesh(engine::VertexHelper& vertices) override;

private:
    void AddBackground(engine::VertexHelper& vertices, float left, float top) const;
    void AddGlyph(engine::VertexHelper& vertices, char32_t code, float x, float y) const;

    std::string text;
};

} // namespace Vornik::HyperCasual
