#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/render/LightShadows.h"
#include "engine/render/LightType.h"

#include <vector>

namespace engine {

// A light shining along its object's forward. Surfaces are lit by the first active and
// enabled directional light and the render settings' ambient light. That light alone casts
// shadows, through a shadow map over the first stretch of each camera's view (the quality
// settings' shadow distance, cascade count and shadow-map resolution).
class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color = Color::white;
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::None;
    // 0 for no darkening, 1 for shadow lit by the ambient light alone.
    float shadowStrength = 1.0f;
    // World units a surface is taken to be nearer the light than the map says, so it does
    // not shadow itself.
    float shadowBias = 0.05f;

    // The first active and enabled directional light, or null.
    static Light* MainDirectional();

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
