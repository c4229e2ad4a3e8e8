#pragma once

#include <string>

namespace engine {

class GameObject;

// A root overlay canvas of its own, in screen pixels (no scaler), kept across scene loads:
// what the engine's own screen layers (advertisement placeholders) are drawn on.
GameObject* CreateOverlayCanvas(std::string name, int sortingOrder);

} // namespace engine
