#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Mesh.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Camera;
class Canvas;
class Material;
class RenderTexture;
class Texture;

// Something drawn on a canvas, and the unit that pointer hits land on. It is drawn in color
// times its tint times the alpha of the canvas groups above it; controls set the tint for
// their states. Its mesh comes from OnPopulateMesh, which a plain graphic fills with its
// rectangle in its colour; it is rebuilt before the next draw once marked with
// SetVerticesDirty, and whenever its rectangle or colour has changed.
class Graphic : public UIBehaviour {
public:
    Color color = Color::white;
    // Off: hits pass through it.
    bool raycastTarget = true;

    void Fields(FieldVisitor& v) override;

    const Color& Tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }

    // Its own material when set, else the toolkit's ("UI/Default": texture times vertex colour,
    // alpha blended).
    std::shared_ptr<Material> GetMaterial() const;
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    static const std::shared_ptr<Material>& DefaultMaterial();
    // What its material samples as _MainTex: a texture, or a render texture, or with neither
    // the material's own (white by default).
    virtual const Texture* MainTexture() const { return nullptr; }
    virtual const RenderTexture* MainRenderTexture() const { return nullptr; }

    void SetVerticesDirty() { verticesDirty_ = true; }

    // The mesh as it is to be drawn now, in its rectangle's local space, rebuilt as needed.
    const Mesh& UpdateGeometry();

    // The nearest active and enabled canvas at or above it.
    Canvas* GetCanvas() const;

    // Whether a hit at the point may land on it: it is active and enabled, and every raycast
    // filter from its object up to the first canvas that overrides sorting lets the hit
    // through (canvas groups above one that ignores its parents have no say).
    virtual bool Raycast(const Vector2& screenPoint, const Camera* eventCamera) const;

protected:
    virtual void OnPopulateMesh(VertexHelper& vertices);
    // Whether the mesh depends on something that changed since it was built, besides the
    // rectangle and colour.
    virtual bool GeometryOutdated() const { return false; }

    void OnEnable() override;
    void OnRectTransformDimensionsChange() override { SetVerticesDirty(); }

    // Its rectangle in local space, or an empty one without a RectTransform.
    Rect LocalRect() const;

    // Sets a value the mesh is built from, marking the mesh when the value changes.
    template <class T>
    void SetGeometryField(T& field, const T& value)
    {
        if (field != value) {
            field = value;
            SetVerticesDirty();
        }
    }

private:
    Color tint_ = Color::white;
    std::shared_ptr<Material> material_;
    Mesh mesh_;
    VertexHelper vertices_;
    bool verticesDirty_ = true;
    Color builtColor_;
    Rect builtRect_;
    Color builtMultiplier_;
};

} // namespace engine
