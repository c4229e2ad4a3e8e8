#pragma once

namespace engine {

// The shadows a light casts: none, hard-edged, or with edges softened over a few texels.
enum class LightShadows { None, Hard, Soft };

} // namespace engine
