#pragma once

namespace engine {
class Scene;
}

namespace Utilities::Scripts {

class RenderSettingsUtilities {
public:
    // Gives distScene the backdrop material of srcScene; distScene stays the active scene.
    static void SyncScene(engine::Scene* srcScene, engine::Scene* distScene);
};

} // namespace Utilities::Scripts
