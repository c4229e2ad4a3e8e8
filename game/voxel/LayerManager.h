#pragma once

namespace engine {
class GameObject;
}

namespace Game {

// Moves objects between the game's named layers.
class LayerManager {
public:
    static void SetLayerDefault(engine::GameObject* gameObject);
    static bool IsStageLayerInLayerMask(const engine::GameObject* gameObject);
    // The mask of the one layer of that name; 0 for a name no layer has.
    static int NameToMask(const char* layerName);
};

} // namespace Game
