#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/render/LightType.h"

#include <vector>

namespace engine {

// A light shining along its object's forward. Surfaces are lit by the first active and
// enabled directional light and the render settings' ambient light.
class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color = Color::white;
    float intensity = 1.0f;

    // The first active and enabled directional light, or null.
    static Light* MainDirectional();

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
