#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Draws a texture or a render texture over its rectangle, the part of it uvRect gives (in
// texture coordinates, so {0, 0, 1, 1} is the whole picture); without either, its colour. It
// may draw with a material of its own (SetMaterial), which receives the picture as _MainTex.
// Setting one kind of picture clears the other; only the texture is a serialized field.
class RawImage : public Graphic {
public:
    void Fields(FieldVisitor& v) override;

    Texture* GetTexture() const { return texture_.get(); }
    void SetTexture(std::shared_ptr<Texture> texture);
    RenderTexture* GetRenderTexture() const { return renderTexture_.Get(); }
    void SetRenderTexture(RenderTexture* renderTexture);
    const Rect& UvRect() const { return uvRect_; }
    void SetUvRect(const Rect& uvRect) { SetGeometryField(uvRect_, uvRect); }

    const Texture* MainTexture() const override { return GetTexture(); }
    const RenderTexture* MainRenderTexture() const override { return GetRenderTexture(); }

protected:
    void OnPopulateMesh(VertexHelper& vertices) override;

private:
    std::shared_ptr<Texture> texture_;
    Ref<RenderTexture> renderTexture_;
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace engine
