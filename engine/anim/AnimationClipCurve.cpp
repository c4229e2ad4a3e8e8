/*
 * Tells what a curve drives and checks it once its fields are read. An empty component means a
 * transform channel; otherwise the property is a field of that component.
 */
#include "engine/anim/AnimationClipCurve.h"

#include "engine/core/Component.h"
#include "engine/core/ContentError.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

CurveChannel AnimationClipCurve::Channel() const
{
    // The component is tested first, so a component's field that shares a channel's name is still
    // treated as a field.
    if (component.empty()) {
        if (const auto channel = CurveChannel::OfTransformProperty(property)) {
            return *channel;
        }
    }
    return CurveChannel{};
}

void AnimationClipCurve::Fields(FieldVisitor& v)
{
    v.Field("path", path);
    v.Field("component", component);
    v.Field("property", property);
    v.Field("curve", curve);
}

void AnimationClipCurve::AfterFieldsRead() const
{
    if (component.empty()) {
        if (!CurveChannel::OfTransformProperty(property)) {
            throw ContentError("\"" + property +
                               "\" is no transform channel (localPosition, localRotation or localScale, then "
                               ".x, .y, .z or .w); a component's field needs \"component\"");
        }
        return;
    }
    // Only the type is checked here, and it must be a component, not just registered; the property
    // name is not looked up.
    const TypeRegistry::Entry* type = TypeRegistry::Find(component);
    if (type == nullptr || !type->Is<Component>()) {
        throw ContentError("\"" + component + "\" is no registered component type");
    }
}

} // namespace engine
