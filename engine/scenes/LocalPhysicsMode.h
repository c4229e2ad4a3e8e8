#pragma once

namespace engine {

// Whether a loaded scene simulates its objects in a physics world of its own rather than
// the shared one. The physics layer creates that world when the scene is loaded.
enum class LocalPhysicsMode { None, Physics3D };

} // namespace engine
