#include "engine/ui/Graphic.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

PENMARROW_REGISTER_COMPONENT(engine::Graphic);

namespace engine {

void Graphic::Fields(FieldVisitor& v)
{
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
}

Canvas* Graphic::GetCanvas() const { return Canvas::Of(*GetTransform()); }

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

} // namespace engine
