#pragma once

namespace engine {

// Blend: linear between keys, the end keys held outside them. Fixed: a step to each key.
enum class GradientMode { Blend, Fixed };

} // namespace engine
