/*
 * Builds a UI element's mesh and decides whether a screen point may hit it. Geometry is cached in
 * two stages: vertices_ holds what OnPopulateMesh produced, and mesh_ is filled from it with the
 * tint and group alpha, so a fade refills the mesh without populating again. Raycast walks up the
 * transforms and lets the filters it finds there veto the hit.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

PENMARROW_REGISTER_COMPONENT(engine::Graphic);

namespace engine {

void Graphic::Fields(FieldVisitor& v)
{
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
}

std::shared_ptr<Material> Graphic::GetMaterial() const { return material_ != nullptr ? material_ : DefaultMaterial(); }

const std::shared_ptr<Material>& Graphic::DefaultMaterial()
{
    // Made on first use and shared by all graphics without their own material, so a change to it
    // shows on all of them.
    static const std::shared_ptr<Material> material = [] {
        auto made = std::make_shared<Material>("UI/Default");
        made->name = "Default UI Material";
        made->renderQueue = RenderQueue::Transparent;
        return made;
    }();
    return material;
}

const Mesh& Graphic::UpdateGeometry()
{
    Color multiplier = tint_;
    // Alphas multiply: a tint of 0.5 in a group of 0.5 gives 0.25.
    multiplier.a *= CanvasGroup::GroupAlpha(*GetGameObject());
    const Rect rect = LocalRect();
    // Color and rect are compared with the values last built, so assigning them directly is
    // noticed without a dirty call.
    if (verticesDirty_ || GeometryOutdated() || !color.Equals(builtColor_) || rect != builtRect_) {
        // Needed because populating adds to the list; old quads would otherwise remain.
        vertices_.Clear();
        OnPopulateMesh(vertices_);
        builtColor_ = color;
        builtRect_ = rect;
        verticesDirty_ = false;
    } else if (multiplier.Equals(builtMultiplier_)) {
        return mesh_;
    }
    // Reached after every rebuild, even with an unchanged multiplier, as the mesh still holds the
    // old vertices.
    vertices_.FillMesh(mesh_, multiplier);
    builtMultiplier_ = multiplier;
    return mesh_;
}

Canvas* Graphic::GetCanvas() const { return Canvas::Of(*GetTransform()); }

// Does not test the graphic's own rectangle; with no filter on the way up, any point passes.
bool Graphic::Raycast(const Vector2& screenPoint, const Camera* eventCamera) const
{
    if (!IsActiveAndEnabled()) {
        return false;
    }
    bool ignoreParentGroups = false;
    for (const Transform* each = GetTransform(); each != nullptr; each = each->Parent()) {
        bool lastLevel = false;
        for (Component* component : each->GetGameObject()->Components()) {
            if (const auto* canvas = dynamic_cast<const Canvas*>(component);
                canvas != nullptr && canvas->overrideSorting) {
                // Only noted here, so the remaining components on this object are still asked
                // before the walk ends.
                lastLevel = true;
            }
            const auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(component);
            if (filter == nullptr) {
                continue;
            }
            if (const auto* group = dynamic_cast<const CanvasGroup*>(component)) {
                if (!group->Enabled() || ignoreParentGroups) {
                    continue;
                }
                // Set before this group's own test, which still runs. From here on other groups
                // are skipped, but filters that are not groups can still reject the point.
                ignoreParentGroups = group->IgnoreParentGroups();
            }
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) {
                return false;
            }
        }
        if (lastLevel) {
            break;
        }
    }
    return true;
}

// The default shape: one quad over the whole rectangle, with texture coordinates from 0 to 1.
void Graphic::OnPopulateMesh(VertexHelper& vertices)
{
    const Rect rect = LocalRect();
    vertices.AddRectQuad(rect.Min(), rect.Max(), {0.0f, 0.0f}, {1.0f, 1.0f}, color);
}

void Graphic::OnEnable()
{
    UIBehaviour::OnEnable();
    SetVerticesDirty();
}

Rect Graphic::LocalRect() const
{
    const RectTransform* rect = GetRectTransform();
    return rect != nullptr ? rect->GetRect() : Rect{};
}

} // namespace engine
