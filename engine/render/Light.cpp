/*
 * Enters lights in a shared list when they are enabled and takes them out when disabled; the main
 * light is looked up in that list afresh on each call.
 */
#include "engine/render/Light.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/EnabledComponents.h"

#include <algorithm>

namespace engine {

Light* Light::MainDirectional()
{
    const auto& lights = EnabledComponents<Light>::Items();
    const auto found = std::find_if(lights.begin(), lights.end(),
                                    [](const Light* light) { return light->type == LightType::Directional; });
    // An empty list, or one without a directional light, gives end(), which must not be
    // dereferenced.
    return found != lights.end() ? *found : nullptr;
}

void Light::OnEnable()
{
    EnabledComponents<Light>::Add(this);
}

void Light::OnDisable()
{
    EnabledComponents<Light>::Remove(this);
}

void Light::Fields(FieldVisitor& v)
{
    v.Field("color", color);
    v.Field("intensity", intensity);
    v.Field("shadows", shadows);
    v.Field("shadowStrength", shadowStrength);
    v.Field("shadowBias", shadowBias);
}

} // namespace engine

PENMARROW_REGISTER_COMPONENT(engine::Light);
