#pragma once

namespace engine {

enum class LightType {
    // Parallel rays along the light's forward, as from the sun.
    Directional,
};

} // namespace engine
