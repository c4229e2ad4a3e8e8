#pragma once

namespace engine {

// The frame a rotation is given in: the world's axes or the transform's own.
enum class Space { World, Self };

} // namespace engine
